#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

/// The header fields of a mailto: URL ("subject", "body") as a mail client reads them: split
/// at "&" first, then at the first "=", then percent-decoded as UTF-8. None without a "?".
inline QList<QPair<QString, QString>> MailToFields(const QUrl &url) {
  QList<QPair<QString, QString>> fields;
  const QByteArray encoded = url.toEncoded();
  const qsizetype question = encoded.indexOf('?');
  if (question < 0)
    return fields;
  for (const QByteArray &pair : encoded.mid(question + 1).split('&')) {
    const qsizetype eq = pair.indexOf('=');
    fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(eq))),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)))});
  }
  return fields;
}
