#pragma once

class QUrl;

namespace UrlOpener {
/// Hands the URL to the desktop (default browser, mail client). The outcome is not reported.
void open(const QUrl &url);
} // namespace UrlOpener
