#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace UrlOpener {
void open(const QUrl &url) {
  (void)QDesktopServices::openUrl(url);
}
} // namespace UrlOpener
