// The Logfiles tab: the project's log files, added by dialog, folder, drop or from a remote
// resource, and removed again.
#include "project/wProjectWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXFileChooser.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXForm.h"
#include "app/shared/QXFormLayout.h"
#include "app/shared/QXPreferenceStore.h"
#include "app/shared/QXToolsFormat.h"
#include "engine/AnalysisRunner.h"
#include "engine/QXWebAnalyser.h"
#include "platform/FolderListing.h"
#include "project/ProjectForm.h"
#include "project/ProjectListBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <optional>

namespace {

using namespace QXForm;

// The list accepts file drops (enabled in SetupLogFilesTab); the Delete button starts disabled
// until UpdateDeleteButton sees a selection.
const Control kLogFilesControls[] = {
    ProjectForm::ListRow(
        "LogFilesListBox",
        "List of log-files\n\nDrag and drop enabled: Drag log-files from Finder and drop them on this list."),
    {"HelpLogFileList",
     Kind::HelpText,
     {71, 46, 843, 344},
     L | T | R,
     "\n\n\n\n\nDrop log-files or folders of log-files on this box or \nadd items using the buttons below.\n\nMost "
     "likely logfiles have an file-extemsion like '.log' or '.log.gz'. \nSo called rotated logfiles are likely to "
     "have file-extensions like '.log.42' or '.log.42.gz'."},
    {"BevelButton1", Kind::Button, {37, 470, 130, 22}, L | B, "Add File..."},
    {"BevelButton16", Kind::Button, {179, 470, 130, 22}, L | B, "Add Folder..."},
    {"BevelButton19", Kind::Button, {321, 470, 130, 22}, L | B, "Add using FTP..."},
    {"BevelButton18", Kind::Button, {805, 470, 130, 22}, R | B, "Delete", nullptr, kDisabled},
};

// Preference key for the folder last used in the file dialog, stored as a base64 file reference by
// AddLogfileFromDialog.
const QString kLastLogLocation = QStringLiteral("lastLogOpenLocation");

// Null when there are no app services; callers then neither read nor write the remembered folder.
QXPreferenceStore *GlobalPreferences() {
  QXAppServices *services = QXAppServices::Get();
  return services ? services->GetGlobalPreferences() : nullptr;
}

// Case-insensitive suffix test: "access.log.GZ" is true, and any name shorter than three
// characters is false.
bool IsGzipName(const QString &name) {
  return name.size() >= 3 && name.right(3).compare(QLatin1String(".gz"), Qt::CaseInsensitive) == 0;
}

// The direct items of a folder by name, hidden ones included.
QFileInfoList FolderItems(const QString &folder) {
  // Only one level deep, sorted by name, without "." and "..".
  return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A link stands for its target; a link whose target is gone resolves to nothing.
std::optional<QString> Resolved(const QFileInfo &item) {
  // A plain item gives its absolute path; a link gives its canonical target, and an empty
  // canonical path means the target is gone.
  if (!item.isSymLink())
    return item.absoluteFilePath();
  const QString target = item.canonicalFilePath();
  if (target.isEmpty())
    return std::nullopt;
  return target;
}

} // namespace

// Three columns: name at 300 pixels, size at 120, and the modification date stretching to the
// edge.
void wProjectWindow::SetupLogFilesTab(QWidget *page) {
  QXForm::CreateAll(page, *myFormLayout, kLogFilesControls);
  LogFilesListBox = Child<ProjectListBox>("LogFilesListBox");
  BevelButton18 = Child<QPushButton>("BevelButton18");
  LogFilesListBox->SetHelpText(Child<QLabel>("HelpLogFileList"));
  LogFilesListBox->HelpText()->raise();
  LogFilesListBox->setHeaderLabels(
      {QStringLiteral("Log-file name"), QStringLiteral("Size"), QStringLiteral("Last modified")});
  LogFilesListBox->setColumnWidth(0, 300);
  LogFilesListBox->setColumnWidth(1, 120);
  LogFilesListBox->header()->setStretchLastSection(true);
  LogFilesListBox->SetAcceptsFileDrops(true);

  // Dropped files and folders go to AddDroppedItems.
  connect(LogFilesListBox, &ProjectListBox::filesDropped, this, &wProjectWindow::AddDroppedItems);
  connect(LogFilesListBox, &QTreeWidget::itemSelectionChanged, this, &wProjectWindow::LogFilesListBox_Change);
  connect(LogFilesListBox, &QTreeWidget::itemPressed, this, &wProjectWindow::LogFilesListBox_Change);
  connect(Child<QPushButton>("BevelButton1"), &QPushButton::clicked, this, &wProjectWindow::BevelButton1_Action);
  connect(Child<QPushButton>("BevelButton16"), &QPushButton::clicked, this, &wProjectWindow::BevelButton16_Action);
  connect(Child<QPushButton>("BevelButton19"), &QPushButton::clicked, this, &wProjectWindow::BevelButton19_Action);
  connect(BevelButton18, &QPushButton::clicked, this, &wProjectWindow::BevelButton18_Action);
}

void wProjectWindow::BevelButton1_Action() {
  AddNewLogfile();
}

void wProjectWindow::BevelButton16_Action() {
  AddNewLogfilesFromFolder();
}

void wProjectWindow::BevelButton19_Action() {
  // BevelButton19 is the "Add using FTP..." button.
  showIDiskChooserWindow();
}

void wProjectWindow::BevelButton18_Action() {
  DeleteLogfileUsingIndex();
}

void wProjectWindow::LogFilesListBox_Change() {
  UpdateDeleteButton(LogFilesListBox, BevelButton18);
}

// The dialog starts in the remembered folder only if that folder still resolves and is a readable
// directory; otherwise no folder is passed.
void wProjectWindow::AddNewLogfile() {
  QString folder;
  if (QXPreferenceStore *prefs = GlobalPreferences())
    if (QXFileRefRef last = QXFileRef::ResolveBase64(prefs->GetProperty(kLastLogLocation).ToText())) {
      const QFileInfo info(last->Path());
      if (info.isDir() && info.isReadable())
        folder = last->Path();
    }
  AddLogfileFromDialog(QStringLiteral("Select Logfile"), folder, /*rememberFolder=*/true,
                       QStringLiteral("PlovarMac can't analyze OS X package files, since packages are folders."));
}

// Uses a fixed system folder and does not remember it; an unreadable or missing folder ends with a
// message and no dialog.
void wProjectWindow::AddSpecialNewLogfile() {
  const QString folder = QStringLiteral("/var/log/httpd/");
  const QFileInfo info(folder);
  if (!info.isDir() || !info.isReadable()) {
    ShowMessage(QStringLiteral("Failed to open '/var/log/httpd' folder.\n\nMost likely, you don't have enough right to "
                               "open the system log folder."),
                "SystemLogFolderMessage");
    return;
  }
  AddLogfileFromDialog(QStringLiteral("Select local OS X web-werver log"), folder, /*rememberFolder=*/false,
                       QStringLiteral("PlovarMac can't analyze OS X package files, since packages are directories."));
}

// An empty path means the dialog was cancelled; a directory or an unreadable file is reported with
// a message and nothing is added.
void wProjectWindow::AddLogfileFromDialog(const QString &title, const QString &folder, bool rememberFolder,
                                          const QString &packageReason) {
  const QString path = QXFileChooser::Get().OpenFile(this, title, QStringLiteral("All Files (*)"), folder);
  if (path.isEmpty())
    return;
  const QFileInfo info(path);
  if (info.isDir() || !info.isReadable()) {
    ShowMessage(QStringLiteral("The item named '") + info.fileName() + QStringLiteral("' will be skipped.\n\n") +
                    (info.isDir() ? packageReason : QStringLiteral("PlovarMac can't analyze non-readable files.")),
                "SkippedLogfileMessage");
    return;
  }
  AddRealLogfile(QXFileRef::Create(path));
  // The remembered location is the chosen file's parent folder, not the file.
  if (QXPreferenceStore *prefs = GlobalPreferences(); prefs && rememberFolder)
    prefs->SetProperty(kLastLogLocation, QXFileRef::Create(info.absolutePath())->SavedDataBase64());
}

// Adds every readable non-directory item directly in the chosen folder, following links; a
// cancelled dialog passes an empty list to AddRealLogfiles.
void wProjectWindow::AddNewLogfilesFromFolder() {
  std::vector<QXFileRefRef> files;
  const QString folder = QXFileChooser::Get().ChooseFolder(this, QString(), QString());
  if (!folder.isEmpty()) {
    const QString more = QStringLiteral(" Furthermore, sub-folders of the selected folder will be skipped.");
    bool told = false;
    for (const QFileInfo &item : FolderItems(folder)) {
      const std::optional<QString> target = Resolved(item);
      const QFileInfo info(target.value_or(QString()));
      if (target && info.isReadable() && !info.isDir()) {
        files.push_back(QXFileRef::Create(*target));
        continue;
      }
      // Only the first skipped item is reported; the rest are skipped silently.
      if (told)
        continue;
      told = true;
      // A broken link has no target, so its message names no item.
      ShowSkippedItems(target ? std::optional<QString>(item.fileName()) : std::nullopt, more);
    }
    // Items whose names no path can hold are missing from the listing: they come after it.
    const QStringList undecodable = told ? QStringList() : FolderListing::UndecodableNames(folder);
    if (!undecodable.isEmpty())
      ShowSkippedItems(undecodable.constFirst(), more);
  }
  AddRealLogfiles(files);
}

// The message names the first skipped item when one is given, and appends more unchanged.
void wProjectWindow::ShowSkippedItems(const std::optional<QString> &firstName, const QString &more) {
  const QString first = firstName ? QStringLiteral("Some items will be skipped. The first item is named '") +
                                        *firstName + QStringLiteral("'.")
                                  : QStringLiteral("Some items will be skipped.");
  ShowMessage(first + QStringLiteral("\n\nPlovarMac can't analyze non-readable files.") + more, "SkippedItemsMessage");
}

// Dropped files are added without a readability check; a dropped folder adds its direct items, and
// undecodable names from all drops are collected for one message.
void wProjectWindow::AddDroppedItems(const QList<QUrl> &urls) {
  std::vector<QXFileRefRef> files;
  QStringList undecodable;
  for (const QUrl &url : urls) {
    // No path in a QString reaches an item whose path is no UTF-8: it is skipped, not lost.
    if (const std::optional<QString> name = FolderListing::UndecodableName(url)) {
      undecodable << *name;
      continue;
    }
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.isDir()) {
      files.push_back(QXFileRef::Create(path));
      continue;
    }
    // A folder gives its direct items, whatever they are; the analyser drops what it cannot read.
    for (const QFileInfo &item : FolderItems(path))
      files.push_back(QXFileRef::Create(Resolved(item).value_or(item.absoluteFilePath())));
    undecodable << FolderListing::UndecodableNames(path);
  }
  // Only items that no path can name are lost on the way; they are told of once.
  if (!undecodable.isEmpty())
    ShowSkippedItems(undecodable.constFirst(), QString());
  AddRealLogfiles(files);
}

// A null reference adds nothing.
void wProjectWindow::AddRealLogfile(const QXFileRefRef &file) {
  if (file)
    AddRealLogfiles({file});
}

// While an analysis run exists the files are queued in myLogfilesAfterRun and the list is left
// alone; otherwise they are added, duplicates are dropped and the list is rebuilt.
void wProjectWindow::AddRealLogfiles(const std::vector<QXFileRefRef> &files) {
  if (myRunner) {
    myLogfilesAfterRun.insert(myLogfilesAfterRun.end(), files.begin(), files.end());
    return;
  }
  myAnalyser->AddLogfileSet(files);
  myAnalyser->SkipDupLogfiles();
  UpdateLogFileList();
}

// Deletes by index from the last selected row to the first: for rows 2 and 5, deleting 5 first
// leaves 2 pointing at the same file, while deleting 2 first would shift the old row 6 into index
// 5.
void wProjectWindow::DeleteLogfileUsingIndex() {
  const QList<int> rows = LogFilesListBox->SelectedRows();
  for (auto row = rows.crbegin(); row != rows.crend(); ++row)
    (void)myAnalyser->DeleteLogfileUsingIndex(*row);
  UpdateLogFileList();
}

void wProjectWindow::UpdateLogFileList() {
  LogFilesListBox->clear();
  for (const QXFileRefRef &file : myAnalyser->GetLogFileList()) {
    // A null entry still gets an empty row, so each row number stays equal to the analyser's index
    // that DeleteLogfileUsingIndex uses.
    if (!file) {
      LogFilesListBox->AddRow({QString(), QString(), QString()});
      continue;
    }
    const QFileInfo info(file->Path());
    // The first column reads "site : access.log" for a file in a folder named site, or just the
    // name when the folder name is empty.
    const QString folder = info.dir().dirName();
    const QString name = file->Name();
    QString size, modified;
    // A file gone since it was added keeps its row, without size or date.
    if (info.exists()) {
      const bool gzip = IsGzipName(name);
      // A .gz size is multiplied by 20: a 2048-byte .gz file gives 2048 * 20 / 1024 = 40 KByte.
      const double kilobytes = double(info.size()) * (gzip ? 20 : 1) / 1024;
      size = QXTools::Format(kilobytes, QStringLiteral("###,###")) + QStringLiteral(" KByte");
      modified = QStringLiteral("  ") + info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                 QStringLiteral("  ");
    }
    QTreeWidgetItem *item =
        LogFilesListBox->AddRow({folder.isEmpty() ? name : folder + QStringLiteral(" : ") + name, size, modified});
    // Size and date are right-aligned; the date already carries two spaces on each side.
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // The size of a .gz file is shown in italics to mark the multiplied value.
    if (IsGzipName(name)) {
      QFont italic = item->font(1);
      italic.setItalic(true);
      item->setFont(1, italic);
    }
  }
  LogFilesListBox->UpdateHelpText();
  // Both buttons depend on the list just rebuilt, so they are refreshed after it.
  UpdateRunButton();
  UpdateDeleteButton(LogFilesListBox, BevelButton18);
}
