/*
 * Shows a window-modal picker of pattern categories and appends the chosen categories' predefined
 * rows to an analyser. Call `SetAnalyzer`, then `ShowModal`; the buttons call `HandleSelects` and
 * `Finish`, and the `finished` signal runs the stored callback and schedules deletion. Check boxes
 * are stored by category, so the ticked array lines up with `QXPredefinedPatterns::Category`.
 */
#include "dialogs/SpecialPatternSelectWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXWindowLook.h"
#include "engine/QXWebAnalyser.h"

#include <QCheckBox>
#include <QPushButton>

#include <utility>

namespace {

using namespace QXForm;

// From top to bottom. Return adds the selection wherever the focus is; Escape cancels
// (QDialog's reject).
const Control kForm[] = {
    {"StaticText1", Kind::Label, {20, 14, 406, 20}, L | T, "Search Engine Related", nullptr, kBold},
    {"GoogleVisitsCheckBox", Kind::CheckBox, {54, 46, 405, 20}, L | T | R, "Search engine detail report"},
    {"AdWordsCheckBox", Kind::CheckBox, {55, 78, 405, 20}, L | T | R, "AdWord Campaigns"},
    {"StaticText2", Kind::Label, {20, 110, 406, 20}, L | T, "Other", nullptr, kBold},
    {"SumTotalsCheckBox", Kind::CheckBox, {54, 142, 405, 20}, L | T | R, "Requested file types"},
    {"StaticText3", Kind::Label, {20, 174, 406, 20}, L | T, "Visitors", nullptr, kBold},
    {"OSCheckBox", Kind::CheckBox, {51, 206, 405, 20}, L | T | R, "Operating System"},
    {"BrowserCheckBox", Kind::CheckBox, {51, 238, 405, 20}, L | T | R, "Languages"},
    {"HitsPerDayCheckBox", Kind::CheckBox, {51, 270, 405, 20}, L | T | R, "Hits per Day"},
    {"PushButton3", Kind::Button, {101, 305, 81, 20}, R | B, "Cancel"},
    {"PushButton2", Kind::Button, {194, 305, 118, 20}, R | B, "Add All"},
    {"PushButton1", Kind::Button, {324, 306, 136, 20}, R | B, "Add Selected", nullptr, kDefault},
};

// The check box of each category.
struct CategoryBox {
  QXPredefinedPatterns::Category category;
  const char *name;
};
// Listed in screen order; the category, not the position, decides each box's slot in
// `myCheckBoxes`.
const CategoryBox kCategoryBoxes[] = {
    {QXPredefinedPatterns::kSearchEngines, "GoogleVisitsCheckBox"},
    {QXPredefinedPatterns::kAdWords, "AdWordsCheckBox"},
    {QXPredefinedPatterns::kFileTypes, "SumTotalsCheckBox"},
    {QXPredefinedPatterns::kSystems, "OSCheckBox"},
    {QXPredefinedPatterns::kLanguages, "BrowserCheckBox"},
    {QXPredefinedPatterns::kHitsPerDay, "HitsPerDayCheckBox"},
};

} // namespace

SpecialPatternSelectWindow::SpecialPatternSelectWindow(QWidget *window) : QDialog(window) {
  setObjectName(QStringLiteral("SpecialPatternSelectWindow"));
  setWindowTitle(QStringLiteral("Untitled"));
  setWindowModality(Qt::WindowModal);
  // The height may shrink to 275 pixels; the width keeps its full value.
  setMinimumSize(kWidth, 275);
  resize(kWidth, kHeight);
  QXWindowLook::SetDialogLook(this);
  // A closed picker is gone, and with it the analyser it held.
  connect(this, &QDialog::finished, this, [this] {
    // Gone at once: the next request builds a new picker, even before this one is deleted.
    Forget(this);
    // The callback is moved out before it runs, so a second `finished` cannot call it again.
    if (const std::function<void()> whenDone = std::exchange(myWhenDone, {}))
      whenDone();
    deleteLater();
  });
  CreateControls();
}

void SpecialPatternSelectWindow::CreateControls() {
  QXForm::CreateAll(this, QSize(kWidth, kHeight), kForm);
  for (const CategoryBox &box : kCategoryBoxes)
    myCheckBoxes[size_t(box.category)] = QXForm::Child<QCheckBox>(this, box.name);
  connect(QXForm::Child<QPushButton>(this, "PushButton1"), &QPushButton::clicked, this,
          &SpecialPatternSelectWindow::PushButton1_Action);
  connect(QXForm::Child<QPushButton>(this, "PushButton2"), &QPushButton::clicked, this,
          &SpecialPatternSelectWindow::PushButton2_Action);
  connect(QXForm::Child<QPushButton>(this, "PushButton3"), &QPushButton::clicked, this,
          &SpecialPatternSelectWindow::PushButton3_Action);
}

void SpecialPatternSelectWindow::SetAnalyzer(std::shared_ptr<QXWebAnalyser> analyser) {
  myAnalyer = std::move(analyser);
}

void SpecialPatternSelectWindow::ShowModal(std::function<void()> whenDone) {
  myWhenDone = std::move(whenDone);
  // `open` returns at once; the caller learns the outcome only through `whenDone`.
  open();
}

void SpecialPatternSelectWindow::HandleSelects() {
  // Nothing is added once the analyser has been released by `Finish` or was never set.
  if (!myAnalyer)
    return;
  bool ticked[QXPredefinedPatterns::kCategoryCount];
  for (size_t c = 0; c < myCheckBoxes.size(); ++c)
    ticked[c] = myCheckBoxes[c]->isChecked();
  QXPredefinedPatterns::AddToAnalyser(*myAnalyer, ticked);
}

void SpecialPatternSelectWindow::PushButton1_Action() {
  HandleSelects();
  Finish(QDialog::Accepted);
}

void SpecialPatternSelectWindow::PushButton2_Action() {
  // Ticks every box before adding, so the boxes show what was added and all six categories go in.
  for (QCheckBox *box : myCheckBoxes)
    box->setChecked(true);
  HandleSelects();
  Finish(QDialog::Accepted);
}

void SpecialPatternSelectWindow::PushButton3_Action() {
  // Adds nothing; Escape reaches the same end through QDialog's reject, which also emits
  // `finished`.
  Finish(QDialog::Rejected);
}

void SpecialPatternSelectWindow::Finish(int result) {
  // Released before `done`, so by the time `finished` runs the callback the picker no longer holds
  // the analyser.
  myAnalyer.reset();
  done(result);
}
