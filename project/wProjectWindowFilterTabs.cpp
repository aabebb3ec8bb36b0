// The Servers, Referrers and URLs tabs: the three filter lists of the project. Each action goes
// to the analyser at once; the list box is then rebuilt from the analyser's list.
#include "project/wProjectWindow.h"

#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "engine/QXWebAnalyser.h"
#include "project/ProjectForm.h"
#include "project/ProjectListBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace QXForm;

// Each name here must match the list, help, Add and Delete names in the Servers row of
// kFilterSetups, since SetupFilterTab looks the controls up by name; the Delete button starts
// disabled until UpdateDeleteButton sees a selection.
const Control kServersControls[] = {
    ProjectForm::ListRow("IncludeServerListBox"),
    {"HelpIncludeServerList", Kind::HelpText, {72, 52, 841, 365}, L | T | R, "", nullptr, kHidden},
    {"BevelButton21", Kind::Button, {37, 470, 130, 22}, L | B, "Add"},
    {"BevelButton36", Kind::Button, {805, 470, 130, 22}, R | B, "Delete", nullptr, kDisabled},
};

// Same layout as the Servers tab, with the Referrers tab's names, which its row in kFilterSetups
// repeats for the lookup by name.
const Control kReferrersControls[] = {
    ProjectForm::ListRow("ExReferersListBox"),
    {"HelpExReferrerPatternListBox", Kind::HelpText, {98, 46, 798, 391}, L | T | R | B, "", nullptr, kHidden},
    {"BevelButton37", Kind::Button, {37, 470, 130, 22}, L | B, "Add"},
    {"BevelButton38", Kind::Button, {805, 470, 130, 22}, R | B, "Delete", nullptr, kDisabled},
};

// The URLs tab has a fourth button, "Add Defaults", which is not part of FilterSetup and is
// connected by name in SetupFilterTab.
const Control kURLsControls[] = {
    ProjectForm::ListRow("ExURLPatternListBox"),
    {"HelpExURLPatternListBox", Kind::HelpText, {61, 51, 851, 377}, L | T | R | B, "", nullptr, kHidden},
    {"BevelButton20", Kind::Button, {37, 470, 130, 22}, L | B, "Add"},
    {"BevelButton30", Kind::Button, {179, 470, 130, 22}, L | B, "Add Defaults"},
    {"BevelButton31", Kind::Button, {805, 470, 130, 22}, R | B, "Delete", nullptr, kDisabled},
};

// Descriptions of URL patterns; the keys are compared with the pattern as stored.
struct Description {
  // Several spellings can share one text; each is compared case-sensitively with the whole stored
  // pattern.
  std::initializer_list<const char *> keys;
  const char *text;
};
// DescribeURLPattern scans the rows in order and returns the text of the first row with an equal
// key.
const Description kDescriptions[] = {
    {{".pdf"}, "Portable Document"},
    // ".GIF" as older projects hold it, ".gif" as the defaults store it.
    {{".GIF", ".gif"}, "GIF images"},
    {{".jpg", ".jpeg"}, "JPEG images"},
    {{".png"}, "PNG images"},
    {{".sit"}, "StuffIt archives"},
    {{".zip"}, "ZIP archives"},
    {{".dmg"}, "OS X disk images"},
    {{".cab"}, "Windows Cabinets"},
    {{".jar"}, "JAVA archives"},
    {{".txt"}, "Generic texts"},
    {{".ico"}, "ICON files"},
    {{".mp3", ".wav"}, "Music files"},
    {{".avi", ".mov", ".wmf"}, "Multimedia files"},
    {{".doc"}, "Microsoft Word"},
    {{".xls"}, "Microsoft Excel"},
    {{".htm", ".html"}, "HTML files"},
    {{".php", "php3", ".php4", ".php5"}, "PHP scripts"},
    {{".shtml"}, "Server-Side HTML"},
    {{".py"}, "Python scripts"},
    {{".xml"}, "XML documents"},
    {{".swf"}, "Flash files"},
    {{".css"}, "CSS files"},
    {{".js"}, "JavaScript"},
};

// Which row AddFilterEntry opens for editing after adding a placeholder: no row, the last row, or
// the lowest row whose first column reads the placeholder.
enum class Editor { None, LastRow, LastPlaceholder };

// The text a new entry holds until the user edits it; AddFilterEntry appends it and searches for
// it again in the rebuilt list.
const QString kPlaceholder = QStringLiteral("-");

// One filter tab: its controls and what its list does.
struct FilterSetup {
  // Matched by SetupOf and Filter; each tab id occurs in one row of kFilterSetups.
  int tab;
  std::span<const Control> controls;
  // Object names of the list box, help label, Add button and Delete button; each must name a
  // control in controls.
  const char *list, *help, *add, *remove;
  // Header labels; more than one also gives the first column a fixed width and stretches the last.
  std::initializer_list<const char *> heads;
  /// The help text over the empty list, by lines.
  std::initializer_list<const char *> helpLines;
  // Returns the analyser's list that UpdateFilterList rebuilds the list box from.
  QStringList &(QXWebAnalyser::*entries)();
  void (QXWebAnalyser::*append)(const QString &);
  // Called with the entry as stored (the row's tag) and the edited text.
  void (QXWebAnalyser::*change)(const QString &, const QString &);
  // Called with the stored text of each row being deleted.
  void (QXWebAnalyser::*erase)(const QString &);
  /// Shown lower-cased with a description column.
  bool isURLList;
  Editor editor;
  // The four slots below are connected to the list and buttons by SetupFilterTab.
  void (wProjectWindow::*cellAction)(int, int);
  void (wProjectWindow::*selectionChange)();
  void (wProjectWindow::*addAction)();
  void (wProjectWindow::*deleteAction)();
};

// One row per filter tab; the Servers row uses Editor::None, so adding a server opens no editor,
// while the other two open the new row.
const FilterSetup kFilterSetups[] = {
    {wProjectWindow::kServersTab,
     kServersControls,
     "IncludeServerListBox",
     "HelpIncludeServerList",
     "BevelButton21",
     "BevelButton36",
     {"Names of servers to get analyszed [e.g. www.example.com]"},
     {"", "", "", "", "All hits of all servers will be analyzed.", "",
      "To evaluate only certain servers, add their names.", "Use qualified servernames like e.g.: www.example.com", " ",
      "Add servers only, if your logfile includes server names too."},
     &QXWebAnalyser::GetIncludeServers,
     &QXWebAnalyser::AddIncludeServer,
     &QXWebAnalyser::ChangeInludedServer,
     &QXWebAnalyser::DeleteIncludeServer,
     false,
     Editor::None,
     &wProjectWindow::IncludeServerListBox_CellAction,
     &wProjectWindow::IncludeServerListBox_Change,
     &wProjectWindow::BevelButton21_Action,
     &wProjectWindow::BevelButton36_Action},
    {wProjectWindow::kReferrersTab,
     kReferrersControls,
     "ExReferersListBox",
     "HelpExReferrerPatternListBox",
     "BevelButton37",
     "BevelButton38",
     {"Patterns of referrers to get exluded [e.g. www.example.org]"},
     {"", "", "", "", "All referrers will be analyzed.", "", "To skip certain referrers, ",
      "add patterns like e.g. 'www.google.com'"},
     &QXWebAnalyser::GetExReferers,
     &QXWebAnalyser::AddExReferer,
     &QXWebAnalyser::ChangeExReferrerPattern,
     &QXWebAnalyser::DeleteExRefererUsingName,
     false,
     Editor::LastRow,
     &wProjectWindow::ExReferersListBox_CellAction,
     &wProjectWindow::ExReferersListBox_Change,
     &wProjectWindow::BevelButton37_Action,
     &wProjectWindow::BevelButton38_Action},
    {wProjectWindow::kURLsTab,
     kURLsControls,
     "ExURLPatternListBox",
     "HelpExURLPatternListBox",
     "BevelButton20",
     "BevelButton31",
     {"Patterns of URLs to get excluded", "Description"},
     {"", "", "", "", "All URLs will be analyzed.", "", "To skip certain URLs, add patterns.",
      "E.g. '.gif' skips als GIF-related URLs."},
     &QXWebAnalyser::GetExURLPattern,
     &QXWebAnalyser::AddExRULPattern,
     &QXWebAnalyser::ChangeExURLPattern,
     &QXWebAnalyser::DeleteExURLPattern,
     true,
     Editor::LastPlaceholder,
     &wProjectWindow::ExURLPatternListBox_CellAction,
     &wProjectWindow::ExURLPatternListBox_Change,
     &wProjectWindow::BevelButton20_Action,
     &wProjectWindow::BevelButton31_Action},
};

// Converts Latin-1 literals, used both for header labels and for help lines that SetupFilterTab
// joins with newlines.
QStringList Texts(std::initializer_list<const char *> lines) {
  QStringList texts;
  for (const char *line : lines)
    texts << QString::fromLatin1(line);
  return texts;
}

// Linear search; the precondition is that tab is one of the three ids listed in kFilterSetups.
const FilterSetup &SetupOf(int tab) {
  for (const FilterSetup &setup : kFilterSetups)
    if (setup.tab == tab)
      return setup;
  Q_UNREACHABLE();
}

} // namespace

void wProjectWindow::SetupServersTab(QWidget *page) {
  SetupFilterTab(page, kServersTab);
}

void wProjectWindow::SetupReferrersTab(QWidget *page) {
  SetupFilterTab(page, kReferrersTab);
}

void wProjectWindow::SetupURLsTab(QWidget *page) {
  SetupFilterTab(page, kURLsTab);
}

// The controls must exist before the Child lookups; the FilterList stored here keeps the list,
// help label, Delete button and joined help text for every later rebuild.
void wProjectWindow::SetupFilterTab(QWidget *page, int tab) {
  const FilterSetup &setup = SetupOf(tab);
  QXForm::CreateAll(page, *myFormLayout, setup.controls);
  const FilterList &filter = myFilters.emplace_back(
      FilterList{tab, Child<ProjectListBox>(setup.list), Child<QLabel>(setup.help), Child<QPushButton>(setup.remove),
                 Texts(setup.helpLines).join(QLatin1Char('\n'))});
  // The help label is raised so it stacks above the list box it overlays.
  filter.list->SetHelpText(filter.help);
  filter.help->raise();
  const QStringList heads = Texts(setup.heads);
  filter.list->setHeaderLabels(heads);
  // Only the URLs tab has two heads: the pattern column gets 450 pixels and the description column
  // takes the rest.
  if (heads.size() > 1) {
    filter.list->setColumnWidth(0, 450);
    filter.list->header()->setStretchLastSection(true);
  }
  // An edited cell reaches ChangeFilterEntry through the tab's cellAction slot.
  connect(filter.list, &ProjectListBox::cellEdited, this, setup.cellAction);
  // Both a selection change and a press refresh the Delete button's enabled state.
  connect(filter.list, &QTreeWidget::itemSelectionChanged, this, setup.selectionChange);
  connect(filter.list, &QTreeWidget::itemPressed, this, setup.selectionChange);
  connect(Child<QPushButton>(setup.add), &QPushButton::clicked, this, setup.addAction);
  connect(filter.deleteButton, &QPushButton::clicked, this, setup.deleteAction);
  if (tab == kURLsTab)
    connect(Child<QPushButton>("BevelButton30"), &QPushButton::clicked, this, &wProjectWindow::BevelButton30_Action);
  // The named members are what the _Change slots and WriteReferrersTab use.
  if (tab == kServersTab)
    IncludeServerListBox = filter.list;
  else if (tab == kReferrersTab)
    ExReferersListBox = filter.list;
  else
    ExURLPatternListBox = filter.list;
}

// Linear search over myFilters; SetupFilterTab must have run for tab first.
const wProjectWindow::FilterList &wProjectWindow::Filter(int tab) const {
  for (const FilterList &filter : myFilters)
    if (filter.tab == tab)
      return filter;
  Q_UNREACHABLE();
}

// Example: ".jpeg" gives "JPEG images", but ".JPG" gives "General pattern", because the comparison
// is case-sensitive and UpdateFilterList passes the stored, not the lower-cased, entry.
QString wProjectWindow::DescribeURLPattern(const QString &pattern) {
  for (const Description &row : kDescriptions)
    for (const char *key : row.keys)
      if (pattern == QLatin1String(key))
        return QString::fromLatin1(row.text);
  return QStringLiteral("General pattern");
}

// Rebuilds the whole list box from the analyser, so every action on a filter tab ends with the
// analyser as the source of what is shown.
void wProjectWindow::UpdateFilterList(const FilterList &filter) {
  const FilterSetup &setup = SetupOf(filter.tab);
  filter.list->clear();
  for (const QString &entry : ((*myAnalyser).*setup.entries)()) {
    // The tag is the entry as stored: edits and deletions find it whatever the list shows.
    if (setup.isURLList)
      filter.list->AddRow({entry.toLower(), DescribeURLPattern(entry)}, entry, /*editable=*/true);
    else
      filter.list->AddRow({entry}, entry, /*editable=*/true);
  }
  // The help label's text is only reset when the rebuilt list has no rows.
  if (filter.list->topLevelItemCount() == 0)
    filter.help->setText(filter.helpText);
  filter.list->UpdateHelpText();
  // The rebuild replaced all items, so the Delete button is re-evaluated against the new
  // selection.
  UpdateDeleteButton(filter.list, filter.deleteButton);
}

// The placeholder goes to the analyser first; the list is rebuilt before the editor opens, so the
// row opened is one the rebuild produced.
void wProjectWindow::AddFilterEntry(const FilterList &filter) {
  ((*myAnalyser).*SetupOf(filter.tab).append)(kPlaceholder);
  UpdateFilterList(filter);
  ProjectListBox *list = filter.list;
  switch (SetupOf(filter.tab).editor) {
  case Editor::None:
    break;
  case Editor::LastRow:
    list->EditCell(list->topLevelItemCount() - 1);
    break;
  // Searching upward takes the lowest "-" row; if no row reads "-", no editor opens.
  case Editor::LastPlaceholder:
    // The new entry is the last row reading "-".
    for (int row = list->topLevelItemCount() - 1; row >= 0; --row)
      if (list->topLevelItem(row)->text(0) == kPlaceholder) {
        list->EditCell(row);
        break;
      }
    break;
  }
}

// A row outside the list gives no item and changes nothing.
void wProjectWindow::ChangeFilterEntry(const FilterList &filter, int row) {
  const QTreeWidgetItem *item = filter.list->topLevelItem(row);
  if (!item)
    return;
  const QString stored = item->data(0, ProjectListBox::kTagRole).toString();
  ((*myAnalyser).*SetupOf(filter.tab).change)(stored, item->text(0));
  // The editor is still committing: the list is rebuilt once it has closed.
  const int tab = filter.tab;
  // The lambda captures the tab id, not the FilterList, and looks the filter up again when the
  // timer fires.
  QTimer::singleShot(0, this, [this, tab] { UpdateFilterList(Filter(tab)); });
}

// With all set every row is deleted, otherwise only the selected ones; each row is erased by its
// tag, and the list is not rebuilt until after the loop, so the row numbers stay valid while
// RowTag reads them.
void wProjectWindow::DeleteFilterEntries(const FilterList &filter, bool all) {
  QList<int> rows;
  if (all) {
    for (int row = 0; row < filter.list->topLevelItemCount(); ++row)
      rows << row;
  } else {
    rows = filter.list->SelectedRows();
  }
  for (auto row = rows.crbegin(); row != rows.crend(); ++row)
    ((*myAnalyser).*SetupOf(filter.tab).erase)(filter.list->RowTag(*row).toString());
  UpdateFilterList(filter);
}

// Enabled exactly when the list has at least one selected item.
void wProjectWindow::UpdateDeleteButton(ProjectListBox *list, QPushButton *button) {
  button->setEnabled(!list->selectedItems().isEmpty());
}

void wProjectWindow::WriteReferrersTab() {
  // The patterns as the list shows them, lower-cased.
  QStringList patterns;
  for (int row = 0; row < ExReferersListBox->topLevelItemCount(); ++row)
    patterns << ExReferersListBox->topLevelItem(row)->text(0).toLower();
  myAnalyser->SetNewExReferrers(patterns);
}

void wProjectWindow::UpdateIncludeServerList() {
  UpdateFilterList(Filter(kServersTab));
}

void wProjectWindow::UpdateExRefererList() {
  UpdateFilterList(Filter(kReferrersTab));
}

void wProjectWindow::UpdateExURLPatternList() {
  UpdateFilterList(Filter(kURLsTab));
}

// These three delete only the selected rows of their tab.
void wProjectWindow::DeleteIncludeServerList() {
  DeleteFilterEntries(Filter(kServersTab), /*all=*/false);
}

void wProjectWindow::DeleteExReferrersList() {
  DeleteFilterEntries(Filter(kReferrersTab), /*all=*/false);
}

void wProjectWindow::DeleteExURLPatternList() {
  DeleteFilterEntries(Filter(kURLsTab), /*all=*/false);
}

// These three delete every row of their tab.
void wProjectWindow::DeleteAllIncludeServerList() {
  DeleteFilterEntries(Filter(kServersTab), /*all=*/true);
}

void wProjectWindow::DeleteAllExReferrersList() {
  DeleteFilterEntries(Filter(kReferrersTab), /*all=*/true);
}

void wProjectWindow::DeleteAllExURLPatternList() {
  DeleteFilterEntries(Filter(kURLsTab), /*all=*/true);
}

// The analyser adds its default patterns; the list is then rebuilt to show them.
void wProjectWindow::AddExURLPatternDefaults() {
  myAnalyser->AddDefaultExURLPattern();
  UpdateExURLPatternList();
}

// The column is ignored: only the first column is sent to the analyser.
void wProjectWindow::IncludeServerListBox_CellAction(int row, int) {
  ChangeFilterEntry(Filter(kServersTab), row);
}

void wProjectWindow::ExReferersListBox_CellAction(int row, int) {
  ChangeFilterEntry(Filter(kReferrersTab), row);
}

void wProjectWindow::ExURLPatternListBox_CellAction(int row, int) {
  ChangeFilterEntry(Filter(kURLsTab), row);
}

// The three _Change slots refresh their tab's Delete button.
void wProjectWindow::IncludeServerListBox_Change() {
  UpdateDeleteButton(IncludeServerListBox, Filter(kServersTab).deleteButton);
}

void wProjectWindow::ExReferersListBox_Change() {
  UpdateDeleteButton(ExReferersListBox, Filter(kReferrersTab).deleteButton);
}

void wProjectWindow::ExURLPatternListBox_Change() {
  UpdateDeleteButton(ExURLPatternListBox, Filter(kURLsTab).deleteButton);
}

// BevelButton21 is the Servers tab's Add button, as named in kFilterSetups.
void wProjectWindow::BevelButton21_Action() {
  AddFilterEntry(Filter(kServersTab));
}

void wProjectWindow::BevelButton36_Action() {
  DeleteIncludeServerList();
}

void wProjectWindow::BevelButton37_Action() {
  AddFilterEntry(Filter(kReferrersTab));
}

// BevelButton38 is the Referrers tab's Delete button.
void wProjectWindow::BevelButton38_Action() {
  DeleteExReferrersList();
}

void wProjectWindow::BevelButton20_Action() {
  AddFilterEntry(Filter(kURLsTab));
}

// BevelButton30 is the URLs tab's "Add Defaults" button.
void wProjectWindow::BevelButton30_Action() {
  AddExURLPatternDefaults();
}

void wProjectWindow::BevelButton31_Action() {
  DeleteExURLPatternList();
}
