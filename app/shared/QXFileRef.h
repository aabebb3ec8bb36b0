#pragma once

#include "app/shared/QXValue.h"

#include <QByteArray>
#include <QString>

/// A reference to a file or folder. Its saved-reference data is the UTF-8 absolute path;
/// resolving the data checks that the path exists.
class QXFileRef {
public:
  explicit QXFileRef(const QString &path);
  static QXFileRefRef Create(const QString &path) { return std::make_shared<QXFileRef>(path); }

  /// The absolute, cleaned path.
  const QString &Path() const { return myPath; }
  QString Name() const;
  bool Exists() const;
  bool IsFolder() const;

  QByteArray SavedData() const { return myPath.toUtf8(); }
  /// Null when the data is empty, not an absolute path, or names nothing that exists.
  static QXFileRefRef Resolve(const QByteArray &savedData);

  /// Base64 of the saved data in lines of 76 characters joined by line feeds.
  QString SavedDataBase64() const;
  /// Inverse of `SavedDataBase64` (line ends and blanks ignored); null when it does not resolve.
  static QXFileRefRef ResolveBase64(const QString &text);

private:
  QString myPath;
};
