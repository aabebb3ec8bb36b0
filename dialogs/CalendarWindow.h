#pragma once

#include "app/shared/QXSheet.h"
#include "app/shared/QXSingleWindow.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QComboBox;
class QLabel;
class QToolButton;

/// The date picker: a month calendar, window-modal on the window of the field it fills. A
/// click on a day writes the date ("MM/DD/YYYY") into the field and closes the picker; Escape
/// and the close box close it without writing. One picker exists at a time; every opening
/// retargets it (`Instance(window)`: the open picker moved onto `window`, or a new one on
/// `window`), and a picker closed builds anew at the current month.
class CalendarWindow : public QDialog, public QXSingleWindow<CalendarWindow, &QXSheet::MoveOnto> {
  Q_OBJECT
  friend QXSingleWindow;

public:
  /// Shows the picker on the target's window and makes `target` the control that receives the
  /// date; an edit field or a static text also gets the keyboard focus. Returns at once.
  void OpenCalenderAnHandoverResult(QWidget *target);
  /// Writes the date of `day` in the shown month into the target, then closes the picker.
  void SetTargetStringUsingDay(const QString &day);
  /// Redraws the grid, the week numbers and the today line for the shown month and year.
  void UpdateCalender();

  static constexpr int kWidth = 279;
  static constexpr int kHeight = 291;

protected:
  void changeEvent(QEvent *event) override;

private:
  explicit CalendarWindow(QWidget *window);
  void CreateControls();
  void Event_Open();
  void MonthPopUp_Change();
  void YearPopUp_Change();

  /// The control that receives the chosen date; gone when its window has closed.
  QPointer<QWidget> theResultControl;
  QComboBox *myMonthPopUp = nullptr;
  QComboBox *myYearPopUp = nullptr;
  QLabel *myTodayTextField = nullptr;
  std::array<QToolButton *, 42> myDayButtons{};
  std::array<QLabel *, 6> myWeekTexts{};
};
