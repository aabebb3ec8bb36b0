/*
 * Checks QXWindowLook: SetDialogLook gives a dialog a fixed grey window colour with background
 * filling on, and a 12-pixel font that a child label made beforehand also carries. PixelFont sets
 * only the pixel size unless the bold argument is given; passing false clears both bold and
 * italic.
 */
#include "app/shared/QXWindowLook.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

TEST(QXWindowLook, ADialogIsGreyAndSetIn12PixelsAndItsControlsInheritTheFont) {
  QDialog dialog;
  auto *label = new QLabel(QStringLiteral("Name"), &dialog);
  QXWindowLook::SetDialogLook(&dialog);
  EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0xE3, 0xE3, 0xE3));
  EXPECT_TRUE(dialog.autoFillBackground());
  EXPECT_EQ(dialog.font().pixelSize(), 12);
  EXPECT_EQ(label->font().pixelSize(), 12);
}

TEST(QXWindowLook, PixelFontChangesOnlyTheSizeUnlessTheStyleIsGiven) {
  QFont bold;
  bold.setBold(true);
  bold.setItalic(true);
  const QFont sized = QXWindowLook::PixelFont(bold, 16);
  EXPECT_EQ(sized.pixelSize(), 16);
  EXPECT_TRUE(sized.bold());
  EXPECT_TRUE(sized.italic());
  const QFont plain = QXWindowLook::PixelFont(bold, 12, /*bold=*/false);
  EXPECT_EQ(plain.pixelSize(), 12);
  EXPECT_FALSE(plain.bold());
  EXPECT_FALSE(plain.italic());
}
