#pragma once

#include <QByteArray>
#include <QString>

/// Files the tests read and make: fixtures, file contents, gzip members and the programs of
/// this build.
class TestFiles {
public:
  /// The path of `name` in the test folder's data folder (PLOVAR_TEST_DATA).
  static QString Data(const char *name);
  /// The bytes of a file; empty when it cannot be read.
  static QByteArray Read(const QString &path);
  /// `plain` compressed as one gzip member at `level` (zlib's 0 to 9).
  static QByteArray Gzip(const QByteArray &plain, int level = 6);
  /// The headless analysis driver `analyse_logs` of this build; empty when it is not built.
  static QString AnalyseLogsDriver();
};
