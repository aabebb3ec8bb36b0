// The Special tab: the project's special patterns, added one by one in the pattern dialog or by
// category from the predefined patterns, and deleted by row. The list is rebuilt from the
// analyser after every change.
#include "project/wProjectWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "dialogs/SpecialPatternSelectWindow.h"
#include "dialogs/SpecialRequestWindow.h"
#include "engine/QXWebAnalyser.h"
#include "model/QXMatchPattern.h"
#include "project/ProjectForm.h"
#include "project/ProjectListBox.h"
#include "project/QXCenteredCheckDelegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace QXForm;

// The help label starts hidden, and Delete starts disabled; its later state is left to
// UpdateDeleteButton on each press and selection change.
const Control kSpecialControls[] = {
    ProjectForm::ListRow("SpecialListBox"),
    {"HelpSpecialListBox", Kind::HelpText, {61, 46, 851, 352}, L | T | R | B, "", nullptr, kHidden},
    {"BevelButton32", Kind::Button, {37, 470, 130, 22}, L | B, "Add"},
    {"BevelButton33", Kind::Button, {179, 470, 130, 22}, L | B, "Add Defaults"},
    {"BevelButton34", Kind::Button, {805, 470, 130, 22}, R | B, "Delete", nullptr, kDisabled},
};

// Columns: name, section, the three switches, pattern, result.
enum Column { kName, kSection, kRequests, kReferrers, kBrowsers, kPattern, kResult };
// Indexed by Column from kName through kBrowsers, five entries for the loop in SetupSpecialTab. A
// new fixed column needs a width here.
constexpr int kFixedWidths[] = {150, 100, 40, 40, 40};

const QStringList &HelpLines() {
  // Built once. The empty leading strings become blank lines above the message when the lines are
  // joined with newlines.
  static const QStringList lines = {
      QString(),
      QString(),
      QString(),
      QString(),
      QStringLiteral("No special reports will be created."),
      QString(),
      QStringLiteral("To add special reports, select standard patterns "),
      QStringLiteral("through 'Add Standard Pattern...' or define"),
      QStringLiteral("new ones using '+'."),
  };
  return lines;
}

Qt::CheckState Check(bool on) {
  // Maps a pattern's switch onto the check mark of its column.
  return on ? Qt::Checked : Qt::Unchecked;
}

} // namespace

void wProjectWindow::SetupSpecialTab(QWidget *page) {
  QXForm::CreateAll(page, *myFormLayout, kSpecialControls);
  // Looked up after CreateAll, since they exist only from then on.
  SpecialListBox = Child<ProjectListBox>("SpecialListBox");
  HelpSpecialListBox = Child<QLabel>("HelpSpecialListBox");
  BevelButton34 = Child<QPushButton>("BevelButton34");
  SpecialListBox->SetHelpText(HelpSpecialListBox);
  // Keeps the help label above the list in stacking order, as both share the list's area.
  HelpSpecialListBox->raise();

  SpecialListBox->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Section"), QStringLiteral("REQ"),
                                   QStringLiteral("REF"), QStringLiteral("BRO"), QStringLiteral("Pattern"),
                                   QStringLiteral("Result")});
  QHeaderView *header = SpecialListBox->header();
  // Without this only the last column would take the spare width; with both columns set to
  // Stretch, Pattern and Result share it equally.
  header->setStretchLastSection(false);
  for (int column = kName; column <= kBrowsers; ++column)
    SpecialListBox->setColumnWidth(column, kFixedWidths[column]);
  // The pattern and the result share what the fixed columns leave.
  header->setSectionResizeMode(kPattern, QHeaderView::Stretch);
  header->setSectionResizeMode(kResult, QHeaderView::Stretch);
  // Parented to the list, which therefore owns it; one delegate draws the centred boxes of all
  // three switch columns.
  auto *checks = new QXCenteredCheckDelegate(SpecialListBox);
  for (int column : {kRequests, kReferrers, kBrowsers}) {
    SpecialListBox->setItemDelegateForColumn(column, checks);
    SpecialListBox->headerItem()->setTextAlignment(column, Qt::AlignCenter);
  }

  connect(SpecialListBox, &QTreeWidget::itemPressed, this, &wProjectWindow::SpecialListBox_CellClick);
  connect(SpecialListBox, &QTreeWidget::itemSelectionChanged, this, &wProjectWindow::SpecialListBox_Change);
  connect(Child<QPushButton>("BevelButton32"), &QPushButton::clicked, this, &wProjectWindow::BevelButton32_Action);
  connect(Child<QPushButton>("BevelButton33"), &QPushButton::clicked, this, &wProjectWindow::BevelButton33_Action);
  connect(BevelButton34, &QPushButton::clicked, this, &wProjectWindow::BevelButton34_Action);
}

void wProjectWindow::UpdateSpecialPatternList() {
  // A reference, so the erase below changes the analyser's own list.
  auto &patterns = myAnalyser->GetSpecialPatternList();
  // Rows stand for the patterns at the same places, so an empty entry is dropped first.
  std::erase(patterns, nullptr);
  // Rows are rebuilt from scratch, so the row index equals the pattern's position in the list.
  SpecialListBox->clear();
  for (const auto &pattern : patterns) {
    QString name, section, expression, result;
    bool requests = false, referrers = false, browsers = false;
    pattern->GetValues(name, section, expression, result, requests, referrers, browsers);
    // The switch columns get empty text; their value is held in the check state set below.
    QTreeWidgetItem *row = SpecialListBox->AddRow({name, section, QString(), QString(), QString(), expression, result});
    // The boxes show the switches; a click changes the mark only, never the pattern.
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(kRequests, Check(requests));
    row->setCheckState(kReferrers, Check(referrers));
    row->setCheckState(kBrowsers, Check(browsers));
  }
  if (SpecialListBox->topLevelItemCount() == 0)
    HelpSpecialListBox->setText(HelpLines().join(QLatin1Char('\n')));
  SpecialListBox->UpdateHelpText();
  // The rebuild cleared the selection, so the Delete button is brought up to date.
  SpecialListBox_Change();
}

void wProjectWindow::DeleteSpecialPatternUsingIndex(ProjectListBox *list) {
  auto &patterns = myAnalyser->GetSpecialPatternList();
  // For example, selected rows 1 and 3 with five patterns: the walk erases 3, then 1. Going
  // upward, erasing 1 first would move the old row 4 into place 3 and delete that one instead.
  const QList<int> rows = list->SelectedRows();
  // From the highest row down, so the places of the rows still to go stay as they were.
  for (auto row = rows.crbegin(); row != rows.crend(); ++row)
    if (*row < int(patterns.size()))
      patterns.erase(patterns.begin() + *row);
  // Rebuilding makes the rows match the shortened list again.
  UpdateSpecialPatternList();
}

void wProjectWindow::SpecialListBox_CellClick() {
  UpdateDeleteButton(SpecialListBox, BevelButton34);
}

void wProjectWindow::SpecialListBox_Change() {
  UpdateDeleteButton(SpecialListBox, BevelButton34);
}

void wProjectWindow::BevelButton32_Action() {
  SpecialRequestWindow *dialog = SpecialRequestWindow::Instance(this);
  // The dialog answers later, so the callback checks through this guard that the window still
  // exists before touching it.
  const QPointer<wProjectWindow> window = this;
  dialog->ShowModal([window, dialog] {
    // If the user did not save, nothing is added, but the dialog is still closed below.
    if (window && dialog->GetUserSaved()) {
      QString name, section, pattern, result;
      bool requests = false, referrers = false, browsers = false;
      dialog->GetValues(name, section, pattern, result, requests, referrers, browsers);
      window->myAnalyser->AddSpecialPattern(name, section, pattern, result, requests, referrers, browsers);
      window->UpdateSpecialPatternList();
    }
    // Closed either way, so the next "Add" starts from an empty dialog.
    dialog->close();
  });
}

void wProjectWindow::BevelButton33_Action() {
  SpecialPatternSelectWindow *picker = SpecialPatternSelectWindow::Instance(this);
  // The picker is handed the analyser itself, so the list is rebuilt from it whatever the picker
  // did.
  picker->SetAnalyzer(myAnalyser);
  const QPointer<wProjectWindow> window = this;
  picker->ShowModal([window] {
    if (window)
      window->UpdateSpecialPatternList();
  });
}

void wProjectWindow::BevelButton34_Action() {
  // Deletes the rows selected at the moment of the click.
  DeleteSpecialPatternUsingIndex(SpecialListBox);
}
