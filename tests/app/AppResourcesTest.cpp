#include "app/AppResources.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(AppResources, MaskedLogoIsTheLogoCutOutByItsMask) {
  const QImage logo = AppResources::logo().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage masked = AppResources::MaskedLogo().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(masked.size(), logo.size());
  // The corners lie outside the mask's disc, the centre inside it.
  EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(masked.pixel(masked.width() / 2, masked.height() / 2)), 255);
  // Every visible pixel, the soft edge included, has one of the logo's colours (blue, the pale
  // bars or a blend of them with white): no black or stray colours along the edge.
  int visible = 0;
  for (int y = 0; y < masked.height(); ++y)
    for (int x = 0; x < masked.width(); ++x) {
      const QRgb p = masked.pixel(x, y);
      if (qAlpha(p) == 0)
        continue;
      ++visible;
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y << " rgba " << qRed(p) << " " << qGreen(p) << " "
                                      << qBlue(p) << " " << qAlpha(p));
      ASSERT_GE(qBlue(p), 0xBF);
      ASSERT_LE(qRed(p), qBlue(p));
      ASSERT_LE(qGreen(p), qBlue(p));
    }
  EXPECT_GT(visible, masked.width() * masked.height() / 2);
}

} // namespace
