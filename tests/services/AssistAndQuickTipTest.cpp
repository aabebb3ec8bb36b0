/*
 * Checks the assistant window and the quick-tip window against the page texts in AssistPages and
 * the preference store the ServicesTest fixture provides. Every control is reached through
 * FindControl by object name, so renaming a control inside a window breaks these lookups. Both
 * windows come from their Instance() accessors and sit in QPointer fields, which turn null once a
 * window is destroyed. Tests that delete a window and call Instance() again check what a newly
 * built window reads from the store or from services.
 */
#include "services/AssistPages.h"
#include "services/AssistWindow.h"
#include "services/QuickTipWindow.h"

#include "tests/services/ServicesTestSupport.h"
#include "tests/support/FindControl.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// The helpers wrap the assistant's navigation: BevelButton1 acts as Next, BevelButton2 as
// Previous, and StaticText1 holds the page heading.
class AssistAndQuickTipTest : public ServicesTest {
protected:
  // Deleting a null QPointer does nothing, so a window that was never created, or that already
  // closed and went away during the test, needs no check here; the base TearDown runs last.
  void TearDown() override {
    delete assist;
    delete tip;
    ServicesTest::TearDown();
  }
  QString Heading() const { return FindControl<QLabel>(assist, "StaticText1")->text(); }
  void Next() const { FindControl<QPushButton>(assist, "BevelButton1")->click(); }
  void Previous() const { FindControl<QPushButton>(assist, "BevelButton2")->click(); }
  bool NextEnabled() const { return FindControl<QPushButton>(assist, "BevelButton1")->isEnabled(); }
  bool PreviousEnabled() const { return FindControl<QPushButton>(assist, "BevelButton2")->isEnabled(); }

  QPointer<AssistWindow> assist;
  QPointer<QuickTipWindow> tip;
};

TEST_F(AssistAndQuickTipTest, PagesHaveTheirLengthsAndShape) {
  EXPECT_EQ(AssistPages::Heading(1), QStringLiteral("Welcome to PlovarMac!"));
  EXPECT_EQ(AssistPages::Body(1), QStringLiteral("PlovarMac is a smart tool to analyze your web-server's logfiles to "
                                                 "get more insight into the behaviour of your web-clients.\n"));
  // Each row gives a page and the expected heading and body lengths in UTF-16 units. The counts
  // pin the exact texts without repeating them, so any change to a page's wording changes one of
  // these numbers.
  struct Row {
    int page;
    qsizetype heading, body;
  } rows[] = {{2, 40, 513}, {3, 27, 438}, {4, 36, 536}, {5, 23, 578}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.page);
    const QString heading = AssistPages::Heading(row.page);
    const QString body = AssistPages::Body(row.page);
    EXPECT_EQ(heading.size(), row.heading);
    EXPECT_EQ(body.size(), row.body);
    EXPECT_FALSE(heading.contains(QLatin1Char('\n')));
    // Splitting on blank lines gives four parts, which means exactly three blank-line separators
    // per page.
    EXPECT_EQ(body.split(QStringLiteral("\n\n")).size(), 4) << "four paragraphs";
    // Unlike page 1, whose body ends in a newline, pages 2 to 5 carry no trailing newline.
    EXPECT_FALSE(body.endsWith(QLatin1Char('\n')));
  }
  // value(1) returns an empty string when there is no second paragraph, so a missing paragraph
  // gives a count of 1 here and does not crash.
  EXPECT_EQ(AssistPages::Body(2).split(QStringLiteral("\n\n")).value(1).split(QLatin1Char('\n')).size(), 5)
      << "the second paragraph of page 2 is a list of five lines";
  // Pages outside 1 to 5 give empty text, below the range (0) and above it (6).
  EXPECT_TRUE(AssistPages::Heading(0).isEmpty());
  EXPECT_TRUE(AssistPages::Body(6).isEmpty());
}

// expectPage compares the heading and body with AssistPages and checks both buttons. It then
// measures the body with word wrap in a rectangle of the label's width and 10000 pixels tall; if
// the wrapped text needs more height than the label has, the test fails.
TEST_F(AssistAndQuickTipTest, AssistantStepsThroughItsPagesAndEveryPageFits) {
  assist = AssistWindow::Instance();
  assist->show();
  EXPECT_EQ(assist->windowTitle(), QStringLiteral("Assistant"));
  EXPECT_EQ(assist->size(), QSize(619, 298));
  struct Row {
    int page;
    bool previous, next;
  } pages[] = {{1, false, true}, {2, true, true}, {3, true, true}, {4, true, true}, {5, true, false}};
  auto expectPage = [&](const Row &row) {
    SCOPED_TRACE(row.page);
    EXPECT_EQ(assist->CurrentPage(), row.page);
    EXPECT_EQ(Heading(), AssistPages::Heading(row.page));
    auto *body = FindControl<QLabel>(assist, "StaticText2");
    EXPECT_EQ(body->text(), AssistPages::Body(row.page));
    EXPECT_EQ(PreviousEnabled(), row.previous);
    EXPECT_EQ(NextEnabled(), row.next);
    const QRect needed = body->fontMetrics().boundingRect(QRect(0, 0, body->width(), 10000),
                                                          Qt::TextWordWrap | Qt::AlignLeft, body->text());
    EXPECT_LE(needed.height(), body->height()) << "the body fits its field";
  };
  for (const Row &row : pages) {
    expectPage(row);
    if (row.page < 5)
      Next();
  }
  Next(); // on the last page: nothing
  expectPage(pages[4]);
  // Back one page at a time; the first step back enables "Next" again.
  for (int i = 3; i >= 0; --i) {
    Previous();
    // i runs from 3 down to 0, so pages[3] (page 4) is checked first and pages[0] (page 1) last.
    expectPage(pages[i]);
  }
  Previous(); // on the first page: nothing
  EXPECT_EQ(assist->CurrentPage(), 1);
  EXPECT_FALSE(PreviousEnabled());
}

// Instance returns the same live window. After close the window must be destroyed, so the next
// Instance builds a new one that starts on page 1.
TEST_F(AssistAndQuickTipTest, AssistantIsOneWindowThatStartsAgainOnPageOne) {
  assist = AssistWindow::Instance();
  assist->show();
  Next();
  Next();
  Next();
  EXPECT_EQ(AssistWindow::Instance(), assist);
  EXPECT_EQ(assist->CurrentPage(), 4);
  assist->close();
  // The test waits for the QPointer to go null, so a close that only hides the window fails here.
  EXPECT_TRUE(WaitUntil([&] { return assist.isNull(); }));
  assist = AssistWindow::Instance();
  EXPECT_EQ(assist->CurrentPage(), 1);
  EXPECT_EQ(Heading(), AssistPages::Heading(1));
}

// Ticking the box writes a boolean true under the Jorvel_ShowAssistant key at once, before the
// window closes. A rebuilt window reads it back as ticked, and unticking then writes false.
TEST_F(AssistAndQuickTipTest, DisableAssistantIsStoredAtOnceAndReadBack) {
  assist = AssistWindow::Instance();
  auto *box = FindControl<QCheckBox>(assist, "CheckBox1");
  EXPECT_FALSE(box->isChecked()) << "no key: unticked";
  box->click();
  EXPECT_TRUE(store.values.value(QStringLiteral("Jorvel_ShowAssistant")).IsBoolean());
  EXPECT_TRUE(store.values.value(QStringLiteral("Jorvel_ShowAssistant")).ToBoolean());
  delete assist;
  assist = AssistWindow::Instance();
  EXPECT_TRUE(FindControl<QCheckBox>(assist, "CheckBox1")->isChecked());
  FindControl<QCheckBox>(assist, "CheckBox1")->click();
  EXPECT_FALSE(store.values.value(QStringLiteral("Jorvel_ShowAssistant")).ToBoolean());
}

// With services.preferences null, the true values already in store are not read, so both boxes
// start unticked. A click still toggles the box but writes nothing, so store keeps only its two
// inserted keys; navigation is unaffected.
TEST_F(AssistAndQuickTipTest, WithoutAPreferenceStoreBothBoxesStayUntickedAndNothingIsStored) {
  services.preferences = nullptr;
  store.values.insert(QStringLiteral("Jorvel_ShowAssistant"), true);
  store.values.insert(QStringLiteral("showQuickTip"), true);
  assist = AssistWindow::Instance();
  tip = QuickTipWindow::Instance();
  EXPECT_FALSE(FindControl<QCheckBox>(assist, "CheckBox1")->isChecked());
  EXPECT_FALSE(FindControl<QCheckBox>(tip, "CheckBox1")->isChecked());
  FindControl<QCheckBox>(assist, "CheckBox1")->click();
  EXPECT_TRUE(FindControl<QCheckBox>(assist, "CheckBox1")->isChecked());
  EXPECT_EQ(store.values.size(), 2);
  Next();
  EXPECT_EQ(assist->CurrentPage(), 2);
}

// A 200x50 red logo must cover all four corners of the 87x87 well, so it is stretched without
// keeping its aspect ratio. A logo scaled to fit would leave the top and bottom corners uncovered.
TEST_F(AssistAndQuickTipTest, LogoIsStretchedOverTheWellsPicture) {
  QImage logo(200, 50, QImage::Format_RGB32);
  logo.fill(Qt::red);
  services.logo = QPixmap::fromImage(logo);
  assist = AssistWindow::Instance();
  const QPixmap picture = FindControl<QLabel>(assist, "ImageWell1")->pixmap();
  ASSERT_EQ(picture.size(), QSize(87, 87));
  const QImage image = picture.toImage();
  for (const QPoint corner : {QPoint(0, 0), QPoint(86, 0), QPoint(0, 86), QPoint(86, 86)})
    EXPECT_EQ(QColor(image.pixel(corner)).rgb() & 0xFFFFFF, 0xFF0000u) << corner.x() << "," << corner.y();

  delete assist;
  services.logo = QPixmap();
  assist = AssistWindow::Instance();
  EXPECT_TRUE(FindControl<QLabel>(assist, "ImageWell1")->pixmap().isNull()) << "no logo: the well stays empty";
}

// With showQuickTip true in store, the box shows ticked but is disabled, as is BevelButton1, so a
// click changes nothing. After the window is deleted and the store cleared, a rebuilt window shows
// the box unticked.
TEST_F(AssistAndQuickTipTest, QuickTipShowsItsTipAndTheStoredBox) {
  store.values.insert(QStringLiteral("showQuickTip"), true);
  tip = QuickTipWindow::Instance();
  tip->show();
  EXPECT_EQ(tip->windowTitle(), QStringLiteral("QuickTip"));
  EXPECT_EQ(tip->size(), QSize(487, 256));
  EXPECT_EQ(FindControl<QLabel>(tip, "HeadlineField")->text(), QStringLiteral("Fast tab-panels navigation"));
  EXPECT_EQ(FindControl<QLabel>(tip, "ExplanationField")->text(),
            QStringLiteral("To switch between different panes of tab-panels, use\n\n"
                           "  'Command - +' to move the the next panel\n"
                           "  'Command - -' to move to the previous panel\n"));
  auto *box = FindControl<QCheckBox>(tip, "CheckBox1");
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(box->isEnabled());
  EXPECT_FALSE(FindControl<QPushButton>(tip, "BevelButton1")->isEnabled());
  box->click();
  EXPECT_TRUE(box->isChecked()) << "a disabled box does not change";
  EXPECT_EQ(QuickTipWindow::Instance(), tip);

  delete tip;
  store.values.clear();
  tip = QuickTipWindow::Instance();
  EXPECT_FALSE(FindControl<QCheckBox>(tip, "CheckBox1")->isChecked());
}

} // namespace
