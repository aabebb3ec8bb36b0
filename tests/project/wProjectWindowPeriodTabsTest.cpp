// The Time and GEO tabs: the period fields, presets and date picker with their bindings, the
// location options, and a project with a period and special patterns saved and reopened.
#include "tests/project/ProjectWindowTestSupport.h"

#include "app/shared/QXFileRef.h"
#include "dialogs/CalendarWindow.h"
#include "dialogs/QXCalendarMonth.h"
#include "engine/QXReportProperty.h"
#include "model/QXMatchPattern.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace projecttest;

namespace {

class PeriodTabs : public ProjectWindowTest {
protected:
  void SetUp() override {
    // Pinned before the base SetUp runs, so the window it prepares already sees this day; every
    // preset and picker date expected below is worked out from Tuesday 31 March 2009.
    QXCalendarMonth::SetToday(QDate(2009, 3, 31));
    ProjectWindowTest::SetUp();
    Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kTimeTab);
    start = Find<QLineEdit>("StartTimeField");
    end = Find<QLineEdit>("EndTimeField");
    period = Find<QCheckBox>("CheckBox11");
  }
  void TearDown() override {
    ProjectWindowTest::TearDown();
    // Clears the pin with a null QDate only after the window is torn down, mirroring the order in
    // SetUp.
    QXCalendarMonth::SetToday(QDate());
  }
  void Click(const char *button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Renders a bound as its date text and hour, so 31 March 2009 at hour 0 reads "2009-03-31 0",
  // and an empty optional reads "none".
  static QString Day(const std::optional<QXDate> &date) {
    return date ? QStringLiteral("%1 %2").arg(date->ToText()).arg(date->Hour()) : QStringLiteral("none");
  }
  // Reads the bounds the analyser will use, not the field texts; a whole-day period shows the
  // start at hour 0 and the end at hour 23, e.g. "2009-03-31 0 to 2009-03-31 23".
  QString Bounds() {
    return Day(Analyser().myRestrictToStartDate) + QStringLiteral(" to ") + Day(Analyser().myRestrictToEndDate);
  }

  QLineEdit *start = nullptr;
  QLineEdit *end = nullptr;
  QCheckBox *period = nullptr;
};

// Everything the period box switches on: the two fields, the picker buttons 14 (which fills the
// end field) and 15 (which fills the start field), and the six preset buttons.
const char *const kPeriodControls[] = {"StartTimeField", "EndTimeField",  "BevelButton14", "BevelButton15",
                                       "BevelButton40",  "BevelButton41", "BevelButton44", "BevelButton45",
                                       "BevelButton42",  "BevelButton43"};

} // namespace

TEST_F(PeriodTabs, TheBoxEnablesThePeriodAndUntickingClearsIt) {
  EXPECT_FALSE(period->isChecked());
  for (const char *name : kPeriodControls)
    EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
  period->setChecked(true);
  for (const char *name : kPeriodControls)
    EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;

  // Each row gives a preset button, the texts it writes, and the bounds that follow. With today
  // Tuesday 31 March: 40 is today, 41 yesterday, 44 this week from Sunday 29 March to Saturday 4
  // April, 45 the week before (22 to 28), 42 this month, and 43 last month, which ends on the 28th
  // because 2009 is no leap year.
  const struct {
    const char *button;
    const char *start;
    const char *end;
    const char *bounds;
  } presets[] = {
      // Today is Tuesday 31 March 2009.
      {"BevelButton40", "3/31/2009", "3/31/2009", "2009-03-31 0 to 2009-03-31 23"},
      {"BevelButton41", "3/30/2009", "3/30/2009", "2009-03-30 0 to 2009-03-30 23"},
      {"BevelButton44", "3/29/2009", "4/4/2009", "2009-03-29 0 to 2009-04-04 23"},
      {"BevelButton45", "3/22/2009", "3/28/2009", "2009-03-22 0 to 2009-03-28 23"},
      {"BevelButton42", "3/1/2009", "3/31/2009", "2009-03-01 0 to 2009-03-31 23"},
      {"BevelButton43", "2/1/2009", "2/28/2009", "2009-02-01 0 to 2009-02-28 23"},
  };
  for (const auto &preset : presets) {
    SCOPED_TRACE(preset.button);
    Click(preset.button);
    EXPECT_EQ(start->text(), QString::fromLatin1(preset.start));
    EXPECT_EQ(end->text(), QString::fromLatin1(preset.end));
    EXPECT_EQ(Bounds(), QString::fromLatin1(preset.bounds));
    // The report properties hold the same unpadded texts as the fields, e.g. "3/31/2009".
    EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kPeriodStart), QString::fromLatin1(preset.start));
    EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kPeriodEnd), QString::fromLatin1(preset.end));
    // The preset property reads -1 after every click, so a preset's dates are kept only as the
    // start and end texts.
    EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kPeriodPreset), QStringLiteral("-1"));
  }

  // Unticking clears the texts, the analyser's bounds and the stored start property, then disables
  // the fields.
  period->setChecked(false);
  EXPECT_TRUE(start->text().isEmpty());
  EXPECT_TRUE(end->text().isEmpty());
  EXPECT_EQ(Bounds(), QStringLiteral("none to none"));
  EXPECT_TRUE(Analyser().GetReportProperty(QXReportProperty::kPeriodStart).isEmpty());
  EXPECT_FALSE(start->isEnabled());
  // Ticked again: empty and enabled.
  period->setChecked(true);
  EXPECT_TRUE(start->text().isEmpty());
  EXPECT_TRUE(start->isEnabled());
}

TEST_F(PeriodTabs, TypedPeriodsPassAsTheyStand) {
  period->setChecked(true);
  start->setFocus();
  // Only month/day/year text can be typed.
  QTest::keyClicks(start, QStringLiteral("3a/1x/2009"));
  // The letters are dropped keystroke by keystroke, so "3a/1x/2009" ends as "3/1/2009".
  EXPECT_EQ(start->text(), QStringLiteral("3/1/2009"));
  // Only the start is set, so the end side stays open.
  EXPECT_EQ(Bounds(), QStringLiteral("2009-03-01 0 to none"));
  // A picker's text and a preset's text stand side by side.
  end->setText(QStringLiteral("03/15/2009"));
  // A zero-padded text is accepted as well, and the property keeps it exactly as written, not
  // rewritten to "3/15/2009".
  EXPECT_EQ(Bounds(), QStringLiteral("2009-03-01 0 to 2009-03-15 23"));
  EXPECT_EQ(Analyser().GetReportProperty(QXReportProperty::kPeriodEnd), QStringLiteral("03/15/2009"));
  // A partial text leaves its side open.
  end->setText(QStringLiteral("03/15"));
  EXPECT_EQ(Bounds(), QStringLiteral("2009-03-01 0 to none"));
}

// A typed date that names no real day stays as the user typed it (no keystroke is dropped, so
// it never turns into another date); Start then names the field and its fault in one real
// message box, and nothing runs.
TEST_F(PeriodTabs, TypedImpossibleDatesStayAsTypedAndAreToldAtStart) {
  // The log has one line on 12 May 2004 and one on 13 May 2004; the rows' hit counts are counted
  // against it.
  TempDir dir;
  window->AddRealLogfile(
      QXFileRef::Create(dir.write(QStringLiteral("may.log"), LogLine("12/May/2004") + LogLine("13/May/2004"))));
  period->setChecked(true);
  QXMessageBox::SetHandler({}); // the real boxes

  const QString startFault = QStringLiteral("The start of the period is not a valid date: ");
  const QString endFault = QStringLiteral("The end of the period is not a valid date: ");
  const QString day = QStringLiteral("the day does not exist in that month.");
  // A row with an empty message must run, and hits is the count RunToEnd returns. "5/13/2004" to
  // "2/29/2024" keeps only the 13 May line, giving 1; two empty fields keep both lines, giving 2.
  // 2/29 is valid in 2024 but not in 2025, which is not a leap year.
  const struct {
    const char *start;
    const char *end;
    QString told; // empty: the run goes
    int hits;
  } rows[] = {
      {"10/45/2026", "", startFault + day, 0},
      {"13/1/2026", "", startFault + QStringLiteral("the month must be from 1 to 12."), 0},
      {"5/12/2004", "4/31/2026", endFault + day, 0},
      {"", "2/29/2025", endFault + day, 0},
      {"9/20/26", "", startFault + QStringLiteral("the year must have four digits."), 0},
      {"5/12/2004", "12/31/0000", endFault + QStringLiteral("there is no year 0000."), 0},
      {"5/13", "", startFault + QStringLiteral("write it as month/day/year."), 0},
      // Both fields at fault: one box names both.
      {"13/1/2026", "9/20/26",
       startFault + QStringLiteral("the month must be from 1 to 12.\n") + endFault +
           QStringLiteral("the year must have four digits."),
       0},
      {"5/13/2004", "2/29/2024", QString(), 1},
      {"", "", QString(), 2},
  };
  QPushButton *run = Find<QPushButton>("RunAnalysisButton");
  for (const auto &row : rows) {
    SCOPED_TRACE(std::string(row.start) + " to " + row.end);
    // Both fields are emptied first, so each row's keystrokes land in empty fields.
    start->clear();
    end->clear();
    QTest::keyClicks(start, QString::fromLatin1(row.start));
    QTest::keyClicks(end, QString::fromLatin1(row.end));
    EXPECT_EQ(start->text(), QString::fromLatin1(row.start));
    EXPECT_EQ(end->text(), QString::fromLatin1(row.end));
    if (row.told.isEmpty()) {
      EXPECT_EQ(RunToEnd(window), row.hits);
      continue;
    }
    // Snapshot of the result, used to show that a refused Start leaves it untouched.
    const auto before = window->myAnalyser->myAnalysisResult;
    QString shown = QStringLiteral("(no box)");
    bool answered = false;
    // Queued before the click, so it runs inside the modal box's own event loop and accepts it. If
    // no box is modal, answered is still set and shown keeps "(no box)", so the comparison fails
    // with a readable value instead of hanging.
    QTimer::singleShot(0, [&] {
      answered = true;
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    QTest::mouseClick(run, Qt::LeftButton);
    // The click may return before the box is answered, so the test waits for the timer to have
    // fired.
    ASSERT_TRUE(WaitUntil([&] { return answered; }));
    EXPECT_EQ(shown, row.told);
    EXPECT_FALSE(AnalysisRunner::IsRunning(window->myAnalyser.get()));
    EXPECT_TRUE(window->isVisible());
    // Along with the running check and the visible window, this shows Start stopped before any
    // analysis began.
    EXPECT_EQ(window->myAnalyser->myAnalysisResult, before);
    // The fields still hold what was typed.
    EXPECT_EQ(start->text(), QString::fromLatin1(row.start));
    EXPECT_EQ(end->text(), QString::fromLatin1(row.end));
  }
}

// A key past a part's width is kept, never dropped into another date: Start tells the part of
// the wrong length once, in one real box, and nothing runs. A date picked or a preset then
// replaces the text, and Start runs.
TEST_F(PeriodTabs, OverLongPartsAreKeptAsTypedAndToldOnceAtStart) {
  // Same two-line May 2004 log as the test above.
  TempDir dir;
  window->AddRealLogfile(
      QXFileRef::Create(dir.write(QStringLiteral("may.log"), LogLine("12/May/2004") + LogLine("13/May/2004"))));
  period->setChecked(true);
  QXMessageBox::SetHandler({}); // the real boxes
  QStringList shown;
  // Repeats every 10 ms, unlike a single shot, so a second box would also be accepted and recorded
  // rather than block the test.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      shown << box->text();
      box->accept();
    }
  });
  answerer.start(10);

  const struct {
    const char *start;
    const char *end;
    const char *told;
    const char *bounds; // the over-long side bounds nothing, least of all a date it was cut to
  } rows[] = {
      {"9/155/2026", "", "The start of the period is not a valid date: the day must have one or two digits.",
       "none to none"},
      {"9/5/20261", "", "The start of the period is not a valid date: the year must have four digits.", "none to none"},
      {"", "9/155/2026", "The end of the period is not a valid date: the day must have one or two digits.",
       "none to none"},
      {"5/12/2004", "9/5/20261", "The end of the period is not a valid date: the year must have four digits.",
       "2004-05-12 0 to none"},
      {"123/5/2026", "", "The start of the period is not a valid date: the month must have one or two digits.",
       "none to none"},
  };
  QPushButton *run = Find<QPushButton>("RunAnalysisButton");
  for (const auto &row : rows) {
    SCOPED_TRACE(std::string(row.start) + " to " + row.end);
    start->clear();
    end->clear();
    QTest::keyClicks(start, QString::fromLatin1(row.start));
    QTest::keyClicks(end, QString::fromLatin1(row.end));
    EXPECT_EQ(start->text(), QString::fromLatin1(row.start));
    EXPECT_EQ(end->text(), QString::fromLatin1(row.end));
    // In the row with a valid start and an over-long end, the start still bounds the run from 12
    // May 2004 while the end stays open.
    EXPECT_EQ(Bounds(), QString::fromLatin1(row.bounds));
    const auto before = window->myAnalyser->myAnalysisResult;
    shown.clear();
    QTest::mouseClick(run, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty(); }));
    QTest::qWait(50); // time for a second box, which must not come
    // Exactly one text: one box for the one fault.
    EXPECT_EQ(shown, QStringList(QString::fromLatin1(row.told)));
    EXPECT_FALSE(AnalysisRunner::IsRunning(window->myAnalyser.get()));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->myAnalyser->myAnalysisResult, before);
    EXPECT_EQ(start->text(), QString::fromLatin1(row.start));
    EXPECT_EQ(end->text(), QString::fromLatin1(row.end));
  }

  // The picker's date replaces the over-long text; Start runs with it.
  start->clear();
  end->clear();
  QTest::keyClicks(start, QStringLiteral("9/155/2026"));
  // Button 15 opens the picker for the start field, which here still holds the over-long
  // "9/155/2026".
  Click("BevelButton15");
  CalendarWindow *picker = CalendarWindow::Existing();
  ASSERT_NE(picker, nullptr);
  QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("BevelButton15")), Qt::LeftButton);
  // Day button 15 in the pinned month is 15 March 2009, and the picker writes it zero-padded,
  // unlike the presets.
  EXPECT_EQ(start->text(), QStringLiteral("03/15/2009"));
  shown.clear();
  EXPECT_EQ(RunToEnd(window), 0); // the log lies before the period
  EXPECT_TRUE(shown.isEmpty());

  // So does a preset's.
  QTest::keyClicks(end, QStringLiteral("9/5/20261"));
  // Preset 42 (this month) rewrites both fields at once, including the over-long end typed just
  // above.
  Click("BevelButton42");
  EXPECT_EQ(start->text(), QStringLiteral("3/1/2009"));
  EXPECT_EQ(end->text(), QStringLiteral("3/31/2009"));
  // No hits, because March 2009 holds none of the May 2004 lines.
  EXPECT_EQ(RunToEnd(window), 0);
  EXPECT_TRUE(shown.isEmpty());
}

// Pasting goes the way of typing: a text of a period's shape is kept whatever day it names,
// anything else is refused whole.
TEST_F(PeriodTabs, PastedTextsKeepToTheShapeAndAreJudgedAtStart) {
  period->setChecked(true);
  // An empty shown text means the paste was refused whole, as for dashes or a trailing blank. A
  // non-empty fault means Start is run and its message is checked.
  const struct {
    const char *pasted;
    const char *shown;
    const char *fault;
  } rows[] = {
      {"10/45/2026", "10/45/2026", "the day does not exist in that month"},
      {"2/29/2024", "2/29/2024", ""},
      {"3-7-2009", "", ""},
      {"3/7/2009 ", "", ""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.pasted);
    start->clear();
    start->setFocus();
    QApplication::clipboard()->setText(QString::fromLatin1(row.pasted));
    // Ctrl+V goes through the same input filter as typed keys, so the filter decides whether the
    // text is kept.
    QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(start->text(), QString::fromLatin1(row.shown));
    messages.clear();
    // Tests the first character, so rows with an empty fault text skip the run.
    if (*row.fault) {
      // Calls the run directly rather than clicking the button; the message still reaches the
      // fixture's messages list.
      window->RunAnalysis();
      EXPECT_EQ(messages, QStringList(QStringLiteral("The start of the period is not a valid date: ") +
                                      QString::fromLatin1(row.fault) + QLatin1Char('.')));
    }
  }
}

// A period text that is no date, typed or stored in a project, and a period that ends before it
// starts are told at Start, and nothing runs; a stored text stands in its field as written. (The
// engine and the driver leave such a side open.)
TEST_F(PeriodTabs, TextsThatAreNoDatesAndReversedPeriodsAreToldAtStart) {
  TempDir dir;
  // Three lines on 12 May and two on 13 May, so a period of 13 May alone gives 2 hits.
  QByteArray lines;
  for (int i = 0; i < 3; ++i)
    lines += LogLine("12/May/2004");
  for (int i = 0; i < 2; ++i)
    lines += LogLine("13/May/2004");
  const QString log = dir.write(QStringLiteral("may.log"), lines);
  const QString reversed = QStringLiteral("The end of the period lies before its start.");
  const QString notADate = QStringLiteral("The %1 of the period is not a valid date: write it as month/day/year.");
  const QString noSuchDay =
      QStringLiteral("The %1 of the period is not a valid date: the day does not exist in that month.");
  // fromProject rows store the texts through the analyser's setters and a saved file, bypassing
  // the field's input filter. That is how letters, signs and blanks reach a field that typing
  // would never let them into.
  const struct {
    const char *name;
    bool fromProject;
    const char *start;
    const char *end;
    int hits; // of a run, when nothing is told
    QString told;
  } rows[] = {
      {"impossible start in a project", true, "10/45/2026", "5/12/2004", 0, noSuchDay.arg(QLatin1String("start"))},
      {"impossible end in a project", true, "5/13/2004", "2/30/2004", 0, noSuchDay.arg(QLatin1String("end"))},
      {"impossible end, typed", false, "5/13/2004", "2/30/2004", 0, noSuchDay.arg(QLatin1String("end"))},
      {"one day, typed", false, "5/13/2004", "5/13/2004", 2, {}},
      {"one day in a project", true, "5/13/2004", "5/13/2004", 2, {}},
      {"reversed, typed", false, "5/13/2004", "5/12/2004", 0, reversed},
      {"reversed, in a project", true, "05/13/2004", "5/12/2004", 0, reversed},
      // A stored text with anything but digits and "/" is no date.
      {"a letter in a stored start", true, "5x/13/2004", "", 0, notADate.arg(QLatin1String("start"))},
      {"a blank and a sign before a stored start", true, " +5/13/2004", "", 0, notADate.arg(QLatin1String("start"))},
      {"a sign before a stored start", true, "+5/13/2004", "", 0, notADate.arg(QLatin1String("start"))},
      {"a blank after a stored end", true, "", "5/12/2004 ", 0, notADate.arg(QLatin1String("end"))},
      {"both stored sides", true, "9x/5/2026", "5/12/2004 ", 0,
       notADate.arg(QLatin1String("start")) + QLatin1Char('\n') + notADate.arg(QLatin1String("end"))},
      {"leading zeros in a stored start", true, "05/13/2004", "", 2, {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    // A fresh window for each row, so a text loaded or typed in one row cannot carry into the
    // next.
    auto *w = new wProjectWindow();
    if (row.fromProject) {
      auto source = QXWebAnalyser::Create();
      source->SetRestrictStartDate(QString::fromLatin1(row.start));
      source->SetRestrictEndDate(QString::fromLatin1(row.end));
      source->GetLogFileList().push_back(QXFileRef::Create(log));
      QXFileRefRef file = QXFileRef::Create(dir.file(QStringLiteral("period.prp")));
      // The project must save and reopen before its fields can be checked.
      ASSERT_TRUE(source->SaveToFile(file));
      ASSERT_TRUE(w->DoFileOpen(file));
      // The fields show the stored texts as written, the box ticked.
      EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("StartTimeField"))->text(), QString::fromLatin1(row.start));
      EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EndTimeField"))->text(), QString::fromLatin1(row.end));
      EXPECT_TRUE(w->findChild<QCheckBox *>(QStringLiteral("CheckBox11"))->isChecked());
    } else {
      w->AddRealLogfile(QXFileRef::Create(log));
      w->findChild<QCheckBox *>(QStringLiteral("CheckBox11"))->setChecked(true);
      // Typed rows only use digits and "/", so the filter keeps them whole and the check happens
      // at Start.
      QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("StartTimeField")), QString::fromLatin1(row.start));
      QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("EndTimeField")), QString::fromLatin1(row.end));
    }
    if (row.told.isEmpty()) {
      EXPECT_EQ(RunToEnd(w), row.hits);
      EXPECT_TRUE(messages.isEmpty());
      continue;
    }
    // Counts top-level widgets named ProgressWindow before and after the click, to show that a
    // refused Start opens no progress window.
    const auto progressWindows = [] {
      int count = 0;
      for (QWidget *top : QApplication::topLevelWidgets())
        count += top->objectName() == QLatin1String("ProgressWindow");
      return count;
    };
    const int before = progressWindows();
    w->findChild<QPushButton *>(QStringLiteral("RunAnalysisButton"))->click();
    EXPECT_EQ(messages, QStringList(row.told));
    EXPECT_FALSE(AnalysisRunner::IsRunning(w->myAnalyser.get()));
    EXPECT_TRUE(w->isVisible());
    // The window is new, so a result that is still null means no run ever finished.
    EXPECT_EQ(w->myAnalyser->myAnalysisResult, nullptr);
    EXPECT_EQ(progressWindows(), before);
    // The texts stay as they were, for the user to mend.
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("StartTimeField"))->text(), QString::fromLatin1(row.start));
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("EndTimeField"))->text(), QString::fromLatin1(row.end));
  }
}

TEST_F(PeriodTabs, TheDatePickerFillsTheFieldOfItsButton) {
  period->setChecked(true);
  // Button 14 opens the picker for the end field.
  Click("BevelButton14");
  CalendarWindow *picker = CalendarWindow::Existing();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isVisible());
  // The picker is parented to the project window and is window-modal, not application-modal.
  EXPECT_EQ(picker->parentWidget(), window.data());
  EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
  // March 2009 starts on a Sunday: button 15 is the 15th.
  QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("BevelButton15")), Qt::LeftButton);
  EXPECT_EQ(end->text(), QStringLiteral("03/15/2009"));
  EXPECT_TRUE(start->text().isEmpty());
  // Only the end side is bounded, at hour 23 of the picked day.
  EXPECT_EQ(Bounds(), QStringLiteral("none to 2009-03-15 23"));
  // Flushes pending deferred deletions before the second picker is opened, so the Existing()
  // lookup below happens after any deleteLater from the first pick has run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  Click("BevelButton15");
  picker = CalendarWindow::Existing();
  ASSERT_NE(picker, nullptr);
  // Escape closes the picker without writing, so the start field stays empty.
  QTest::keyClick(picker, Qt::Key_Escape);
  EXPECT_TRUE(start->text().isEmpty());
}

TEST_F(PeriodTabs, LocationOptionsGoToTheAnalyserAndStayDisabled) {
  // All location controls start disabled, because their master box is unticked.
  for (const char *name : {"RetrieveLogServInfoCheckBox", "LocServAccountField", "LovServMaximumField",
                           "RestrictLocServCheckBox", "LocServRestrictPatternField", "BevelButton24"})
    EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
  EXPECT_EQ(Find<QLineEdit>("LovServMaximumField")->text(), QStringLiteral("100"));
  EXPECT_EQ(Find<QLineEdit>("LocServRestrictPatternField")->text(), QStringLiteral(".com,.jp"));
  // The field shows 100 while the analyser holds 0; the two differ until the field is edited.
  EXPECT_EQ(Analyser().myLocServMaximumCalls, 0);

  // The leading integer is taken: "12 calls" gives 12, " 7.9" skips the blank and stops at the
  // point, giving 7. Empty or "abc" gives 0, "-3" keeps its sign, and a value too large for int32
  // is clamped to INT32_MAX.
  const struct {
    const char *text;
    int32_t number;
  } numbers[] = {
      {"250", 250}, {"", 0}, {"abc", 0}, {"12 calls", 12}, {" 7.9", 7}, {"-3", -3}, {"99999999999", INT32_MAX}};
  for (const auto &row : numbers) {
    SCOPED_TRACE(row.text);
    Find<QLineEdit>("LovServMaximumField")->setText(QString::fromLatin1(row.text));
    EXPECT_EQ(Analyser().myLocServMaximumCalls, row.number);
  }

  auto *restrict = Find<QCheckBox>("RestrictLocServCheckBox");
  auto *pattern = Find<QLineEdit>("LocServRestrictPatternField");
  // The pattern reaches the analyser even while the restrict box is unticked.
  pattern->setText(QStringLiteral(".de"));
  EXPECT_EQ(Analyser().myLocServerFilter, QStringLiteral(".de"));
  restrict->setChecked(true);
  EXPECT_EQ(Analyser().myLocServerFilter, QStringLiteral(".de"));
  // Unticking the restrict box empties the analyser's filter, though the field keeps ".de".
  restrict->setChecked(false);
  EXPECT_TRUE(Analyser().myLocServerFilter.isEmpty());

  // The bindings follow the boxes, though nothing in the window ticks the master box.
  auto *retrieve = Find<QCheckBox>("RetrieveLogServInfoCheckBox");
  retrieve->setChecked(true);
  EXPECT_TRUE(Analyser().myResolveLocation);
  EXPECT_TRUE(Find<QWidget>("LovServMaximumField")->isEnabled());
  EXPECT_TRUE(restrict->isEnabled());
  // The pattern field stays disabled because the restrict box was left unticked above, so it
  // follows that box, not the master box.
  EXPECT_FALSE(pattern->isEnabled());
  retrieve->setChecked(false);
  EXPECT_FALSE(Analyser().myResolveLocation);
  EXPECT_FALSE(Find<QWidget>("LovServMaximumField")->isEnabled());
}

TEST_F(PeriodTabs, APeriodAndSpecialPatternsSurviveSaveAndOpen) {
  TempDir dir;
  period->setChecked(true);
  // Preset 43 fills 2/1/2009 to 2/28/2009; the end is then overwritten with the zero-padded text,
  // so the file must keep both forms.
  Click("BevelButton43");
  end->setText(QStringLiteral("03/15/2009"));
  Analyser().AddSpecialPattern(QStringLiteral("Hits"), QStringLiteral("Hits per Day"), QStringLiteral(".*"),
                               QStringLiteral(" #date# "), false, false, true);
  // The pattern was added straight to the analyser, so the list is refreshed before saving.
  window->UpdateSpecialPatternList();
  // Queues the path that the save dialog will return to FileSaveAs.
  chooser.answers << dir.file(QStringLiteral("Period.prp"));
  ASSERT_TRUE(Command("FileSaveAs"));

  auto *reopened = new wProjectWindow();
  ASSERT_TRUE(reopened->DoFileOpen(QXFileRef::Create(dir.file(QStringLiteral("Period.prp")))));
  EXPECT_TRUE(reopened->findChild<QCheckBox *>(QStringLiteral("CheckBox11"))->isChecked());
  EXPECT_EQ(reopened->findChild<QLineEdit *>(QStringLiteral("StartTimeField"))->text(), QStringLiteral("2/1/2009"));
  EXPECT_EQ(reopened->findChild<QLineEdit *>(QStringLiteral("EndTimeField"))->text(), QStringLiteral("03/15/2009"));
  EXPECT_TRUE(reopened->findChild<QLineEdit *>(QStringLiteral("StartTimeField"))->isEnabled());
  const auto *rows = reopened->findChild<ProjectListBox *>(QStringLiteral("SpecialListBox"));
  ASSERT_EQ(rows->topLevelItemCount(), 1);
  // The pattern text keeps its surrounding blanks through save and open.
  EXPECT_EQ(rows->topLevelItem(0)->text(6), QStringLiteral(" #date# "));
  EXPECT_EQ(rows->topLevelItem(0)->checkState(4), Qt::Checked);

  // The run command's synchronisation keeps the loaded period as the run's bounds.
  reopened->UpdatedReportSettings();
  ASSERT_TRUE(reopened->myAnalyser->myRestrictToStartDate.has_value());
  // Both stored texts, padded and unpadded, parse back to the same calendar days.
  EXPECT_EQ(reopened->myAnalyser->myRestrictToStartDate->ToText(), QStringLiteral("2009-02-01"));
  EXPECT_EQ(reopened->myAnalyser->myRestrictToEndDate->ToText(), QStringLiteral("2009-03-15"));

  // Unticking in the reopened window clears the period it loaded.
  reopened->findChild<QCheckBox *>(QStringLiteral("CheckBox11"))->setChecked(false);
  // Both bounds and the stored end text go, just as unticking does in a fresh window.
  EXPECT_FALSE(reopened->myAnalyser->myRestrictToStartDate.has_value());
  EXPECT_FALSE(reopened->myAnalyser->myRestrictToEndDate.has_value());
  EXPECT_TRUE(reopened->myAnalyser->GetReportProperty(QXReportProperty::kPeriodEnd).isEmpty());
}
