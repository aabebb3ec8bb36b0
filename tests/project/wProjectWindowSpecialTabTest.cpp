// The Special tab: adding patterns in the pattern dialog and from the predefined picker,
// deleting rows, the Delete button's enabling and the help text over the empty list.
#include "tests/project/ProjectWindowTestSupport.h"

#include "dialogs/SpecialPatternSelectWindow.h"
#include "dialogs/SpecialRequestWindow.h"
#include "model/QXMatchPattern.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace projecttest;

namespace {

// One special pattern's values laid out flat; the defaulted == compares every member, so the
// stored and shown lists can be compared as whole vectors.
struct Pattern {
  QString name, section, pattern, result;
  bool requests, referrers, browsers;
  friend bool operator==(const Pattern &, const Pattern &) = default;
};

class SpecialTab : public ProjectWindowTest {
protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    // Every test here works on the Special tab, so it is selected before the list is looked up.
    Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kSpecialTab);
    list = Find<ProjectListBox>("SpecialListBox");
  }
  // Reads each pattern back through GetValues, in the analyser's list order.
  std::vector<Pattern> Stored() {
    std::vector<Pattern> patterns;
    for (const auto &p : Analyser().GetSpecialPatternList()) {
      Pattern v;
      p->GetValues(v.name, v.section, v.pattern, v.result, v.requests, v.referrers, v.browsers);
      patterns.push_back(v);
    }
    return patterns;
  }
  /// What the list shows, read back into patterns.
  std::vector<Pattern> Shown() {
    std::vector<Pattern> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
      const QTreeWidgetItem *item = list->topLevelItem(r);
      // Columns 0 and 1 hold name and section, 5 and 6 pattern and result; the check marks in
      // columns 2 to 4 stand for requests, referrers and browsers.
      rows.push_back({item->text(0), item->text(1), item->text(5), item->text(6), item->checkState(2) == Qt::Checked,
                      item->checkState(3) == Qt::Checked, item->checkState(4) == Qt::Checked});
    }
    return rows;
  }
  // Clicks through a real mouse event, as a user would, rather than calling click().
  void Click(const char *button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Writes to the analyser only; the list shows the pattern after UpdateSpecialPatternList or a
  // synchronisation.
  void Add(const Pattern &p) {
    Analyser().AddSpecialPattern(p.name, p.section, p.pattern, p.result, p.requests, p.referrers, p.browsers);
  }
  ProjectListBox *list = nullptr;
};

} // namespace

TEST_F(SpecialTab, NewProjectShowsTheHelpTextAndNoRows) {
  EXPECT_EQ(list->topLevelItemCount(), 0);
  // Seven columns: five texts and three check marks, with name and section first.
  EXPECT_EQ(list->columnCount(), 7);
  EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("REQ"));
  EXPECT_EQ(list->columnWidth(0), 150);
  EXPECT_EQ(list->columnWidth(4), 40);
  auto *help = Find<QLabel>("HelpSpecialListBox");
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->text().startsWith(QStringLiteral("\n\n\n\nNo special reports will be created.\n\n")));
  // BevelButton34 is the Delete button, which needs a selected row before it is enabled.
  EXPECT_FALSE(Find<QPushButton>("BevelButton34")->isEnabled());
}

TEST_F(SpecialTab, AddSavesTypedPatternAndCancelAddsNothing) {
  // BevelButton32 opens the pattern dialog as a window-modal child of the project window.
  Click("BevelButton32");
  SpecialRequestWindow *dialog = SpecialRequestWindow::Existing();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->parentWidget(), window.data());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("NameField")), QStringLiteral("Bots "));
  QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("SectionField")), QStringLiteral("Crawlers"));
  QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("PatternField")), QStringLiteral(".*(bot).*"));
  // The leading space here and the trailing space of "Bots " must survive; the expected pattern
  // below keeps both.
  QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("ResultField")), QStringLiteral(" \\1"));
  dialog->findChild<QCheckBox *>(QStringLiteral("BrowserCheckBox"))->setChecked(true);
  // Return in the last field saves the dialog, as its default button does.
  QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("ResultField")), Qt::Key_Return);

  const Pattern bots{QStringLiteral("Bots "),
                     QStringLiteral("Crawlers"),
                     QStringLiteral(".*(bot).*"),
                     QStringLiteral(" \\1"),
                     false,
                     false,
                     true};
  EXPECT_EQ(Stored(), std::vector<Pattern>{bots});
  EXPECT_EQ(Shown(), std::vector<Pattern>{bots});
  EXPECT_FALSE(Find<QLabel>("HelpSpecialListBox")->isVisible());
  // The dialog is deleted later; flushing deferred deletes before the check lets Existing() report
  // that it is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(SpecialRequestWindow::Existing(), nullptr);

  // Escape: nothing added, whatever was typed; the next dialog is empty again.
  Click("BevelButton32");
  dialog = SpecialRequestWindow::Existing();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->findChild<QLineEdit *>(QStringLiteral("NameField"))->text().isEmpty());
  QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("NameField")), QStringLiteral("typed"));
  // Escape discards whatever was typed, so the stored and shown counts stay at one.
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_EQ(list->topLevelItemCount(), 1);

  // Save with every field empty adds an empty pattern.
  Click("BevelButton32");
  // PushButton1 saves even when every field is empty, which appends a pattern with empty texts and
  // no ticks.
  QTest::mouseClick(SpecialRequestWindow::Existing()->findChild<QPushButton *>(QStringLiteral("PushButton1")),
                    Qt::LeftButton);
  ASSERT_EQ(Stored().size(), 2u);
  EXPECT_EQ(Shown().at(1), (Pattern{{}, {}, {}, {}, false, false, false}));
}

TEST_F(SpecialTab, AddDefaultsAppendsTheTickedCategoriesEachTime) {
  // Each round ticks one category and saves. It adds three rows, so after round two rows 3 to 5
  // repeat rows 0 to 2.
  for (int round = 1; round <= 2; ++round) {
    Click("BevelButton33");
    SpecialPatternSelectWindow *picker = SpecialPatternSelectWindow::Existing();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->parentWidget(), window.data());
    picker->findChild<QCheckBox *>(QStringLiteral("HitsPerDayCheckBox"))->setChecked(true);
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("PushButton1")), Qt::LeftButton);
    // The picker is deleted later; flushing makes sure it has gone before the row count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->topLevelItemCount(), 3 * round);
  }
  EXPECT_EQ(Shown(), Stored());
  EXPECT_EQ(Shown().at(3).name, QStringLiteral("Hits"));
  EXPECT_EQ(Shown().at(5).result, QStringLiteral(" /"));
  // The picker let go of the analyser.
  EXPECT_EQ(window->myAnalyser.use_count(), 1);

  // Cancel adds nothing but still rebuilds.
  Click("BevelButton33");
  // PushButton3 cancels the picker; the list is rebuilt but keeps its six rows.
  QTest::mouseClick(SpecialPatternSelectWindow::Existing()->findChild<QPushButton *>(QStringLiteral("PushButton3")),
                    Qt::LeftButton);
  EXPECT_EQ(list->topLevelItemCount(), 6);
}

TEST_F(SpecialTab, DeleteRemovesTheSelectedRowsByTheirPlace) {
  // Two patterns with the same texts, told apart by their switches only.
  const Pattern first{
      QStringLiteral("Same"), QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("y"), true, false, false};
  const Pattern second{
      QStringLiteral("Same"), QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("y"), false, false, true};
  const Pattern other{
      QStringLiteral("Other"), QStringLiteral("S"), QStringLiteral("z"), QStringLiteral("w"), false, true, false};
  Add(first);
  Add(other);
  Add(second);
  window->UpdateSpecialPatternList();
  auto *remove = Find<QPushButton>("BevelButton34");
  EXPECT_FALSE(remove->isEnabled());

  // Row 2 is second; removing it has to leave first and other in their order.
  list->topLevelItem(2)->setSelected(true);
  EXPECT_TRUE(remove->isEnabled());
  Click("BevelButton34");
  EXPECT_EQ(Stored(), (std::vector<Pattern>{first, other}));
  EXPECT_EQ(Shown(), Stored());
  EXPECT_FALSE(remove->isEnabled());

  // Command-A selects every row; Delete then empties the list and the help text returns.
  list->setFocus();
  // Ctrl+A on the focused list selects both remaining rows.
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list->selectedItems().size(), 2);
  EXPECT_TRUE(remove->isEnabled());
  Click("BevelButton34");
  EXPECT_TRUE(Stored().empty());
  EXPECT_TRUE(Find<QLabel>("HelpSpecialListBox")->isVisible());
  EXPECT_FALSE(remove->isEnabled());

  // With nothing selected, Delete only rebuilds.
  Add(other);
  window->UpdateSpecialPatternList();
  window->DeleteSpecialPatternUsingIndex(list);
  EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(SpecialTab, TickedMarksAreDisplayOnly) {
  Add({QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("p"), QStringLiteral("r"), false, true, false});
  window->UpdateSpecialPatternList();
  // Ticking a mark in the list writes nothing to the analyser; the synchronisation then rebuilds
  // the row from the stored pattern, removing the tick.
  list->topLevelItem(0)->setCheckState(2, Qt::Checked);
  EXPECT_FALSE(Stored().at(0).requests);
  Synchronise();
  EXPECT_EQ(list->topLevelItem(0)->checkState(2), Qt::Unchecked);
  EXPECT_EQ(list->topLevelItem(0)->checkState(3), Qt::Checked);
}
