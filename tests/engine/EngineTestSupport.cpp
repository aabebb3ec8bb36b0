/*
 * Counts this process's open file descriptors by listing /proc/self/fd.
 */
#include "tests/engine/EngineTestSupport.h"

#include <QDir>

int OpenDescriptorCount() {
  return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}
