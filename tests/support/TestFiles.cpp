/*
 * Static helpers for tests: find fixtures through an environment variable, read whole files, gzip
 * bytes with zlib and locate the build's analysis driver.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

QString TestFiles::Data(const char *name) {
  return qEnvironmentVariable("PLOVAR_TEST_DATA") + QLatin1Char('/') + QLatin1String(name);
}

QByteArray TestFiles::Read(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TestFiles::Gzip(const QByteArray &plain, int level) {
  z_stream stream{};
  // Window bits 15 + 16 make zlib write a gzip header and trailer rather than a zlib wrapper.
  deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  QByteArray out;
  // The buffer is sized from deflateBound plus 64 bytes, so one Z_FINISH call is expected to end
  // the stream; if it does not, the test fails.
  out.resize(qsizetype(deflateBound(&stream, uLong(plain.size())) + 64));
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
  stream.avail_in = uInt(plain.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // The output is trimmed to the bytes deflate actually wrote.
  out.resize(qsizetype(stream.total_out));
  deflateEnd(&stream);
  return out;
}

QString TestFiles::AnalyseLogsDriver() {
  // The driver sits in bench/ of the build folder, beside tests/<folder>/ of this executable.
  const QByteArray buildDir = qgetenv("PLOVAR_BUILD_DIR");
  QString driver = QString::fromLocal8Bit(buildDir) + QStringLiteral("/bench/analyse_logs");
  // Falls back to the path relative to this executable; the result is empty when neither path is
  // executable.
  if (buildDir.isEmpty() || !QFileInfo(driver).isExecutable())
    driver = QCoreApplication::applicationDirPath() + QStringLiteral("/../../bench/analyse_logs");
  return QFileInfo(driver).isExecutable() ? driver : QString();
}
