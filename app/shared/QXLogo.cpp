/*
 * Holds one application-wide logo picture that is set once and read by anyone.
 */
#include "app/shared/QXLogo.h"

namespace QXLogo {

namespace {
// A function-local static, made on first use and a null picture until Install assigns one.
QPixmap &TheLogo() {
  static QPixmap logo;
  return logo;
}
} // namespace

void Install(const QPixmap &logo) {
  TheLogo() = logo;
}

const QPixmap &Get() {
  return TheLogo();
}

} // namespace QXLogo
