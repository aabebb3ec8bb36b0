#pragma once

#include <functional>

class QUrl;

namespace UrlOpener {
/// Hands the URL to the desktop (default browser, mail client). The outcome is not reported.
void open(const QUrl &url);
/// Installs a handler that receives every URL instead of the desktop (tests); an empty
/// handler restores the desktop.
void setHandler(std::function<void(const QUrl &)> handler);
} // namespace UrlOpener
