/*
 * Checks that QXPictureDrag stores the given image unchanged as the image data of its MIME payload
 * and keeps the widget it was made with as its source.
 */
#include "app/shared/QXPictureDrag.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QWidget>

TEST(QXPictureDrag, CarriesThePictureAsImageData) {
  QWidget source;
  QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::red);
  QXPictureDrag drag(&source, picture);
  ASSERT_NE(drag.mimeData(), nullptr);
  EXPECT_TRUE(drag.mimeData()->hasImage());
  EXPECT_EQ(qvariant_cast<QImage>(drag.mimeData()->imageData()), picture);
  EXPECT_EQ(drag.source(), &source);
}
