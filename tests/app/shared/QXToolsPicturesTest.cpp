/*
 * Tests the picture dictionaries of QXTools: the built-in one from GetPictureDictForVVolume and
 * ones read from a folder by ReadPictureVolume. Encoded produces real picture data in a chosen
 * format, so files can hold it under any name. Folder reads report failures through an error code
 * string, and the limit of 500,000 bytes per item is checked from both sides. The death test shows
 * that a folder with a broken picture makes the program show a message and exit with code 1.
 */
#include "app/shared/QXToolsPictures.h"

#include "app/shared/QXMessageBox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

namespace {

QByteArray Encoded(const QSize &size, const char *format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

} // namespace

TEST(QXToolsPictures, BuiltInVolumeHoldsTheThreeBarPictures) {
  // The three names are pieces of one bar, so each must have the same height as the middle piece.
  const QXPictureDictionary pictures = QXTools::GetPictureDictForVVolume();
  ASSERT_EQ(pictures.Count(), 3);
  for (const char *name : {"blue_s.gif", "blue_m.jpg", "blue_e.gif"}) {
    SCOPED_TRACE(name);
    const QImage picture = pictures.Value(QString::fromLatin1(name));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.height(), pictures.Value(QStringLiteral("blue_m.jpg")).height()) << "pieces of one bar";
  }
  // The caps are blue where they are opaque.
  const QImage cap = pictures.Value(QStringLiteral("blue_s.gif"));
  // The pixel at the right edge, halfway down, must be more blue than red.
  const QColor middle = cap.pixelColor(cap.width() - 1, cap.height() / 2);
  EXPECT_GT(middle.blue(), middle.red());

  // Each call hands out a dictionary of its own.
  QXPictureDictionary second = QXTools::GetPictureDictForVVolume();
  second.SetValue(QStringLiteral("extra"), QImage());
  EXPECT_EQ(QXTools::GetPictureDictForVVolume().Count(), 3);
}

TEST(QXToolsPictures, FolderVolumes) {
  TempDir dir;
  QString code;

  // An empty folder gives an empty dictionary, not a failure.
  auto empty = QXTools::ReadPictureVolume(dir.path(), &code);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Count(), 0);

  // Any picture data counts, whatever the name's extension says.
  dir.write(QStringLiteral("a.gif"), Encoded(QSize(3, 4), "PNG"));
  dir.write(QStringLiteral("b.jpg"), Encoded(QSize(5, 6), "JPEG"));
  auto two = QXTools::ReadPictureVolume(dir.path(), &code);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->Count(), 2);
  EXPECT_EQ(two->Key(0), QStringLiteral("a.gif"));
  EXPECT_EQ(two->Value(QStringLiteral("b.jpg")).size(), QSize(5, 6));

  // A missing folder sets E-VV3, while a file that is not a picture sets E-VV4 and fails the whole
  // folder, even with two good files beside it.
  EXPECT_FALSE(QXTools::ReadPictureVolume(dir.file(QStringLiteral("missing")), &code));
  EXPECT_EQ(code, QStringLiteral("E-VV3"));

  dir.write(QStringLiteral("c.gif"), QByteArray("no picture"));
  EXPECT_FALSE(QXTools::ReadPictureVolume(dir.path(), &code));
  EXPECT_EQ(code, QStringLiteral("E-VV4"));
}

TEST(QXToolsPictures, ItemsAreCutAt500000Bytes) {
  TempDir dir;
  // A valid picture followed by padding: the cut keeps the picture readable.
  QByteArray padded = Encoded(QSize(2, 2), "PNG");
  // Padding brings the file to 600000 bytes with the PNG at its start, so its first 500000 bytes
  // still decode as a 2 by 2 picture.
  padded.append(QByteArray(600000 - padded.size(), '\0'));
  dir.write(QStringLiteral("big.gif"), padded);
  auto pictures = QXTools::ReadPictureVolume(dir.path());
  ASSERT_TRUE(pictures);
  EXPECT_EQ(pictures->Value(QStringLiteral("big.gif")).size(), QSize(2, 2));

  // A picture of noise larger than the limit cannot be read from its first 500,000 bytes.
  TempDir big;
  QImage image(500, 400, QImage::Format_RGB32);
  uint32_t seed = 1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  ASSERT_GT(png.size(), 500000);
  big.write(QStringLiteral("huge.gif"), png);
  QString code;
  EXPECT_FALSE(QXTools::ReadPictureVolume(big.path(), &code));
  EXPECT_EQ(code, QStringLiteral("E-VV4"));
}

TEST(QXToolsPicturesDeathTest, FailureEndsTheProgramWithNonZeroCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  dir.write(QStringLiteral("broken.gif"), QByteArray("GIF89a broken"));
  const QString folder = dir.path();
  // The "threadsafe" style runs the statement in a fresh run of the test program. The handler
  // prints the message text to stderr, so the expected text with E-VV4 in brackets can be matched.
  EXPECT_EXIT(
      {
        QXMessageBox::SetHandler([](const QXMessageBox::Request &request) {
          fprintf(stderr, "%s\n", qPrintable(request.text));
          return 0;
        });
        (void)QXTools::GetPictureDictForVVolume(folder);
      },
      testing::ExitedWithCode(1), "Problem unpacking ressource data. Shutting down \\[E-VV4\\]");
}
