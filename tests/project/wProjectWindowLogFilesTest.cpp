// The Logfiles tab: adding files by dialog, folder and drop, the rows, Delete and Start.
#include "tests/project/ProjectWindowTestSupport.h"

#include "app/shared/QXFileRef.h"
#include "engine/QXReportProperty.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace projecttest;

namespace {

// Looks up the Logfiles tab's list, help label, Delete and Start buttons once per test and keeps a
// temporary folder for the files it writes.
class LogFilesTab : public ProjectWindowTest {
protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    list = Find<ProjectListBox>("LogFilesListBox");
    help = Find<QLabel>("HelpLogFileList");
    remove = Find<QPushButton>("BevelButton18");
    start = Find<QPushButton>("RunAnalysisButton");
  }
  // Writes a file into the temporary folder and returns its full path; the default content is a
  // single line.
  QString Write(const QString &name, const QByteArray &bytes = "x\n") const { return dir.write(name, bytes); }
  /// The listed files by their path inside the temporary folder.
  QStringList Listed() const {
    // Each path is cut after the folder and its separator, so "<folder>/logs/a.log" becomes
    // "logs/a.log"; the order is the analyser's list order.
    QStringList names;
    for (const QXFileRefRef &f : window->myAnalyser->GetLogFileList())
      names << f->Path().mid(dir.path().size() + 1);
    return names;
  }
  // Local paths become file URLs first, then any extra URLs follow, keeping the drag order the
  // tests check.
  void Drop(const QStringList &paths, const QList<QUrl> &extra = {}) {
    QList<QUrl> urls;
    for (const QString &p : paths)
      urls << QUrl::fromLocalFile(p);
    urls << extra;
    QMimeData mime;
    mime.setUrls(urls);
    Drop(mime);
  }
  void Drop(const QMimeData &mime) {
    // A drag-enter and then a drop are sent to the middle of the viewport; the drop is sent even
    // when the enter was refused, so tests also see that a refused drag adds nothing.
    const QPoint at = list->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    dragAccepted = enter.isAccepted();
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
  }

  TempDir dir;
  ProjectListBox *list = nullptr;
  QLabel *help = nullptr;
  QPushButton *remove = nullptr;
  QPushButton *start = nullptr;
  // Whether the last drag-enter was taken; false before the first Drop.
  bool dragAccepted = false;
};

} // namespace

// A new project has no files, so the help text is shown and Delete and Start are disabled.
TEST_F(LogFilesTab, NewProjectHasNoRowsAndTheHelpText) {
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_FALSE(help->isHidden());
  EXPECT_TRUE(help->text().contains(QStringLiteral("Drop log-files or folders of log-files on this box or")));
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_FALSE(start->isEnabled());
}

// The first dialog opens with no folder; after a file is picked the folder is stored, and later
// dialogs open there while a package folder, an unreadable file or a cancel leave the list and the
// stored folder unchanged.
TEST_F(LogFilesTab, AddFileAddsItRemembersItsFolderAndRefusesFoldersAndUnreadableFiles) {
  const QString log = Write(QStringLiteral("access.log"));
  chooser.answers << log;
  QTest::mouseClick(Find<QPushButton>("BevelButton1"), Qt::LeftButton);
  ASSERT_EQ(chooser.calls.size(), 1u);
  EXPECT_EQ(chooser.calls[0].title, QStringLiteral("Select Logfile"));
  EXPECT_EQ(chooser.calls[0].folder, QString()) << "nothing stored yet";
  EXPECT_EQ(Listed(), QStringList(QStringLiteral("access.log")));
  EXPECT_TRUE(help->isHidden());
  EXPECT_TRUE(start->isEnabled());
  // The stored value is base64 text of a file reference, which ResolveBase64 turns back into the
  // folder.
  const QString stored = services.store.values.value(QStringLiteral("lastLogOpenLocation")).ToText();
  ASSERT_NE(QXFileRef::ResolveBase64(stored), nullptr);
  EXPECT_EQ(QXFileRef::ResolveBase64(stored)->Path(), dir.path());

  // The next dialog opens in that folder; what it refuses changes nothing.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Package.app")));
  // Mode 0 takes every permission away, so only root can still read it.
  const QString secret = Write(QStringLiteral("secret.log"));
  ::chmod(secret.toLocal8Bit().constData(), 0);
  struct Row {
    const char *name;
    QString answer;
    QString message;
  } rows[] = {
      {"package", dir.file(QStringLiteral("Package.app")),
       QStringLiteral("The item named 'Package.app' will be skipped.\n\nPlovarMac can't analyze OS X package files, "
                      "since packages are folders.")},
      {"unreadable", secret,
       QStringLiteral("The item named 'secret.log' will be skipped.\n\nPlovarMac can't analyze non-readable files.")},
      {"cancel", QString(), QString()},
  };
  // For root the unreadable row would be added, so it is skipped.
  for (const Row &row : rows) {
    if (QLatin1String(row.name) == QLatin1String("unreadable") && ::geteuid() == 0)
      continue; // root reads every file
    SCOPED_TRACE(row.name);
    messages.clear();
    chooser.calls.clear();
    // The stored folder is reset before each row so a refused answer can be shown not to change
    // it.
    services.store.values.insert(QStringLiteral("lastLogOpenLocation"), stored);
    chooser.answers << row.answer;
    // Calls the handler directly; it opens the same dialog as the button.
    window->AddNewLogfile();
    EXPECT_EQ(chooser.calls.at(0).folder, dir.path());
    EXPECT_EQ(messages, row.message.isEmpty() ? QStringList() : QStringList(row.message));
    EXPECT_EQ(Listed(), QStringList(QStringLiteral("access.log")));
    EXPECT_EQ(services.store.values.value(QStringLiteral("lastLogOpenLocation")).ToText(), stored);
  }
}

// The folder holds a.log, c.log, e.log.gz, .DS_Store, an unreadable d.log and a sub-folder;
// .DS_Store is dropped without a word, and the one message names b-sub, the skipped item that
// sorts before d.log.
TEST_F(LogFilesTab, AddFolderAddsItsReadableFilesAndNamesTheFirstSkippedItemOnce) {
  const QString folder = dir.path() + QStringLiteral("/logs");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/b-sub")));
  Write(QStringLiteral("logs/a.log"));
  Write(QStringLiteral("logs/c.log"));
  Write(QStringLiteral("logs/e.log.gz"));
  Write(QStringLiteral("logs/.DS_Store"));
  const QString unreadable = Write(QStringLiteral("logs/d.log"));
  ::chmod(unreadable.toLocal8Bit().constData(), 0);
  Write(QStringLiteral("logs/b-sub/deep.log"));

  chooser.answers << folder;
  QTest::mouseClick(Find<QPushButton>("BevelButton16"), Qt::LeftButton);
  EXPECT_EQ(chooser.calls.at(0).kind, QStringLiteral("folder"));
  QStringList want{QStringLiteral("logs/a.log"), QStringLiteral("logs/c.log"), QStringLiteral("logs/e.log.gz")};
  // Root can read d.log, so it is expected between c.log and e.log.gz.
  if (::geteuid() == 0)
    want.insert(2, QStringLiteral("logs/d.log"));
  EXPECT_EQ(Listed(), want) << "sub-folders are not entered";
  EXPECT_EQ(messages, QStringList(QStringLiteral("Some items will be skipped. The first item is named 'b-sub'.\n\n"
                                                 "PlovarMac can't analyze non-readable files. Furthermore, "
                                                 "sub-folders of the selected folder will be skipped.")));

  // A link whose target is gone is skipped without a name.
  messages.clear();
  // One link points to a missing file, the other to logs/a.log, which is already listed.
  const QString links = dir.path() + QStringLiteral("/links");
  ASSERT_TRUE(QDir().mkpath(links));
  ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("gone.log")), links + QStringLiteral("/broken.log")));
  ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("logs/a.log")), links + QStringLiteral("/linked.log")));
  chooser.answers << links;
  window->AddNewLogfilesFromFolder();
  // The broken link is skipped, but the message names no item.
  EXPECT_EQ(messages, QStringList(QStringLiteral("Some items will be skipped.\n\nPlovarMac can't analyze "
                                                 "non-readable files. Furthermore, sub-folders of the selected "
                                                 "folder will be skipped.")));
  // The link stands for its target, which is listed already: the later entry stays.
  EXPECT_EQ(Listed().last(), QStringLiteral("logs/a.log"));
  // The count stays the same, so the link added no second entry for a.log.
  EXPECT_EQ(Listed().size(), want.size());

  // A cancelled dialog adds nothing and says nothing.
  messages.clear();
  // No answer is queued, so the fake chooser returns an empty string as a cancelled dialog would.
  window->AddNewLogfilesFromFolder();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(Listed().size(), want.size());
}

// Qt's folder listings leave out names that are no valid UTF-8; such an item is still one the
// user put there, so the walk counts it as skipped instead of losing it without a word.
TEST_F(LogFilesTab, ItemsWhoseNamesAreNoUTF8AreToldOfAsSkipped) {
  // Besides a.log and b.log the folder gets a third file whose name is not valid UTF-8.
  const QString folder = dir.path() + QStringLiteral("/latin1");
  ASSERT_TRUE(QDir().mkpath(folder));
  Write(QStringLiteral("latin1/a.log"));
  Write(QStringLiteral("latin1/b.log"));
  // The path is built from bytes and the file created with open, since no QString path can name
  // it.
  const QByteArray raw = QFile::encodeName(folder) + "/caf\xe9.log";
  const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // The message shows the name with U+FFFD in place of the byte it cannot decode.
  const QString told = QStringLiteral("Some items will be skipped. The first item is named 'caf\uFFFD.log'.\n\n"
                                      "PlovarMac can't analyze non-readable files.");

  struct Row {
    const char *name;
    std::function<void()> add;
    QString message;
  } rows[] = {
      {"Add Folder",
       [&] {
         chooser.answers << folder;
         window->AddNewLogfilesFromFolder();
       },
       told + QStringLiteral(" Furthermore, sub-folders of the selected folder will be skipped.")},
      // A drop keeps sub-folders and unreadable items, so only the sentence about them is left out.
      {"drop", [&] { Drop({folder}); }, told},
  };
  // Each way starts from an empty file list, so both read the same folder.
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    window->myAnalyser->GetLogFileList().clear();
    row.add();
    EXPECT_EQ(Listed(), (QStringList{QStringLiteral("latin1/a.log"), QStringLiteral("latin1/b.log")}));
    EXPECT_EQ(messages, QStringList(row.message));
  }

  // An item of Qt's listing that is skipped comes first; still one message.
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
  // A sub-folder now also exists; the message names it instead of the file with the bad name.
  messages.clear();
  chooser.answers << folder;
  window->AddNewLogfilesFromFolder();
  // Two items are skipped, yet only one message is shown.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Some items will be skipped. The first item is named 'sub'.")));
}

// A dropped file or folder whose own name is no UTF-8 arrives as a URL no QString path can
// follow; it is told of as skipped, as the same item inside a dropped folder is.
TEST_F(LogFilesTab, DroppedItemsWhoseOwnNamesAreNoUTF8AreToldOfAsSkipped) {
  // good.log, a file and a folder whose names are not valid UTF-8, and a.log inside that folder.
  const QString good = Write(QStringLiteral("good.log"));
  const QByteArray base = QFile::encodeName(dir.path());
  const QByteArray file = base + "/caf\xe9.log";
  const int fd = ::open(file.constData(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const QByteArray folder = base + "/r\xe9sum\xe9";
  ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
  const int inner = ::open((folder + "/a.log").constData(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(inner, 0);
  ::close(inner);
  // As a file manager writes them: the path's bytes percent-encoded, one URL a line.
  const auto url = [](const QByteArray &path) { return "file://" + path.toPercentEncoding("/") + "\r\n"; };
  // The same message text as inside a folder, filled with the item's name.
  const QString told = QStringLiteral("Some items will be skipped. The first item is named '%1'.\n\n"
                                      "PlovarMac can't analyze non-readable files.");
  const QString fileName = QStringLiteral("caf\uFFFD.log");
  const QString folderName = QStringLiteral("r\uFFFDsum\uFFFD");

  const struct {
    const char *name;
    QByteArray uriList;
    QStringList listed;
    QString message;
  } rows[] = {
      {"file", url(file), {}, told.arg(fileName)},
      {"folder", url(folder), {}, told.arg(folderName)},
      {"folder with a closing slash", url(folder + "/"), {}, told.arg(folderName)},
      {"among others, named in drag order",
       url(QFile::encodeName(good)) + url(folder) + url(file),
       {QStringLiteral("good.log")},
       told.arg(folderName)},
  };
  // The raw uri-list bytes are dropped instead of QUrl objects, so the undecodable bytes reach the
  // window unchanged.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    window->myAnalyser->GetLogFileList().clear();
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), row.uriList);
    Drop(mime);
    // The drag is still taken, since its first item is a file URL.
    EXPECT_TRUE(dragAccepted);
    // Nothing under the bad folder is listed; in the mixed row only good.log is, and the folder is
    // named because it comes before the bad file in drag order.
    EXPECT_EQ(Listed(), row.listed);
    EXPECT_EQ(messages, QStringList(row.message));
  }
}

// Two files and a folder are dropped with an https URL after them; the folder's direct file and
// its sub-folder each become an entry, .DS_Store and the deeper file do not, and the non-file URL
// is ignored without a message.
TEST_F(LogFilesTab, DropAddsFilesAndTheDirectItemsOfFoldersInDragOrder) {
  const QString one = Write(QStringLiteral("one.log"));
  const QString two = Write(QStringLiteral("two.log"));
  const QString folder = dir.path() + QStringLiteral("/dropped");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
  Write(QStringLiteral("dropped/x.log"));
  Write(QStringLiteral("dropped/.DS_Store"));
  Write(QStringLiteral("dropped/inner/deep.log"));

  Drop({two, folder, one}, {QUrl(QStringLiteral("https://example.org/not-a-file"))});
  EXPECT_TRUE(dragAccepted);
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("two.log"), QStringLiteral("dropped/inner"),
                                   QStringLiteral("dropped/x.log"), QStringLiteral("one.log")}))
      << "a sub-folder becomes an entry of its own";
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(start->isEnabled());

  // A drag whose first item is no file is not taken.
  Drop({}, {QUrl(QStringLiteral("https://example.org/a.log")), QUrl::fromLocalFile(one)});
  EXPECT_FALSE(dragAccepted);
  EXPECT_EQ(Listed().size(), 4);
}

// Adding access.log with access.log.gz keeps only the .gz, and adding the .gz again does not
// repeat it.
TEST_F(LogFilesTab, PlainTwinsAndRepeatedFilesAreDropped) {
  const QString plain = Write(QStringLiteral("access.log"));
  const QString gz = Write(QStringLiteral("access.log.gz"));
  window->AddRealLogfiles({QXFileRef::Create(plain), QXFileRef::Create(gz)});
  window->AddRealLogfile(QXFileRef::Create(gz));
  EXPECT_EQ(Listed(), QStringList(QStringLiteral("access.log.gz")));
  // Files told apart by letter case are two files.
  const QString upper = Write(QStringLiteral("Access.log.gz"));
  window->AddRealLogfile(QXFileRef::Create(upper));
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("access.log.gz"), QStringLiteral("Access.log.gz")}));
}

TEST_F(LogFilesTab, RowsShowFolderNameSizeAndDate) {
  const QString plain = Write(QStringLiteral("plain.log"), QByteArray(1536000, 'x'));
  const QString gz = Write(QStringLiteral("packed.log.gz"), QByteArray(102400, 'x'));
  const QString small = Write(QStringLiteral("small.log"), QByteArray(100, 'x'));
  const QString gone = Write(QStringLiteral("gone.log"));
  window->AddRealLogfiles(
      {QXFileRef::Create(plain), QXFileRef::Create(gz), QXFileRef::Create(small), QXFileRef::Create(gone)});
  // The file is deleted after it was added; the update keeps its row.
  QFile::remove(gone);
  window->UpdateLogFileList();
  ASSERT_EQ(list->topLevelItemCount(), 4);
  const QString folder = QDir(dir.path()).dirName();
  // 1536000 bytes is 1536000 / 1024 = 1500 KByte; the packed file is 102400 bytes, 100 KByte on
  // disk, yet the expected size is 2,000 KByte in italic, twenty times that; 100 bytes is under
  // one KByte and shows 0; the deleted file shows no size.
  struct Row {
    QString name, size;
    bool italic;
  } rows[] = {
      {folder + QStringLiteral(" : plain.log"), QStringLiteral("1,500 KByte"), false},
      {folder + QStringLiteral(" : packed.log.gz"), QStringLiteral("2,000 KByte"), true},
      {folder + QStringLiteral(" : small.log"), QStringLiteral("0 KByte"), false},
      {folder + QStringLiteral(" : gone.log"), QString(), false}, // kept, without size or date
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QTreeWidgetItem *item = list->topLevelItem(i);
    EXPECT_EQ(item->text(0), rows[i].name);
    EXPECT_EQ(item->text(1), rows[i].size);
    EXPECT_EQ(item->font(1).italic(), rows[i].italic);
    // Sizes are right-aligned whatever vertical alignment is set.
    EXPECT_EQ(item->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  }
  const QString date = list->topLevelItem(0)->text(2);
  // The date is padded with two spaces on each side.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^  \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  $")).match(date).hasMatch())
      << date.toStdString();
  EXPECT_EQ(list->topLevelItem(3)->text(2), QString());
  // Odd rows are light blue, even rows white.
  EXPECT_TRUE(list->alternatingRowColors());
  EXPECT_EQ(list->palette().color(QPalette::AlternateBase), QColor(225, 235, 255));
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::white));
}

// Five files; selecting rows 1 and 3 enables Delete, which removes 1.log and 3.log and clears the
// selection.
TEST_F(LogFilesTab, DeleteRemovesTheSelectedRowsAndFollowsTheSelection) {
  std::vector<QXFileRefRef> files;
  for (int i = 0; i < 5; ++i)
    files.push_back(QXFileRef::Create(Write(QStringLiteral("%1.log").arg(i))));
  window->AddRealLogfiles(files);
  EXPECT_FALSE(remove->isEnabled());
  list->topLevelItem(1)->setSelected(true);
  list->topLevelItem(3)->setSelected(true);
  EXPECT_TRUE(remove->isEnabled());
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("0.log"), QStringLiteral("2.log"), QStringLiteral("4.log")}));
  EXPECT_FALSE(remove->isEnabled());

  // Ctrl+A selects every row; Delete then empties the list and Start is disabled.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list->selectedItems().size(), 3);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_TRUE(Listed().isEmpty());
  EXPECT_FALSE(help->isHidden());
  EXPECT_FALSE(start->isEnabled());
  // The menu command is disabled too once no file is listed.
  EXPECT_FALSE(Enabled("ProjectRunAnalysis"));
}

// A null file reference adds nothing; a real one is listed once with a single row.
TEST_F(LogFilesTab, RemoteLogWindowHandsItsFileToThisProject) {
  window->AddRealLogfile(nullptr);
  EXPECT_TRUE(Listed().isEmpty());
  window->AddRealLogfile(QXFileRef::Create(Write(QStringLiteral("remote-access.log"))));
  EXPECT_EQ(Listed(), QStringList(QStringLiteral("remote-access.log")));
  EXPECT_EQ(list->topLevelItemCount(), 1);
}

// The fixed system log folder cannot be opened here, so no dialog opens and one message says so;
// where the folder exists the test is skipped.
TEST_F(LogFilesTab, TheWebServerLogFolderVariantSaysWhenItCannotOpenTheFolder) {
  if (QFileInfo(QStringLiteral("/var/log/httpd/")).isDir())
    GTEST_SKIP() << "this machine has the folder";
  window->AddSpecialNewLogfile();
  EXPECT_TRUE(chooser.calls.empty());
  EXPECT_EQ(messages, QStringList(QStringLiteral("Failed to open '/var/log/httpd' folder.\n\nMost likely, you don't "
                                                 "have enough right to open the system log folder.")));
}
