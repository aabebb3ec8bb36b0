#pragma once

#include <QString>
#include <QUrl>

#include <optional>

/// Texts from log data that may be handed to the browser.
namespace QXWebAddress {
/// Whether the text begins with "http://" or "https://" (letter case counts).
bool HasWebPrefix(const QString &text);
/// The URL of a text with a web prefix and a host, with blanks and every other character a
/// URL cannot hold percent-encoded (log texts are kept decoded); none for any other text, and
/// none when the host part (before the path) holds user information ("@") or a backslash.
std::optional<QUrl> Parse(const QString &text);
} // namespace QXWebAddress
