/*
 * Forwards each URL to the installed handler when one is set, otherwise to QDesktopServices, and
 * ignores whether it opened.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace UrlOpener {
static std::function<void(const QUrl &)> &handler() {
  static std::function<void(const QUrl &)> h;
  return h;
}

void open(const QUrl &url) {
  if (handler()) {
    handler()(url);
    return;
  }
  (void)QDesktopServices::openUrl(url);
}

void setHandler(std::function<void(const QUrl &)> h) {
  handler() = std::move(h);
}
} // namespace UrlOpener
