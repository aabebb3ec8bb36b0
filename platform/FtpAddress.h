#pragma once

#include <QByteArray>
#include <QString>

/// The address of an FTP folder as a user types it ("ftp://user:secret@host/logs", "host/logs",
/// "ftps://host") and the names a server lists in it.
class FtpAddress {
public:
  /// The address without the password of its user part ("ftp://user:x@host/" gives
  /// "ftp://user@host/"); anything else stays as typed.
  static QString WithoutPassword(const QString &address);
  /// Whether the text holds a control character (CR, LF, NUL, DEL and the rest).
  static bool HasControlCharacters(const QString &text);
  /// The lower-case scheme before "://"; "ftp" when the address names none.
  static QString Scheme(const QString &address);
  /// The address as a folder URL for libcurl: "ftp://" in front when it names no scheme, one "/"
  /// at its end.
  static QByteArray FolderUrl(const QString &address);
  /// Whether a listed name can be used as the last part of a local file name: not empty, not
  /// "." or "..", no "/" and no control character.
  static bool IsBareName(const QString &name);
};
