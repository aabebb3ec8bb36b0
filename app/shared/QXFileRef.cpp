/*
 * Names a file by an absolute, cleaned path and restores such a reference from saved bytes read as
 * a UTF-8 path, optionally through Base64 text wrapped at 76 characters per line.
 */
#include "app/shared/QXFileRef.h"

#include <QDir>
#include <QFileInfo>

// A relative "a/../b.txt" resolved against the working folder "/home" becomes "/home/b.txt".
QXFileRef::QXFileRef(const QString &path) : myPath(QDir::cleanPath(QFileInfo(path).absoluteFilePath())) {}

QString QXFileRef::Name() const { return QFileInfo(myPath).fileName(); }
bool QXFileRef::Exists() const { return QFileInfo::exists(myPath); }
bool QXFileRef::IsFolder() const { return QFileInfo(myPath).isDir(); }

QXFileRefRef QXFileRef::Resolve(const QByteArray &savedData) {
  const QString path = QString::fromUtf8(savedData);
  // Empty, relative and nonexistent paths, and paths with an embedded NUL, all give null.
  if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)) || !QFileInfo::exists(path))
    return nullptr;
  return Create(path);
}

QString QXFileRef::SavedDataBase64() const {
  const QByteArray b64 = SavedData().toBase64();
  QString out;
  // 100 Base64 characters come out as a line of 76, a line end, then 24.
  for (qsizetype i = 0; i < b64.size(); i += 76) {
    if (i)
      out += QLatin1Char('\n');
    out += QString::fromLatin1(b64.mid(i, 76));
  }
  return out;
}

QXFileRefRef QXFileRef::ResolveBase64(const QString &text) {
  QByteArray compact;
  // Line ends and other blanks are dropped first, so wrapped text decodes; each remaining
  // character keeps only its low byte.
  for (QChar c : text)
    if (!c.isSpace())
      compact += char(c.unicode() & 0xFF);
  return Resolve(QByteArray::fromBase64(compact));
}
