#pragma once

#include <QString>
#include <QUrl>

/// Request mails handed to the user's mail client as mailto: URLs (RFC 6068). Subject and
/// body are percent-encoded as UTF-8, every character but letters, digits and "-._~", so a
/// typed "&", "#", "?" or "%" stays text and can never add a header field; each line end
/// (LF, CR or CR LF) travels as %0D%0A.
namespace QXMailTo {

/// "mailto:" address "?subject=" subject, without a body.
QUrl Compose(const QString &address, const QString &subject);
/// "mailto:" address "?subject=" subject "&body=" body.
QUrl Compose(const QString &address, const QString &subject, const QString &body);

} // namespace QXMailTo
