/*
 * Checks the progress windows and the progress bar widget by name and by pixel. The analysis
 * progress window is checked for its fixed layout and texts, its file counter, how reported
 * kilobytes become text and bar positions, and its status line. It is also checked for a Cancel
 * that acts only after an analyser is set, and for refusing quit and close requests until the run
 * closes it. The bar is grabbed as an image to check where the track, fill and frame colours fall,
 * and the decompression window is checked for its layout and its clamped bars.
 */
#include "engine/ProgressWindow.h"
#include "engine/DecompressProgressWindow.h"
#include "engine/QXProgressBar.h"
#include "engine/QXWebAnalyser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

QString text(QWidget &w, const char *name) {
  auto *label = w.findChild<QLabel *>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("<missing>");
}

QXProgressBar *bar(QWidget &w, const char *name) {
  return w.findChild<QXProgressBar *>(QLatin1String(name));
}

// Track, fill and frame colours of the bar, compared with grabbed pixels.
const QRgb kTrack = qRgb(0xE1, 0xEB, 0xFF);
const QRgb kFill = qRgb(0x46, 0x8A, 0xBF);
const QRgb kFrame = qRgb(0x66, 0x66, 0x66);

// The bar as drawn: shown once so its off-screen picture exists.
QImage drawn(QXProgressBar &b) {
  // Converting to RGB32 makes pixel() return opaque values that compare equal with qRgb.
  return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ProgressWindowTest, FormHasTheNamedControls) {
  ProgressWindow w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Progress"));
  auto *content = w.findChild<QWidget *>(QStringLiteral("ProgressContent"));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->size(), QSize(399, 185));
  // The window's own menu bar stands above the form.
  auto *menuBar = w.findChild<QMenuBar *>(QStringLiteral("MenuBar1"));
  ASSERT_NE(menuBar, nullptr);
  w.show();
  EXPECT_LE(menuBar->geometry().bottom(), content->geometry().top());
  // Fixed height: the form's 185 pixels plus the menu bar above it.
  EXPECT_EQ(w.size(), QSize(399, 185 + menuBar->height()));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
  struct Row {
    const char *name;
    QRect geometry;
    const char *text;
  } rows[] = {
      {"FileNrField", {328, 14, 39, 20}, "-"}, {"StaticText5", {32, 80, 88, 20}, "Current File"},
      {"NrField", {132, 80, 235, 20}, "-"},    {"FileNameField", {32, 16, 303, 20}, "-"},
      {"SpeedInfo", {32, 146, 254, 20}, ""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    auto *label = w.findChild<QLabel *>(QLatin1String(row.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), row.geometry);
    EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
  }
  auto *cancel = w.findChild<QPushButton *>(QStringLiteral("PushButton1"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(cancel->isDefault());
  ASSERT_NE(bar(w, "MainProgressBar"), nullptr);
  ASSERT_NE(bar(w, "FileProgressBar"), nullptr);
  EXPECT_EQ(bar(w, "MainProgressBar")->geometry(), QRect(32, 112, 335, 20));
  EXPECT_EQ(bar(w, "FileProgressBar")->geometry(), QRect(32, 46, 335, 20));
  EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("SpeedInfo"))->font().italic());
}

// Each label lays out its whole text, as given, within its width.
void expectFits(QWidget &w, const char *name, const QString &shown, bool mustFit = true) {
  SCOPED_TRACE(name);
  auto *label = w.findChild<QLabel *>(QLatin1String(name));
  ASSERT_NE(label, nullptr);
  label->setText(shown);
  // A label showing markup would need less than the plain text's advance, so a size hint at least
  // this wide shows the text is taken literally.
  const int needed = QFontMetrics(label->font()).horizontalAdvance(shown);
  EXPECT_GE(label->sizeHint().width(), needed) << "the text is laid out as it is, not as markup";
  if (mustFit) {
    EXPECT_LE(needed, label->width()) << "the text is clipped";
  }
}

TEST(ProgressWindowTest, TextsFitTheirFieldsAndAreShownAsGiven) {
  ProgressWindow w;
  expectFits(w, "StaticText5", QStringLiteral("Current File"));
  expectFits(w, "SpeedInfo", QStringLiteral("Resolving addresses using DNS..."));
  expectFits(w, "NrField", QStringLiteral("1,234.50 M / 1,500.00 M (est.)"));
  expectFits(w, "FileNrField", QStringLiteral("9 / 12"));
  expectFits(w, "FileNameField", QStringLiteral("access.log [Combined]"));
  expectFits(w, "FileNameField", QStringLiteral("<b>bold</b>.log [Common]"));
  auto *cancel = w.findChild<QPushButton *>(QStringLiteral("PushButton1"));
  // The Cancel text must leave at least 8 pixels of the button's width.
  EXPECT_LE(QFontMetrics(cancel->font()).horizontalAdvance(cancel->text()), cancel->width() - 8);

  DecompressProgressWindow d;
  expectFits(d, "StaticText1", QStringLiteral("Decompresssing archive files..."));
  expectFits(d, "StaticText3", QStringLiteral("Current"));
  expectFits(d, "FileNameField", QStringLiteral("<i>x</i>.log.gz"));
}

TEST(ProgressWindowTest, FileCounterCountsFinishedFiles) {
  ProgressWindow w;
  EXPECT_EQ(text(w, "FileNrField"), QStringLiteral("-"));
  w.SetFileMax(3);
  // Right after SetFileMax the text has a leading space that later reports drop.
  EXPECT_EQ(text(w, "FileNrField"), QStringLiteral(" 1 / 3"));
  // Four advances over 3 files: the count stops at the maximum.
  const char *expected[] = {"1 / 3", "2 / 3", "3 / 3", "3 / 3"};
  for (const char *e : expected) {
    w.AdvanceFile();
    EXPECT_EQ(text(w, "FileNrField"), QLatin1String(e));
  }
}

TEST(ProgressWindowTest, KilobyteTexts) {
  // Up to 100 the value is shown in K. Above that it is divided by 1024 and shown in M, so 5120
  // gives 5.00 M and 101 gives .10 M. Values below 1 drop the leading zero, and thousands get a
  // comma.
  struct Row {
    double kilobytes;
    const char *text;
  } rows[] = {
      {0, ".00 K"},   {1, "1.00 K"},    {99.5, "99.50 K"},       {100, "100.00 K"},
      {101, ".10 M"}, {5120, "5.00 M"}, {1048576, "1,024.00 M"}, {1024.0 * 1500, "1,500.00 M"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.kilobytes);
    EXPECT_EQ(ProgressWindow::FormatKilobytes(row.kilobytes), QLatin1String(row.text));
  }

  ProgressWindow w;
  // The bar counts in units of 1024 of the reported value: 2048 * 1024 gives a bar position of
  // 2048, and SetMax(50 * 1024) a maximum of 50.
  w.SetMaxEstimated(2048.0 * 1024);
  w.AdvanceTo(2048.0 * 1024);
  EXPECT_EQ(text(w, "NrField"), QStringLiteral("2.00 M / 2.00 M (est.)"));
  // More than the estimate: the bar stays full and the text shows the maximum twice.
  w.AdvanceTo(4096.0 * 1024);
  EXPECT_EQ(text(w, "NrField"), QStringLiteral("2.00 M / 2.00 M (est.)"));
  EXPECT_EQ(bar(w, "MainProgressBar")->value, 2048);
  // The next file's maximum changes only the maximum; the text stays until the next report.
  w.SetMax(50 * 1024);
  EXPECT_EQ(text(w, "NrField"), QStringLiteral("2.00 M / 2.00 M (est.)"));
  EXPECT_EQ(bar(w, "MainProgressBar")->Maximum, 50);
  w.AdvanceTo(10 * 1024);
  EXPECT_EQ(text(w, "NrField"), QStringLiteral("10.00 K / 50.00 K"));
  // myLastTicks must be set by the time the reports above have run.
  EXPECT_NE(w.myLastTicks, 0);
}

TEST(ProgressWindowTest, StatusLineAndFileName) {
  ProgressWindow w;
  // States 1 and 2 both show the DNS text, and 0 empties the line.
  w.SetVisualState(1);
  EXPECT_EQ(text(w, "SpeedInfo"), QStringLiteral("Resolving addresses using DNS..."));
  w.SetVisualState(2);
  EXPECT_EQ(text(w, "SpeedInfo"), QStringLiteral("Resolving addresses using DNS..."));
  w.SetVisualState(0);
  EXPECT_EQ(text(w, "SpeedInfo"), QString());
  w.SetFileNameField(QStringLiteral("access.log [Combined]"));
  EXPECT_EQ(text(w, "FileNameField"), QStringLiteral("access.log [Combined]"));
}

TEST(ProgressWindowTest, CancelWorksOnlyOnceAnAnalyserIsSet) {
  auto analyser = QXWebAnalyser::Create();
  ProgressWindow w;
  w.Show();
  QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
  EXPECT_TRUE(w.isVisible()) << "before SetAnalyzer Cancel does nothing";
  w.SetAnalyzer(analyser.get());
  // The window has to be active for the Escape key to reach it.
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Escape acts as Cancel: it hides the window and marks the analyser's job canceled.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(analyser->IsJobCanceled());
  // Close() hides the window, which a plain close() is not allowed to do, as the next test shows.
  w.Close();
}

TEST(ProgressWindowTest, QuittingIsRefusedWhileTheWindowExists) {
  // Sees (and swallows) a quit request that gets past the progress window's filter, which,
  // installed later, runs first.
  struct QuitSpy : QObject {
    int quits = 0;
    // Returning true swallows a quit that reaches the spy, so the test application keeps running.
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() != QEvent::Quit)
        return false;
      ++quits;
      return true;
    }
  } spy;
  // Installed before the window's filter, so Qt runs the window's filter first and the spy counts
  // only the quits the window lets through.
  qApp->installEventFilter(&spy);
  auto *w = new ProgressWindow;
  w->Show();
  // A hidden window, as after Cancel, still blocks the quit; only the run's Close ends that.
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    if (hidden)
      w->hide(); // as after Cancel
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    EXPECT_EQ(spy.quits, 0);
  }
  w->show();
  EXPECT_FALSE(w->close()) << "a close that is not the run's own is refused";
  EXPECT_TRUE(w->isVisible());
  w->Close();
  EXPECT_FALSE(w->isVisible());
  // Once the run has closed it, a quit goes through.
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
  EXPECT_EQ(spy.quits, 1);
  delete w;
  qApp->removeEventFilter(&spy);
}

TEST(ProgressBarTest, DrawsItsFillWithinATwoPixelMargin) {
  QWidget host;
  auto *b = new QXProgressBar(&host);
  b->setGeometry(0, 0, 100, 20);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

  // Maximum 0 (the state before the first report) draws an empty bar.
  QImage img = drawn(*b);
  EXPECT_EQ(img.pixel(50, 10), kTrack);
  EXPECT_EQ(img.pixel(0, 0), kFrame);

  // With maximum 10 and value 10 the fill covers x from 2 to 97 on a 100-pixel-wide bar, leaving 2
  // pixels up to and including the frame at each end.
  b->SetMaximum(10);
  b->SetValue(10);
  img = drawn(*b);
  EXPECT_EQ(img.pixel(2, 2), kFill);
  EXPECT_EQ(img.pixel(97, 17), kFill);
  EXPECT_EQ(img.pixel(98, 10), kTrack) << "a full bar leaves 2 pixels on the right";
  EXPECT_EQ(img.pixel(1, 10), kTrack);
  EXPECT_EQ(img.pixel(99, 19), kFrame);

  b->SetValue(20);
  EXPECT_EQ(b->value, 10) << "never more than the maximum";
  b->SetValue(-5);
  EXPECT_EQ(b->value, -5) << "no lower bound";
  img = drawn(*b);
  EXPECT_EQ(img.pixel(3, 10), kTrack) << "a negative value shows no fill";

  // A value above a new, smaller maximum draws the bar full, cut at its edge.
  b->SetValue(10);
  b->SetMaximum(2);
  img = drawn(*b);
  EXPECT_EQ(img.pixel(98, 10), kFill);
  EXPECT_EQ(img.pixel(99, 10), kFrame);
}

TEST(DecompressProgressWindowTest, FormAndOperations) {
  DecompressProgressWindow w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled"));
  EXPECT_EQ(w.size(), QSize(491, 154));
  for (const char *name : {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "FileNameField"})
    EXPECT_NE(w.findChild<QLabel *>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(text(w, "StaticText1"), QStringLiteral("Decompresssing archive files..."));
  auto *current = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
  auto *files = w.findChild<QProgressBar *>(QStringLiteral("ProgressBar2"));
  ASSERT_TRUE(current && files);
  EXPECT_EQ(current->geometry(), QRect(102, 78, 369, 22));
  EXPECT_EQ(files->geometry(), QRect(102, 44, 369, 22));
  w.MaximumFiles(2);
  w.ValueFiles(1);
  EXPECT_EQ(files->value(), 1);
  // ValueFiles and Value clamp to their maxima: 3 over 2 files shows 2, and 204800 over 1000 shows
  // 1000.
  w.ValueFiles(3);
  EXPECT_EQ(files->value(), 2) << "a position past the count shows the bar full";
  w.Maximum(1000);
  w.Value(204800);
  EXPECT_EQ(current->value(), 1000);
  w.FileName(QStringLiteral("a.log.gz"));
  EXPECT_EQ(text(w, "FileNameField"), QStringLiteral("a.log.gz"));
  w.UpdateProgress();
}
