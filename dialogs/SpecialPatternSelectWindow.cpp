#include "dialogs/SpecialPatternSelectWindow.h"

#include "app/shared/QXFormLayout.h"
#include "app/shared/QXPlainLabel.h"
#include "app/shared/QXSheet.h"
#include "app/shared/QXWindowLook.h"
#include "engine/QXWebAnalyser.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace {

QPointer<SpecialPatternSelectWindow> thePicker;

using Category = QXPredefinedPatterns::Category;

enum class Kind { Heading, CheckBox, Button };
struct Control {
  const char *name;
  Kind kind;
  const char *text;
  QRect place;
  /// The category of a check box.
  Category category = QXPredefinedPatterns::kCategoryCount;
};

constexpr int kHeadingEdges = QXFormLayout::kLeft | QXFormLayout::kTop;
constexpr int kCheckBoxEdges = QXFormLayout::kLeft | QXFormLayout::kTop | QXFormLayout::kRight;
constexpr int kButtonEdges = QXFormLayout::kRight | QXFormLayout::kBottom;

// From top to bottom.
const Control kForm[] = {
    {"StaticText1", Kind::Heading, "Search Engine Related", {20, 14, 406, 20}},
    {"GoogleVisitsCheckBox",
     Kind::CheckBox,
     "Search engine detail report",
     {54, 46, 405, 20},
     QXPredefinedPatterns::kSearchEngines},
    {"AdWordsCheckBox", Kind::CheckBox, "AdWord Campaigns", {55, 78, 405, 20}, QXPredefinedPatterns::kAdWords},
    {"StaticText2", Kind::Heading, "Other", {20, 110, 406, 20}},
    {"SumTotalsCheckBox", Kind::CheckBox, "Requested file types", {54, 142, 405, 20}, QXPredefinedPatterns::kFileTypes},
    {"StaticText3", Kind::Heading, "Visitors", {20, 174, 406, 20}},
    {"OSCheckBox", Kind::CheckBox, "Operating System", {51, 206, 405, 20}, QXPredefinedPatterns::kSystems},
    {"BrowserCheckBox", Kind::CheckBox, "Languages", {51, 238, 405, 20}, QXPredefinedPatterns::kLanguages},
    {"HitsPerDayCheckBox", Kind::CheckBox, "Hits per Day", {51, 270, 405, 20}, QXPredefinedPatterns::kHitsPerDay},
    {"PushButton3", Kind::Button, "Cancel", {101, 305, 81, 20}},
    {"PushButton2", Kind::Button, "Add All", {194, 305, 118, 20}},
    {"PushButton1", Kind::Button, "Add Selected", {324, 306, 136, 20}},
};

} // namespace

SpecialPatternSelectWindow *SpecialPatternSelectWindow::Instance(QWidget *window) {
  if (!thePicker)
    thePicker = new SpecialPatternSelectWindow(window);
  else
    QXSheet::MoveOnto(thePicker, window);
  return thePicker;
}

SpecialPatternSelectWindow *SpecialPatternSelectWindow::Existing() {
  return thePicker;
}

SpecialPatternSelectWindow::SpecialPatternSelectWindow(QWidget *window) : QDialog(window) {
  setObjectName(QStringLiteral("SpecialPatternSelectWindow"));
  setWindowTitle(QStringLiteral("Untitled"));
  setWindowModality(Qt::WindowModal);
  setMinimumSize(kWidth, 275);
  resize(kWidth, kHeight);
  QXWindowLook::SetDialogLook(this);
  // A closed picker is gone, and with it the analyser it held.
  connect(this, &QDialog::finished, this, [this] {
    // Gone at once: the next request builds a new picker, even before this one is deleted.
    if (thePicker == this)
      thePicker = nullptr;
    if (const std::function<void()> whenDone = std::exchange(myWhenDone, {}))
      whenDone();
    deleteLater();
  });
  CreateControls();
}

void SpecialPatternSelectWindow::CreateControls() {
  auto *layout = new QXFormLayout(this, QSize(kWidth, kHeight));
  for (const Control &c : kForm) {
    const QString text = QString::fromLatin1(c.text);
    QWidget *control = nullptr;
    int edges = kHeadingEdges;
    switch (c.kind) {
    case Kind::Heading: {
      auto *label = new QXPlainLabel(text, this);
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      control = label;
      break;
    }
    case Kind::CheckBox: {
      auto *box = new QCheckBox(text, this);
      myCheckBoxes[size_t(c.category)] = box;
      control = box;
      edges = kCheckBoxEdges;
      break;
    }
    case Kind::Button:
      control = new QPushButton(text, this);
      edges = kButtonEdges;
      break;
    }
    control->setObjectName(QString::fromLatin1(c.name));
    layout->Place(control, c.place, edges);
  }

  auto *addSelected = findChild<QPushButton *>(QStringLiteral("PushButton1"));
  auto *addAll = findChild<QPushButton *>(QStringLiteral("PushButton2"));
  auto *cancel = findChild<QPushButton *>(QStringLiteral("PushButton3"));
  // Return adds the selection wherever the focus is; Escape cancels (QDialog's reject).
  addSelected->setDefault(true);
  addAll->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(addSelected, &QPushButton::clicked, this, &SpecialPatternSelectWindow::PushButton1_Action);
  connect(addAll, &QPushButton::clicked, this, &SpecialPatternSelectWindow::PushButton2_Action);
  connect(cancel, &QPushButton::clicked, this, &SpecialPatternSelectWindow::PushButton3_Action);
}

void SpecialPatternSelectWindow::SetAnalyzer(std::shared_ptr<QXWebAnalyser> analyser) {
  myAnalyer = std::move(analyser);
}

void SpecialPatternSelectWindow::ShowModal(std::function<void()> whenDone) {
  myWhenDone = std::move(whenDone);
  open();
}

void SpecialPatternSelectWindow::HandleSelects() {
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
  for (QCheckBox *box : myCheckBoxes)
    box->setChecked(true);
  HandleSelects();
  Finish(QDialog::Accepted);
}

void SpecialPatternSelectWindow::PushButton3_Action() {
  Finish(QDialog::Rejected);
}

void SpecialPatternSelectWindow::Finish(int result) {
  myAnalyer.reset();
  done(result);
}
