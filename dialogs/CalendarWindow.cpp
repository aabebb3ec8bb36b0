/*
 * Builds a fixed-layout date picker dialog: month and year popups, weekday headings, a grid of day
 * buttons with a week-number column, and a line showing today. The constructor creates the
 * controls and then points the popups at today's month and year. Every popup change and every
 * activation redraws through UpdateCalender, which lays the QXCalendarMonth grid of the chosen
 * month onto the buttons by index. A day click reaches SetTargetStringUsingDay, which joins the
 * popups' month and year with the button's caption, writes the date into the target control and
 * ends the dialog, after which the instance forgets itself and is deleted.
 */
#include "dialogs/CalendarWindow.h"

#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSheet.h"
#include "app/shared/QXWindowLook.h"
#include "dialogs/QXCalendarMonth.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Row r of the month popup is month r + 1; UpdateCalender and SetTargetStringUsingDay both rely on
// this order.
const char *const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

struct Head {
  const char *name;
  int left;
  const char *text;
};
// Headings start at Sunday, and the Sunday heading shares its left edge with the first day column
// in kColumnLefts; the last heading labels the week-number column.
const Head kHeads[] = {
    {"StaticText9", 20, "Sun"},  {"StaticText2", 51, "Mon"},  {"StaticText3", 81, "Tue"},  {"StaticText4", 113, "Wed"},
    {"StaticText5", 144, "Thu"}, {"StaticText6", 174, "Fri"}, {"StaticText7", 205, "Sat"}, {"StaticText1", 243, "CW"},
};
constexpr int kHeadTop = 48;
constexpr int kRowTops[] = {73, 104, 135, 166, 197, 228};
constexpr int kColumnLefts[] = {20, 51, 82, 112, 143, 173, 203};
constexpr int kWeekTextLeft = 248;
constexpr int kWeekTextTops[] = {79, 110, 143, 175, 201, 229};

// The label gets the dialog as parent, so it is deleted with the dialog; the pointer is returned
// for callers that change the text later.
QLabel *Label(QWidget *parent, const QString &name, const QString &text, const QRect &place) {
  auto *label = new QXPlainLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

} // namespace

CalendarWindow::CalendarWindow(QWidget *window) : QDialog(window) {
  setObjectName(QStringLiteral("CalendarWindow"));
  setWindowTitle(QStringLiteral("Calendar"));
  setWindowModality(Qt::WindowModal);
  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  QXWindowLook::SetPixelFont(this, 12);
  // Each opening starts at the current month: a closed picker is not kept.
  connect(this, &QDialog::finished, this, [this] {
    Forget(this);
    deleteLater();
  });
  // The controls must exist before Event_Open, which reads and sets the popups.
  CreateControls();
  Event_Open();
}

void CalendarWindow::CreateControls() {
  myMonthPopUp = new QComboBox(this);
  myMonthPopUp->setObjectName(QStringLiteral("MonthPopUp"));
  myMonthPopUp->setGeometry(20, 16, 119, 20);
  for (const char *month : kMonths)
    myMonthPopUp->addItem(QString::fromLatin1(month));

  myYearPopUp = new QComboBox(this);
  myYearPopUp->setObjectName(QStringLiteral("YearPopUp"));
  myYearPopUp->setGeometry(151, 16, 110, 20);
  // Year rows run from kFirstYear through LastYear(today), so row r stands for kFirstYear + r, the
  // mapping UpdateCalender and SetTargetStringUsingDay invert.
  const QDate today = QXCalendarMonth::Today();
  for (int year = QXCalendarMonth::kFirstYear; year <= QXCalendarMonth::LastYear(today); ++year)
    myYearPopUp->addItem(QString::number(year));

  for (const Head &head : kHeads)
    Label(this, QString::fromLatin1(head.name), QString::fromLatin1(head.text), QRect(head.left, kHeadTop, 26, 20));

  for (int n = 1; n <= QXCalendarMonth::kCells; ++n) {
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("BevelButton%1").arg(n));
    button->setText(QStringLiteral("1"));
    // Buttons fill the grid row by row: button 9 has index 8, so column 8 % 7 = 1 and row 8 / 7 =
    // 1, placed at (51, 104).
    button->setGeometry(kColumnLefts[(n - 1) % 7], kRowTops[(n - 1) / 7], 32, 32);
    // The first button writes as soon as the mouse goes down on it, the others on a click.
    const auto choose = [this, button] { SetTargetStringUsingDay(button->text()); };
    if (n == 1)
      connect(button, &QToolButton::pressed, this, choose);
    else
      connect(button, &QToolButton::clicked, this, choose);
    // Stored in grid order, so index i pairs with grid.Cells()[i] in UpdateCalender.
    myDayButtons[size_t(n - 1)] = button;
  }
  for (int row = 0; row < QXCalendarMonth::kRows; ++row)
    myWeekTexts[size_t(row)] = Label(this, QStringLiteral("WeekText%1").arg(row + 1), QStringLiteral("22"),
                                     QRect(kWeekTextLeft, kWeekTextTops[row], 26, 20));

  Label(this, QStringLiteral("StaticText8"), QStringLiteral("Today"), QRect(20, 263, 43, 20));
  myTodayTextField = Label(this, QStringLiteral("TodayTextField"), QStringLiteral("-"), QRect(75, 265, 186, 15));

  // Connected only after both popups are filled, so filling them triggers no redraw.
  connect(myMonthPopUp, &QComboBox::currentIndexChanged, this, &CalendarWindow::MonthPopUp_Change);
  connect(myYearPopUp, &QComboBox::currentIndexChanged, this, &CalendarWindow::YearPopUp_Change);
}

void CalendarWindow::Event_Open() {
  // Each popup still shows its first row here; setting an unchanged index emits no signal, so
  // without this call the grid could keep its placeholder captions.
  UpdateCalender();
  const QDate today = QXCalendarMonth::Today();
  myMonthPopUp->setCurrentIndex(today.month() - 1);
  myYearPopUp->setCurrentIndex(QXCalendarMonth::YearRowFor(today));
}

void CalendarWindow::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  // The today line stays current when the picker comes back after midnight.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    UpdateCalender();
}

void CalendarWindow::MonthPopUp_Change() {
  UpdateCalender();
}

void CalendarWindow::YearPopUp_Change() {
  UpdateCalender();
}

void CalendarWindow::UpdateCalender() {
  const QDate today = QXCalendarMonth::Today();
  myTodayTextField->setText(QXCalendarMonth::DateText(today.year(), today.month(), today.day()));
  const int month = myMonthPopUp->currentIndex() + 1;
  const int year = myYearPopUp->currentIndex() + QXCalendarMonth::kFirstYear;
  // A popup with no rows reports index -1, which gives month 0.
  if (month < 1)
    return; // while the popups are being filled
  const QXCalendarMonth grid(year, month, today);
  for (int row = 0; row < QXCalendarMonth::kRows; ++row)
    myWeekTexts[size_t(row)]->setText(QString::number(grid.WeekNumbers()[size_t(row)]));
  for (int i = 0; i < QXCalendarMonth::kCells; ++i) {
    const QXCalendarMonth::Cell &cell = grid.Cells()[size_t(i)];
    QToolButton *button = myDayButtons[size_t(i)];
    button->setText(cell.caption);
    button->setVisible(cell.visible);
    // Only visible cells get a font: 16 pixels for today's cell, 12 for the others.
    if (cell.visible)
      button->setFont(QXWindowLook::PixelFont(font(), cell.isToday ? 16 : 12, cell.isToday));
  }
}

void CalendarWindow::OpenCalenderAnHandoverResult(QWidget *target) {
  open();
  theResultControl = target;
  // Other widgets still become the target but get no focus, and SetTargetStringUsingDay writes
  // nothing into them.
  if (qobject_cast<QLineEdit *>(target) || qobject_cast<QLabel *>(target))
    target->setFocus();
}

void CalendarWindow::SetTargetStringUsingDay(const QString &day) {
  hide();
  const int month = myMonthPopUp->currentIndex() + 1;
  const int year = myYearPopUp->currentIndex() + QXCalendarMonth::kFirstYear;
  const QString text = QXCalendarMonth::DateText(year, month, day.toInt());
  // The QPointer is null once the target is destroyed; qobject_cast of null yields null, so
  // nothing is written and the dialog still closes.
  if (auto *field = qobject_cast<QLineEdit *>(theResultControl.data()))
    field->setText(text);
  else if (auto *label = qobject_cast<QLabel *>(theResultControl.data()))
    label->setText(text);
  // done emits finished, whose handler in the constructor forgets this instance and schedules its
  // deletion.
  done(QDialog::Accepted);
}
