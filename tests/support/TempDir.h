#pragma once

#include <QString>

/// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const QString &path() const { return myPath; }
  /// The path of `name` inside the folder.
  QString file(const QString &name) const;
  /// Writes `bytes` to `name` inside the folder and returns its path.
  QString write(const QString &name, const QByteArray &bytes) const;

private:
  QString myPath;
};
