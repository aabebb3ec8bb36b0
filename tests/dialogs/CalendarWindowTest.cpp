#include "dialogs/CalendarWindow.h"
#include "dialogs/QXCalendarMonth.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Fixes today's date for the picker while a test runs.
struct FixedToday {
  explicit FixedToday(const QDate &date) { QXCalendarMonth::SetToday(date); }
  ~FixedToday() { QXCalendarMonth::SetToday(QDate()); }
};

// A project-window stand-in holding one period field.
struct Host {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QLineEdit *field = new QLineEdit(window.get());
  Host() {
    window->resize(400, 300);
    window->show();
  }
};

void DeletePending() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QToolButton *Day(CalendarWindow *picker, int n) {
  return picker->findChild<QToolButton *>(QStringLiteral("BevelButton%1").arg(n));
}

QComboBox *Popup(CalendarWindow *picker, const char *name) {
  return picker->findChild<QComboBox *>(QString::fromLatin1(name));
}

class CalendarWindowTest : public testing::Test {
protected:
  void TearDown() override {
    if (CalendarWindow *open = CalendarWindow::Existing())
      delete open;
  }
};

} // namespace

TEST_F(CalendarWindowTest, OpensAtTodaysMonthAndWritesTheClickedDay) {
  FixedToday today(QDate(2008, 3, 7)); // 1 March 2008 is a Saturday
  Host host;
  QSignalSpy changed(host.field, &QLineEdit::textChanged);
  CalendarWindow *picker = CalendarWindow::Instance(host.window.get());
  picker->OpenCalenderAnHandoverResult(host.field);

  ASSERT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->windowModality(), Qt::WindowModal);
  EXPECT_EQ(picker->parentWidget(), host.window.get());
  EXPECT_EQ(picker->windowTitle(), QStringLiteral("Calendar"));
  EXPECT_EQ(picker->size(), QSize(279, 291));
  EXPECT_EQ(Popup(picker, "MonthPopUp")->currentText(), QStringLiteral("March"));
  EXPECT_EQ(Popup(picker, "MonthPopUp")->itemText(1), QStringLiteral("February"));
  QComboBox *years = Popup(picker, "YearPopUp");
  EXPECT_EQ(years->currentText(), QStringLiteral("2008"));
  EXPECT_EQ(years->count(), 10); // 2000 to the year after today
  EXPECT_EQ(years->itemText(9), QStringLiteral("2009"));
  EXPECT_EQ(picker->findChild<QLabel *>(QStringLiteral("TodayTextField"))->text(), QStringLiteral("03/07/2008"));
  EXPECT_EQ(picker->findChild<QLabel *>(QStringLiteral("WeekText1"))->text(), QStringLiteral("9"));
  EXPECT_EQ(picker->findChild<QLabel *>(QStringLiteral("WeekText6"))->text(), QStringLiteral("14"));

  for (int n = 1; n <= 6; ++n) {
    EXPECT_FALSE(Day(picker, n)->isVisible()) << n;
    EXPECT_EQ(Day(picker, n)->text(), QStringLiteral("..")) << n;
  }
  QToolButton *seventh = Day(picker, 13);
  EXPECT_EQ(seventh->text(), QStringLiteral("7"));
  EXPECT_TRUE(seventh->font().bold());
  EXPECT_EQ(seventh->font().pixelSize(), 16);
  EXPECT_FALSE(Day(picker, 14)->font().bold());
  EXPECT_EQ(Day(picker, 14)->font().pixelSize(), 12);

  QTest::mouseClick(seventh, Qt::LeftButton);
  EXPECT_EQ(host.field->text(), QStringLiteral("03/07/2008"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_FALSE(picker->isVisible());
  DeletePending();
  EXPECT_EQ(CalendarWindow::Existing(), nullptr);

  // The next opening builds anew at the current month, whatever the field holds.
  CalendarWindow *again = CalendarWindow::Instance(host.window.get());
  again->OpenCalenderAnHandoverResult(host.field);
  EXPECT_EQ(Popup(again, "MonthPopUp")->currentText(), QStringLiteral("March"));
}

TEST_F(CalendarWindowTest, OtherMonthsRedrawWithoutTodayMark) {
  FixedToday today(QDate(2008, 3, 7));
  Host host;
  CalendarWindow *picker = CalendarWindow::Instance(host.window.get());
  picker->OpenCalenderAnHandoverResult(host.field);
  Popup(picker, "MonthPopUp")->setCurrentIndex(3); // April 2008 starts on a Tuesday
  EXPECT_EQ(Day(picker, 3)->text(), QStringLiteral("1"));
  EXPECT_EQ(Day(picker, 9)->text(), QStringLiteral("7"));
  for (int n = 1; n <= 42; ++n)
    EXPECT_FALSE(Day(picker, n)->font().bold()) << n;
  EXPECT_EQ(Day(picker, 32)->text(), QStringLiteral("30"));
  EXPECT_FALSE(Day(picker, 33)->isVisible());

  Popup(picker, "YearPopUp")->setCurrentIndex(9);  // 2009
  Popup(picker, "MonthPopUp")->setCurrentIndex(2); // March 2009 starts on a Sunday
  // The first button writes when the mouse goes down on it.
  QTest::mousePress(Day(picker, 1), Qt::LeftButton);
  EXPECT_EQ(host.field->text(), QStringLiteral("03/01/2009"));
}

TEST_F(CalendarWindowTest, EscapeAndCloseWriteNothing) {
  FixedToday today(QDate(2011, 12, 12));
  Host host;
  host.field->setText(QStringLiteral("1/1/2010"));
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "close box");
    CalendarWindow *picker = CalendarWindow::Instance(host.window.get());
    picker->OpenCalenderAnHandoverResult(host.field);
    if (escape)
      QTest::keyClick(picker, Qt::Key_Escape);
    else
      picker->close();
    EXPECT_FALSE(picker->isVisible());
    DeletePending();
    EXPECT_EQ(CalendarWindow::Existing(), nullptr);
    EXPECT_EQ(host.field->text(), QStringLiteral("1/1/2010"));
  }
}

TEST_F(CalendarWindowTest, RetargetingMovesThePickerAndOnlyTheLastFieldIsWritten) {
  FixedToday today(QDate(2011, 12, 1));
  Host first, second;
  CalendarWindow *picker = CalendarWindow::Instance(first.window.get());
  picker->OpenCalenderAnHandoverResult(first.field);
  CalendarWindow *same = CalendarWindow::Instance(second.window.get());
  ASSERT_EQ(same, picker);
  same->OpenCalenderAnHandoverResult(second.field);
  EXPECT_EQ(picker->parentWidget(), second.window.get());
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->windowModality(), Qt::WindowModal);

  QTest::mouseClick(Day(picker, 15), Qt::LeftButton); // 1 December 2011 is a Thursday: button 15 is the 11th
  EXPECT_EQ(second.field->text(), QStringLiteral("12/11/2011"));
  EXPECT_TRUE(first.field->text().isEmpty());
}

TEST_F(CalendarWindowTest, GoneOrOtherTargetsAreNotWritten) {
  FixedToday today(QDate(2009, 5, 20));
  Host host;
  // A field that went away: nothing is written, the picker still closes.
  CalendarWindow *picker = CalendarWindow::Instance(host.window.get());
  picker->OpenCalenderAnHandoverResult(host.field);
  delete host.field;
  QTest::mouseClick(Day(picker, 10), Qt::LeftButton);
  EXPECT_FALSE(picker->isVisible());
  DeletePending();

  // A static text receives the date; a control of another kind gets nothing.
  auto *label = new QLabel(host.window.get());
  picker = CalendarWindow::Instance(host.window.get());
  picker->OpenCalenderAnHandoverResult(label);
  QTest::mouseClick(Day(picker, 10), Qt::LeftButton); // 1 May 2009 is a Friday: button 10 is the 5th
  EXPECT_EQ(label->text(), QStringLiteral("05/05/2009"));
  DeletePending();

  auto *box = new QComboBox(host.window.get());
  picker = CalendarWindow::Instance(host.window.get());
  picker->OpenCalenderAnHandoverResult(box);
  QTest::mouseClick(Day(picker, 10), Qt::LeftButton);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(box->count(), 0);
}
