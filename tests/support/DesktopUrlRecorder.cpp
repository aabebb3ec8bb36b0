#include "tests/support/DesktopUrlRecorder.h"

#include <QDesktopServices>

DesktopUrlRecorder::DesktopUrlRecorder(const QStringList &schemes) : mySchemes(schemes) {
  for (const QString &scheme : mySchemes)
    QDesktopServices::setUrlHandler(scheme, this, "open");
}

DesktopUrlRecorder::~DesktopUrlRecorder() {
  for (const QString &scheme : mySchemes)
    QDesktopServices::unsetUrlHandler(scheme);
}
