/*
 * Lays out the expansion sheet by hand with fixed geometry and feeds its two bars and its name
 * label from the QXDecompressSetProgress calls. Maximum and Value drive the Current bar;
 * MaximumFiles and ValueFiles drive the Files bar. Every value is converted to int and held inside
 * the bar's range.
 */
#include "engine/DecompressProgressWindow.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <cstdint>

namespace {

int toInt32(double v) {
  // NaN fails v == v and becomes 0; other values are clamped to the int range, then truncated, so
  // 42.9 gives 42.
  if (!(v == v))
    return 0;
  return int(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

// Qt's bar ignores a value outside its range; a value past the maximum shows the bar full.
void setBarValue(QProgressBar *bar, double value) {
  // A value below the minimum is raised to it: -3 on a 0 to 100 bar shows 0.
  bar->setValue(std::clamp(toInt32(value), bar->minimum(), bar->maximum()));
}

QLabel *makeText(QWidget *parent, const char *name, int x, int y, int w, int h, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, h);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Archive names are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  // The system font at size 12: 12 pixels, as on the 72-dpi screens the layout was drawn for.
  QFont font = label->font();
  font.setPixelSize(12);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  return label;
}

QProgressBar *makeBar(QWidget *parent, const char *name, int x, int y, int w, int h) {
  auto *bar = new QProgressBar(parent);
  bar->setObjectName(QLatin1String(name));
  bar->setGeometry(x, y, w, h);
  // Starts at 0 to 100 until Maximum or MaximumFiles sets the real count.
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

} // namespace

DecompressProgressWindow::DecompressProgressWindow(QWidget *parent) : QWidget(parent, Qt::Dialog) {
  setObjectName(QStringLiteral("DecompressProgressWindow"));
  setWindowTitle(QStringLiteral("Untitled"));
  // Fixed size: the hand-placed controls below do not move with the window.
  setFixedSize(491, 154);
  makeText(this, "StaticText1", 20, 14, 220, 20, QStringLiteral("Decompresssing archive files..."));
  myProgressBar1 = makeBar(this, "ProgressBar1", 102, 78, 369, 22);
  myProgressBar2 = makeBar(this, "ProgressBar2", 102, 44, 369, 22);
  makeText(this, "StaticText2", 20, 46, 70, 20, QStringLiteral("Files"));
  makeText(this, "StaticText3", 20, 78, 70, 20, QStringLiteral("Current"));
  makeText(this, "StaticText4", 20, 110, 70, 20, QStringLiteral("Name"));
  myFileNameField = makeText(this, "FileNameField", 102, 110, 369, 20, QStringLiteral("-"));
}

void DecompressProgressWindow::Show() { show(); }

void DecompressProgressWindow::Close() { close(); }

void DecompressProgressWindow::Maximum(double maximum) {
  // A negative maximum becomes 0; the bar's minimum stays 0, so its range stays valid.
  myProgressBar1->setMaximum(std::max(0, toInt32(maximum)));
}

void DecompressProgressWindow::Value(double value) { setBarValue(myProgressBar1, value); }

void DecompressProgressWindow::FileName(const QString &name) { myFileNameField->setText(name); }

void DecompressProgressWindow::UpdateProgress() {
  // repaint paints at once rather than waiting for the event loop.
  myProgressBar1->repaint();
  myProgressBar2->repaint();
}

void DecompressProgressWindow::MaximumFiles(double maximum) {
  myProgressBar2->setMaximum(std::max(0, toInt32(maximum)));
}

void DecompressProgressWindow::ValueFiles(double value) { setBarValue(myProgressBar2, value); }
