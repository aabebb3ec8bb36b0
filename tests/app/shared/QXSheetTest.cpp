/*
 * Tests QXSheet::MoveOnto. A null or unchanged target leaves the dialog where it is and visible. A
 * new parent takes the dialog hidden, keeping its flags, its window modality and its status as a
 * separate window.
 */
#include "app/shared/QXSheet.h"

#include <gtest/gtest.h>

#include <QDialog>

TEST(QXSheet, MovesOntoAnotherWindowHiddenAndWindowModalAndStaysOnItsOwn) {
  QWidget first;
  QWidget second;
  auto *sheet = new QDialog(&first);
  sheet->setWindowModality(Qt::WindowModal);
  sheet->show();
  const Qt::WindowFlags flags = sheet->windowFlags();

  for (QWidget *same : {static_cast<QWidget *>(nullptr), &first}) {
    QXSheet::MoveOnto(sheet, same);
    EXPECT_EQ(sheet->parentWidget(), &first);
    EXPECT_TRUE(sheet->isVisible());
  }

  QXSheet::MoveOnto(sheet, &second);
  EXPECT_EQ(sheet->parentWidget(), &second);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(sheet->windowFlags(), flags);
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(sheet->isWindow());
}
