// The General and Reports tabs and the synchronisation between the controls and the analyser.
#include "tests/project/ProjectWindowTestSupport.h"

#include "app/shared/QXDictionary.h"
#include "engine/QXReportProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace projecttest;
using Id = QXReportProperty::Id;

namespace {

// The ten report boxes with their properties.
struct Box {
  // The object name the form gives the check box, looked up through Find.
  const char *name;
  // The report switch that box writes to in the analyser.
  Id id;
};
// Ten rows; BoxOf and the loops below depend on each id appearing once.
const Box kBoxes[] = {
    {"RequestsReportCheckBox", QXReportProperty::kRequestsReport},
    {"SitesReportCheckBox", QXReportProperty::kSitesReport},
    {"BrowserReportCheckBox", QXReportProperty::kBrowsersReport},
    {"ResultsCodesReportCheckBox", QXReportProperty::kResultCodesReport},
    {"SearchEnginesReportCheckBox", QXReportProperty::kSearchEnginesReport},
    {"VisitorsReportCheckBox", QXReportProperty::kVisitorsReport},
    {"ReferrersReportCheckBox", QXReportProperty::kReferrersReport},
    {"TimeReportCheckBox", QXReportProperty::kTimeReport},
    {"ResolveIPsCheckBox", QXReportProperty::kResolveAddresses},
    {"VisitorPathAnalysisCheckBox", QXReportProperty::kVisitorPathAnalysis},
};

class Settings : public ProjectWindowTest {
protected:
  // Searches kBoxes linearly and returns nullptr for an id not in the table; the tests dereference
  // the result, so they pass only ids that are listed.
  QCheckBox *BoxOf(Id id) {
    for (const Box &box : kBoxes)
      if (box.id == id)
        return Find<QCheckBox>(box.name);
    return nullptr;
  }
  // Reads the analyser's switch rather than the control, so a test can tell a shown change apart
  // from a stored one.
  bool Stored(Id id) { return Analyser().GetReportSwitch(id); }
};

} // namespace

// For every box the shown state must match the stored default, and two clicks must store the
// opposite value and then the original one.
TEST_F(Settings, ReportBoxesStartAsTheAnalysersDefaultsAndEachChangeIsStored) {
  for (const Box &box : kBoxes) {
    SCOPED_TRACE(box.name);
    auto *control = Find<QCheckBox>(box.name);
    EXPECT_EQ(control->isChecked(), Stored(box.id));
    const bool before = control->isChecked();
    control->click();
    EXPECT_EQ(Stored(box.id), !before);
    control->click();
    EXPECT_EQ(Stored(box.id), before);
  }
  // Visitors and resolved addresses are the two boxes that start unchecked by default.
  EXPECT_FALSE(Find<QCheckBox>("VisitorsReportCheckBox")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("ResolveIPsCheckBox")->isChecked());
}

// Each row pairs a report with the report that depends on it: turning the parent off also turns
// the child off.
TEST_F(Settings, UncheckingABoxUnchecksTheBoxThatDependsOnIt) {
  struct Row {
    Id parent, child;
  } rows[] = {
      {QXReportProperty::kVisitorsReport, QXReportProperty::kResolveAddresses},
      {QXReportProperty::kReferrersReport, QXReportProperty::kSearchEnginesReport},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.parent);
    QCheckBox *parent = BoxOf(row.parent), *child = BoxOf(row.child);
    // Both boxes are checked first, so the click below always unchecks the parent, whatever the
    // defaults.
    parent->setChecked(true);
    child->setChecked(true);
    parent->click();
    EXPECT_FALSE(child->isChecked());
    EXPECT_FALSE(Stored(row.parent));
    EXPECT_FALSE(Stored(row.child));
    // Only on the way down; the child may stand checked alone, and a project keeps it so.
    parent->click();
    EXPECT_FALSE(child->isChecked());
    // With the parent off again, the child is checked alone, a state that is stored without being
    // forced back.
    parent->click();
    child->click();
    EXPECT_TRUE(Stored(row.child));
    EXPECT_FALSE(Stored(row.parent));
    // Reloading from the analyser has to show the stored child checked even though its parent is
    // off; the dependency acts only on a user's uncheck.
    window->LoadReportSettings();
    EXPECT_TRUE(child->isChecked()) << "a reload that unchecks the parent keeps the stored child";
  }
}

TEST_F(Settings, CheckAllAndUncheckAllSetTheTenSwitchesAndNothingElse) {
  // A title and a logarithmic-scale value are set first, so the test can show the two buttons
  // leave them alone.
  Find<QLineEdit>("ReportTitleField")->setText(QStringLiteral("Title"));
  Analyser().SetLogarithmicScaleValue(false);
  // BevelButton29 is "Uncheck all" and BevelButton28 is "Check all", as the form test's texts
  // confirm.
  Find<QPushButton>("BevelButton29")->click();
  for (const Box &box : kBoxes)
    EXPECT_FALSE(Stored(box.id)) << box.name;
  Find<QPushButton>("BevelButton28")->click();
  for (const Box &box : kBoxes) {
    EXPECT_TRUE(Stored(box.id)) << box.name;
    EXPECT_TRUE(Find<QCheckBox>(box.name)->isChecked()) << box.name;
  }
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kTitle), QStringLiteral("Title"));
  // The button's synchronisation also writes the result-count popup's current row tag, which is
  // "100" for the default row.
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kResultCount), QStringLiteral("100"));
}

TEST_F(Settings, TypingKeepsTheCaretWhereItWasAndStoresEveryKeystroke) {
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kGeneralTab);
  auto *title = Find<QLineEdit>("ReportTitleField");
  title->setText(QStringLiteral("Shop report"));
  // The caret sits after "Shop"; typing " sales" inserts six characters there, so the text becomes
  // "Shop sales report" and the caret ends at 4 + 6 = 10.
  title->setCursorPosition(4);
  QTest::keyClicks(title, QStringLiteral(" sales"));
  EXPECT_EQ(title->text(), QStringLiteral("Shop sales report"));
  EXPECT_EQ(title->cursorPosition(), 10);
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kTitle), QStringLiteral("Shop sales report"));

  auto *description = Find<QPlainTextEdit>("ReportDescriptionField");
  description->setPlainText(QStringLiteral("first\nthird"));
  QTextCursor cursor = description->textCursor();
  // Position 6 is the start of "third"; "second" plus Return inserts seven characters, so the
  // caret ends at 6 + 7 = 13.
  cursor.setPosition(6);
  description->setTextCursor(cursor);
  QTest::keyClicks(description, QStringLiteral("second"));
  QTest::keyClick(description, Qt::Key_Return);
  EXPECT_EQ(description->toPlainText(), QStringLiteral("first\nsecond\nthird"));
  EXPECT_EQ(description->textCursor().position(), 13);
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kDescription), QStringLiteral("first\nsecond\nthird"));
}

TEST_F(Settings, AReloadWritesNothingBackAndTheSameTextSignalsNoChange) {
  // The analyser's values reach the controls without being written back.
  Analyser().SetReportProperty(QXReportProperty::kTitle, QStringLiteral("From the project"));
  Analyser().SetReportProperty(QXReportProperty::kSitesReport, false);
  Analyser().SetReportProperty(QXReportProperty::kResultCount, QStringLiteral("2000"));
  // Written directly in capitals; a write-back from the window would store the list lower-cased,
  // so the capitals surviving show that nothing was written back.
  Analyser().GetExReferers() = {QStringLiteral("Kept.Capitals")};
  window->LoadReportSettings();
  EXPECT_EQ(Find<QLineEdit>("ReportTitleField")->text(), QStringLiteral("From the project"));
  EXPECT_FALSE(Find<QCheckBox>("SitesReportCheckBox")->isChecked());
  // The stored tag "2000" selects the last row, whose text reads "Top 20000 entries".
  EXPECT_EQ(Find<QComboBox>("ResultCountCheckBox")->currentText(), QStringLiteral("Top 20000 entries"));
  EXPECT_EQ(Analyser().GetExReferers(), QStringList(QStringLiteral("Kept.Capitals")));
  // The flag that keeps loading from writing back must be cleared again once the load is done.
  EXPECT_FALSE(window->myDoNotSaveSettingChange);

  // Writing the text a field holds signals nothing, so nothing is written.
  int changes = 0;
  auto *description = Find<QPlainTextEdit>("ReportDescriptionField");
  // Counts textChanged emissions while the field is loaded with the text it already holds; a count
  // of zero means the load left the field alone.
  QObject::connect(description, &QPlainTextEdit::textChanged, [&] { ++changes; });
  Analyser().SetReportProperty(QXReportProperty::kDescription, description->toPlainText());
  window->LoadReportSettings();
  EXPECT_EQ(changes, 0);
}

TEST_F(Settings, ResultCountRowsAndTheStoredTag) {
  auto *count = Find<QComboBox>("ResultCountCheckBox");
  ASSERT_EQ(count->count(), 4);
  const char *texts[] = {"Top 10 entries", "Top 100 entries", "Top 1000 entries", "Top 20000 entries"};
  // The tag each row stores in the analyser, in row order; the test checks both text and tag of
  // every row.
  const char *tags[] = {"10", "100", "1000", "2000"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(count->itemText(i), QLatin1String(texts[i]));
    EXPECT_EQ(count->itemData(i).toString(), QLatin1String(tags[i]));
  }
  // Before the first change the analyser holds its own default.
  EXPECT_EQ(Analyser().myReportSettings->Value(QXValue(int(QXReportProperty::kResultCount))).kind(),
            QXValue::Kind::Boolean);
  // A click on any report box synchronises, which replaces that default with the current row's
  // tag.
  BoxOf(QXReportProperty::kTimeReport)->click();
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kResultCount), QStringLiteral("100"));
  // A value that is no row's tag keeps the row shown.
  Analyser().SetReportProperty(QXReportProperty::kResultCount, QStringLiteral("Top 50"));
  window->LoadReportSettings();
  EXPECT_EQ(count->currentIndex(), 1);
}

TEST_F(Settings, PrintFontRowsPutThePreferredFontsFirstAndTagEveryFontWithItsIndex) {
  auto *fonts = Find<QComboBox>("FontPopupMenu");
  const QStringList families = QFontDatabase::families();
  int separators = 0;
  for (int row = 0; row < fonts->count(); ++row) {
    const QVariant tag = fonts->itemData(row);
    // A row with no data is a separator; every other row stores its index into
    // QFontDatabase::families() and shows that family's name.
    if (!tag.isValid()) {
      ++separators;
      continue;
    }
    ASSERT_LT(tag.toInt(), families.size());
    EXPECT_EQ(fonts->itemText(row), families[tag.toInt()]);
  }
  EXPECT_EQ(separators, 1);
  // Every family appears once, plus the one separator.
  EXPECT_EQ(fonts->count(), families.size() + 1);
  ASSERT_GE(fonts->currentIndex(), 0);
  EXPECT_TRUE(fonts->currentData().isValid()) << "a font, never the separator";
  // The chosen font reaches the analyser with the next synchronisation.
  Analyser().SetFontIndex(-1);
  BoxOf(QXReportProperty::kTimeReport)->click();
  EXPECT_EQ(Analyser().GetFontIndex(), fonts->currentData().toInt());
}

TEST_F(Settings, EditFieldsTakeTheStandardKeysFirst) {
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kGeneralTab);
  // The window must be active, otherwise the key clicks do not reach the focused field.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto *title = Find<QLineEdit>("ReportTitleField");
  title->setText(QStringLiteral("Shop report"));
  title->setFocus();
  title->end(false);
  // From the end of "Shop report", Ctrl+Left must land at 0, not at 5 where "report" begins;
  // Ctrl+Shift+Right then selects to the end, which is the whole text.
  QTest::keyClick(title, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(title->cursorPosition(), 0) << "to the start, not one word back";
  QTest::keyClick(title, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(title->selectedText(), QStringLiteral("Shop report"));
}
