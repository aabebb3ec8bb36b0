/*
 * Tests of the special-pattern picker, run through Pick: it gets the picker for a parent widget,
 * may hand it the analyser, ticks category boxes and ends it with a button or key. It then checks
 * that the picker finished once, is hidden, and is gone once deferred deletions have run. Results
 * are read back as the analyser's pattern names in list order. TearDown deletes any picker a test
 * left behind, so the next Instance starts fresh.
 */
#include "dialogs/SpecialPatternSelectWindow.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMatchPattern.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Names are kept in list order, so the tests can check where each block of patterns landed.
QStringList Names(QXWebAnalyser &analyser) {
  QStringList names;
  for (const auto &p : analyser.GetSpecialPatternList())
    names << p->myName;
  return names;
}

class SpecialPatternSelectWindowTest : public testing::Test {
protected:
  void SetUp() override { window->show(); }
  void TearDown() override {
    if (SpecialPatternSelectWindow *open = SpecialPatternSelectWindow::Existing())
      delete open;
  }

  // Opens the picker for the analyser, ticks the named boxes and presses the button.
  void Pick(const QStringList &boxes, const char *button, bool withAnalyser = true) {
    SpecialPatternSelectWindow *picker = SpecialPatternSelectWindow::Instance(window.get());
    if (withAnalyser)
      picker->SetAnalyzer(analyser);
    picker->ShowModal();
    ASSERT_TRUE(picker->isVisible());
    QSignalSpy finished(picker, &QDialog::finished);
    for (const QString &box : boxes)
      picker->findChild<QCheckBox *>(box)->setChecked(true);
    // "\r" stands for the Return key and "\x1b" for Escape; any other text is the object name of
    // the push button to click.
    if (button[0] == '\r')
      QTest::keyClick(picker, Qt::Key_Return);
    else if (button[0] == '\x1b')
      QTest::keyClick(picker, Qt::Key_Escape);
    else
      QTest::mouseClick(picker->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(picker->isVisible());
    // The closed picker is deleted only when deferred deletions run; flushing them here is what
    // lets Existing() return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SpecialPatternSelectWindow::Existing(), nullptr);
  }

  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  std::shared_ptr<QXWebAnalyser> analyser = QXWebAnalyser::Create();
};

} // namespace

TEST_F(SpecialPatternSelectWindowTest, AddSelectedAppendsTickedCategoriesInFixedOrder) {
  Pick({QStringLiteral("OSCheckBox"), QStringLiteral("BrowserCheckBox")}, "PushButton1");
  const QStringList names = Names(*analyser);
  // Two ticked boxes give 34 patterns; the names at 22 and 23 fix where one block ends and the
  // next begins.
  ASSERT_EQ(names.size(), 34);
  EXPECT_EQ(names.first(), QStringLiteral("Locales"));
  EXPECT_EQ(names.at(22), QStringLiteral("Languages"));
  EXPECT_EQ(names.at(23), QStringLiteral("Systems"));
  // The picker let go of the analyser when it closed.
  EXPECT_EQ(analyser.use_count(), 1);

  // Return adds the selection too; a second time appends again.
  Pick({QStringLiteral("HitsPerDayCheckBox")}, "\r");
  Pick({QStringLiteral("HitsPerDayCheckBox")}, "PushButton1");
  // Two more Hits-per-day picks raise 34 to 40, so each adds 3 patterns and a repeat is appended
  // again instead of being skipped.
  EXPECT_EQ(Names(*analyser).size(), 40);
  EXPECT_EQ(Names(*analyser).last(), QStringLiteral("Root Directory "));
}

TEST_F(SpecialPatternSelectWindowTest, AddAllAppendsAll65InTableOrder) {
  Pick({}, "PushButton2");
  const QStringList names = Names(*analyser);
  // Add All ignores the ticks and appends the whole table: 65 patterns.
  ASSERT_EQ(names.size(), 65);
  EXPECT_EQ(names.first(), QStringLiteral("PHP "));
  EXPECT_EQ(names.at(14), QStringLiteral("Google"));
  EXPECT_EQ(names.last(), QStringLiteral("Root Directory "));
}

// Cancel, Escape, Add with no box ticked, and Add All with no analyser set all leave the list
// empty.
TEST_F(SpecialPatternSelectWindowTest, CancelEscapeAndNoAnalyserAddNothing) {
  Pick({QStringLiteral("SumTotalsCheckBox")}, "PushButton3");
  Pick({QStringLiteral("SumTotalsCheckBox")}, "\x1b");
  Pick({}, "PushButton1");
  Pick({QStringLiteral("SumTotalsCheckBox")}, "PushButton2", /*withAnalyser=*/false);
  EXPECT_TRUE(analyser->GetSpecialPatternList().empty());

  // A new picker starts with nothing ticked.
  SpecialPatternSelectWindow *picker = SpecialPatternSelectWindow::Instance(window.get());
  for (QCheckBox *box : picker->findChildren<QCheckBox *>())
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  // Six category boxes in all, and none is ticked in a new picker.
  EXPECT_EQ(picker->findChildren<QCheckBox *>().size(), 6);
}

TEST_F(SpecialPatternSelectWindowTest, FormFollowsItsEdges) {
  SpecialPatternSelectWindow *picker = SpecialPatternSelectWindow::Instance(window.get());
  EXPECT_EQ(picker->size(), QSize(480, 344));
  EXPECT_EQ(picker->minimumSize(), QSize(480, 275));
  picker->ShowModal();
  picker->resize(580, 300);
  // At 580×300 the button keeps its distance from the right and bottom edges, and the OS box
  // widens with the right edge.
  EXPECT_EQ(picker->findChild<QPushButton *>(QStringLiteral("PushButton1"))->geometry(), QRect(424, 262, 136, 20));
  EXPECT_EQ(picker->findChild<QCheckBox *>(QStringLiteral("OSCheckBox"))->geometry(), QRect(51, 206, 505, 20));
  EXPECT_TRUE(picker->findChild<QPushButton *>(QStringLiteral("PushButton1"))->isDefault());
}
