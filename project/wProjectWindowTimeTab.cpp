// The Time tab: the period an analysis is restricted to, typed, picked from the date picker or
// set by a preset; and the bindings that enable the Time and GEO controls with their boxes.
#include "project/wProjectWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "dialogs/CalendarWindow.h"
#include "dialogs/QXCalendarMonth.h"
#include "dialogs/QXPeriodFieldValidator.h"
#include "dialogs/QXPeriodPreset.h"
#include "engine/QXReportProperty.h"
#include "engine/QXWebAnalyser.h"
#include "project/ProjectForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace QXForm;

constexpr const char *kPeriodTip = "Format: mm/dd/yyyy";

const Control kTimeControls[] = {
    {"CheckBox11", Kind::CheckBox, {36, 57, 367, 20}, L | T, "Restrict analysis to a period of time"},
    {"StaticText10", Kind::Caption, {44, 95, 86, 20}, L | T, "Start of Period"},
    {"StartTimeField", Kind::LineEdit, {142, 96, 170, 21}, L | T, "", kPeriodTip},
    {"BevelButton15", Kind::Button, {324, 96, 24, 22}, L | T, "..."},
    {"StaticText29", Kind::Caption, {44, 131, 86, 20}, L | T, "End of Period"},
    {"EndTimeField", Kind::LineEdit, {142, 133, 170, 20}, L | T, "", kPeriodTip},
    {"BevelButton14", Kind::Button, {324, 133, 24, 22}, L | T, "..."},
    {"StaticText31", Kind::Caption, {44, 163, 86, 20}, L | T, "Days"},
    {"BevelButton40", Kind::Button, {142, 163, 79, 22}, L | T, "Today"},
    {"BevelButton41", Kind::Button, {233, 163, 79, 22}, L | T, "Yesterday"},
    {"StaticText33", Kind::Caption, {44, 195, 86, 20}, L | T, "Week"},
    {"BevelButton44", Kind::Button, {142, 195, 79, 22}, L | T, "This"},
    {"BevelButton45", Kind::Button, {233, 194, 79, 22}, L | T, "Previous"},
    {"StaticText32", Kind::Caption, {44, 227, 86, 20}, L | T, "Months"},
    {"BevelButton42", Kind::Button, {142, 227, 79, 22}, L | T, "This"},
    {"BevelButton43", Kind::Button, {233, 227, 79, 22}, L | T, "Previous"},
};

// The preset buttons and their periods.
struct PresetButton {
  const char *name;
  void (wProjectWindow::*action)();
};
const PresetButton kPresetButtons[] = {
    {"BevelButton40", &wProjectWindow::BevelButton40_Action}, {"BevelButton41", &wProjectWindow::BevelButton41_Action},
    {"BevelButton44", &wProjectWindow::BevelButton44_Action}, {"BevelButton45", &wProjectWindow::BevelButton45_Action},
    {"BevelButton42", &wProjectWindow::BevelButton42_Action}, {"BevelButton43", &wProjectWindow::BevelButton43_Action},
};

// Each control is enabled exactly while its check box is ticked.
struct Binding {
  const char *source;
  const char *target;
};
const Binding kBindings[] = {
    {"RetrieveLogServInfoCheckBox", "LocServAccountField"},
    {"RetrieveLogServInfoCheckBox", "LovServMaximumField"},
    {"RestrictLocServCheckBox", "LocServRestrictPatternField"},
    {"CheckBox11", "StartTimeField"},
    {"CheckBox11", "BevelButton14"},
    {"CheckBox11", "EndTimeField"},
    {"CheckBox11", "BevelButton15"},
    {"RetrieveLogServInfoCheckBox", "RestrictLocServCheckBox"},
    {"CheckBox11", "BevelButton40"},
    {"CheckBox11", "BevelButton41"},
    {"CheckBox11", "BevelButton44"},
    {"CheckBox11", "BevelButton45"},
    {"CheckBox11", "BevelButton42"},
    {"CheckBox11", "BevelButton43"},
};

} // namespace

void wProjectWindow::SetupTimeTab(QWidget *page) {
  QXForm::CreateAll(page, *myFormLayout, kTimeControls);
  CheckBox11 = Child<QCheckBox>("CheckBox11");
  StartTimeField = Child<QLineEdit>("StartTimeField");
  EndTimeField = Child<QLineEdit>("EndTimeField");

  // Typing is held to digits and at most two "/", and each key is kept however long a part
  // grows, so a key past a part's width never leaves another date; whether the text names a real
  // day is told at Start. What the program writes is never refused.
  for (QLineEdit *field : {StartTimeField, EndTimeField}) {
    field->setValidator(new QXPeriodFieldValidator(field));
    TakeStandardKeys(field);
  }

  connect(CheckBox11, &QCheckBox::toggled, this, &wProjectWindow::CheckBox11_Action);
  connect(StartTimeField, &QLineEdit::textChanged, this, &wProjectWindow::StartTimeField_TextChange);
  connect(EndTimeField, &QLineEdit::textChanged, this, &wProjectWindow::EndTimeField_TextChange);
  connect(Child<QPushButton>("BevelButton15"), &QPushButton::clicked, this, &wProjectWindow::BevelButton15_Action);
  connect(Child<QPushButton>("BevelButton14"), &QPushButton::clicked, this, &wProjectWindow::BevelButton14_Action);
  for (const PresetButton &preset : kPresetButtons)
    connect(Child<QPushButton>(preset.name), &QPushButton::clicked, this, preset.action);
}

void wProjectWindow::SetupBindings() {
  for (const Binding &binding : kBindings) {
    auto *source = Child<QCheckBox>(binding.source);
    QWidget *target = Child<QWidget>(binding.target);
    // The target takes the box's state at once, so unticked boxes start with their controls off.
    target->setEnabled(source->isChecked());
    connect(source, &QCheckBox::toggled, target, &QWidget::setEnabled);
  }
}

void wProjectWindow::WriteTimeTab() {
  // An empty field clears its bound.
  myAnalyser->SetRestrictStartDate(StartTimeField->text());
  myAnalyser->SetRestrictEndDate(EndTimeField->text());
  myAnalyser->SetReportProperty(QXReportProperty::kPeriodPreset, QStringLiteral("-1"));
}

void wProjectWindow::LoadTimeTab() {
  // After a synchronisation the analyser holds the fields' texts. A period that differs came
  // from a project file: the fields show it, and the box is ticked to match, so the project's
  // next run and save keep the period it was saved with.
  const QString start = myAnalyser->GetReportProperty(QXReportProperty::kPeriodStart);
  const QString end = myAnalyser->GetReportProperty(QXReportProperty::kPeriodEnd);
  if (start == StartTimeField->text() && end == EndTimeField->text())
    return;
  if (!start.isEmpty() || !end.isEmpty())
    CheckBox11->setChecked(true);
  // A stored text that is no date stands as the file had it; Start tells it as a typed one.
  ProjectForm::SetTextIfChanged(StartTimeField, start);
  ProjectForm::SetTextIfChanged(EndTimeField, end);
}

bool wProjectWindow::CheckPeriodFields() {
  const struct {
    const QLineEdit *field;
    const char *side;
  } fields[] = {{StartTimeField, "start"}, {EndTimeField, "end"}};
  QStringList told;
  for (const auto &f : fields) {
    const QString fault = QXPeriodFieldValidator::Fault(f.field->text());
    if (!fault.isEmpty())
      told << QStringLiteral("The %1 of the period is not a valid date: %2.").arg(QLatin1String(f.side), fault);
  }
  if (told.isEmpty())
    return true;
  ShowMessage(told.join(QLatin1Char('\n')), "InvalidPeriodDateMessage");
  return false;
}

void wProjectWindow::CheckBox11_Action() {
  if (CheckBox11->isChecked())
    return;
  StartTimeField->setText(QString());
  EndTimeField->setText(QString());
  // Also when both fields were empty already: the analyser keeps no bound and no period text.
  UpdatedReportSettings();
}

void wProjectWindow::StartTimeField_TextChange() {
  UpdatedReportSettings();
}

void wProjectWindow::EndTimeField_TextChange() {
  UpdatedReportSettings();
}

void wProjectWindow::BevelButton15_Action() {
  CalendarWindow::Instance(this)->OpenCalenderAnHandoverResult(StartTimeField);
}

void wProjectWindow::BevelButton14_Action() {
  CalendarWindow::Instance(this)->OpenCalenderAnHandoverResult(EndTimeField);
}

void wProjectWindow::ApplyPeriodPreset(int kind) {
  const QXPeriodPreset::Range range = QXPeriodPreset::RangeFor(QXPeriodPreset::Kind(kind), QXCalendarMonth::Today());
  StartTimeField->setText(QXPeriodPreset::PeriodText(range.start));
  EndTimeField->setText(QXPeriodPreset::PeriodText(range.end));
  UpdatedReportSettings();
}

void wProjectWindow::BevelButton40_Action() {
  ApplyPeriodPreset(QXPeriodPreset::kToday);
}

void wProjectWindow::BevelButton41_Action() {
  ApplyPeriodPreset(QXPeriodPreset::kYesterday);
}

void wProjectWindow::BevelButton44_Action() {
  ApplyPeriodPreset(QXPeriodPreset::kThisWeek);
}

void wProjectWindow::BevelButton45_Action() {
  ApplyPeriodPreset(QXPeriodPreset::kPreviousWeek);
}

void wProjectWindow::BevelButton42_Action() {
  ApplyPeriodPreset(QXPeriodPreset::kThisMonth);
}

void wProjectWindow::BevelButton43_Action() {
  ApplyPeriodPreset(QXPeriodPreset::kPreviousMonth);
}
