// Draws the three report bar pictures into the folder given as argument:
// blue_s.gif (left cap), blue_m.jpg (middle piece, drawn repeated), blue_e.gif (right cap).
// Qt reads GIF but cannot write it, so the GIFs are written here (uncompressed LZW).
//   g++ -std=c++20 -fPIC MakeReportPictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o make-pictures
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace {

constexpr int kHeight = 14;

QImage DrawPiece(int width, bool leftCap, bool rightCap) {
  QImage image(width, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, kHeight);
  g.setColorAt(0.0, QColor(0x9c, 0xc4, 0xff));
  g.setColorAt(0.45, QColor(0x3f, 0x7f, 0xe8));
  g.setColorAt(1.0, QColor(0x1a, 0x3f, 0xa0));
  QPainterPath path;
  const qreal r = kHeight / 2.0;
  // A wide rounded rectangle cut so only the wanted end is round.
  const qreal left = leftCap ? 0 : -2 * r;
  const qreal right = rightCap ? width : width + 2 * r;
  path.addRoundedRect(QRectF(left, 0, right - left, kHeight), r, r);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillPath(path, g);
  return image;
}

void Put16(std::vector<unsigned char> &out, int v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}

bool WriteGif(const QImage &image, const QString &path) {
  // Palette: index 0 transparent, then every opaque colour of the picture.
  std::vector<QRgb> palette{qRgb(255, 255, 255)};
  std::vector<unsigned char> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qAlpha(c) < 128) {
        pixels.push_back(0);
        continue;
      }
      const QRgb opaque = qRgb(qRed(c), qGreen(c), qBlue(c));
      size_t i = 1;
      while (i < palette.size() && palette[i] != opaque)
        ++i;
      if (i == palette.size()) {
        if (palette.size() == 256)
          return false;
        palette.push_back(opaque);
      }
      pixels.push_back((unsigned char)i);
    }
  palette.resize(256, qRgb(0, 0, 0));

  std::vector<unsigned char> out{'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, image.width());
  Put16(out, image.height());
  out.insert(out.end(), {0xf7, 0, 0}); // global table of 256 colours
  for (QRgb c : palette)
    out.insert(out.end(), {(unsigned char)qRed(c), (unsigned char)qGreen(c), (unsigned char)qBlue(c)});
  out.insert(out.end(), {0x21, 0xf9, 4, 0x01, 0, 0, 0, 0}); // transparent index 0
  out.push_back(0x2c);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, image.width());
  Put16(out, image.height());
  out.push_back(0);
  out.push_back(8); // minimum code size

  // 9-bit literal codes with a clear code often enough that the code size never grows.
  std::vector<unsigned char> data;
  unsigned bits = 0, nbits = 0;
  auto putCode = [&](unsigned code) {
    bits |= code << nbits;
    nbits += 9;
    while (nbits >= 8) {
      data.push_back(bits & 0xff);
      bits >>= 8;
      nbits -= 8;
    }
  };
  int sinceClear = 0;
  putCode(256);
  for (unsigned char px : pixels) {
    if (sinceClear == 250) {
      putCode(256);
      sinceClear = 0;
    }
    putCode(px);
    ++sinceClear;
  }
  putCode(257);
  if (nbits)
    data.push_back(bits & 0xff);
  for (size_t i = 0; i < data.size(); i += 255) {
    const size_t n = std::min<size_t>(255, data.size() - i);
    out.push_back((unsigned char)n);
    out.insert(out.end(), data.begin() + i, data.begin() + i + n);
  }
  out.push_back(0);
  out.push_back(0x3b);

  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  return f.write(reinterpret_cast<const char *>(out.data()), qint64(out.size())) == qint64(out.size());
}

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const bool ok = WriteGif(DrawPiece(7, true, false), dir + QStringLiteral("/blue_s.gif")) &&
                  DrawPiece(8, false, false)
                      .convertToFormat(QImage::Format_RGB32)
                      .save(dir + QStringLiteral("/blue_m.jpg"), "JPEG", 95) &&
                  WriteGif(DrawPiece(7, false, true), dir + QStringLiteral("/blue_e.gif"));
  return ok ? 0 : 1;
}
