// The Servers, Referrers and URLs tabs: add, in-place edit, delete and the URL defaults.
#include "tests/project/ProjectWindowTestSupport.h"

#include "app/shared/QXFileRef.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace projecttest;

namespace {

// The 21 patterns a new project shows in the URL list, in this order; row 17 is ".js" and row 20
// ".swf", which the description checks rely on.
const QStringList kDefaults = {QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                               QStringLiteral(".png"), QStringLiteral(".pdf"), QStringLiteral(".sit"),
                               QStringLiteral(".zip"), QStringLiteral(".dmg"), QStringLiteral(".doc"),
                               QStringLiteral(".xls"), QStringLiteral(".mp3"), QStringLiteral(".wav"),
                               QStringLiteral(".avi"), QStringLiteral(".ico"), QStringLiteral(".txt"),
                               QStringLiteral(".cab"), QStringLiteral(".jar"), QStringLiteral(".js"),
                               QStringLiteral(".xml"), QStringLiteral(".css"), QStringLiteral(".swf")};

// One filter tab: its controls and the analyser's list.
struct Tab {
  // Used only in test traces.
  const char *name;
  // Object names of the tab's list, help label and Add and Delete buttons, looked up through Find.
  const char *list, *help, *add, *remove;
  // Pointer to the analyser's getter for the tab's entries; the getter returns a reference, so
  // tests can both read and assign the stored list.
  QStringList &(QXWebAnalyser::*entries)();
};
// Tests index these as 0 Servers, 1 Referrers, 2 URLs.
const Tab kTabs[] = {
    {"Servers", "IncludeServerListBox", "HelpIncludeServerList", "BevelButton21", "BevelButton36",
     &QXWebAnalyser::GetIncludeServers},
    {"Referrers", "ExReferersListBox", "HelpExReferrerPatternListBox", "BevelButton37", "BevelButton38",
     &QXWebAnalyser::GetExReferers},
    {"URLs", "ExURLPatternListBox", "HelpExURLPatternListBox", "BevelButton20", "BevelButton31",
     &QXWebAnalyser::GetExURLPattern},
};

// Each test gets a fresh window, fake services and registered menu actions from the shared
// fixture's SetUp.
class FilterTabs : public ProjectWindowTest {
protected:
  // Calls the tab's getter through the member pointer; assigning to the result changes the
  // analyser's list but not the rows until a rebuild.
  QStringList &Entries(const Tab &tab) { return (Analyser().*tab.entries)(); }
  /// Types `text` into the cell of `row` and ends the edit with Return, as the user would.
  void EditRow(ProjectListBox *list, int row, const QString &text) {
    // EditCell must make the asked row current and open its editor; the assertion catches an
    // editor opened on another row.
    list->EditCell(row);
    ASSERT_EQ(list->currentItem(), list->topLevelItem(row));
    // Editors closed by a rebuild wait hidden for their deletion.
    QLineEdit *editor = nullptr;
    // The last visible line editor in the viewport is the one just opened.
    for (QLineEdit *e : list->viewport()->findChildren<QLineEdit *>())
      if (!e->isHidden())
        editor = e;
    ASSERT_NE(editor, nullptr);
    // Clearing first replaces the placeholder "-" instead of appending to it; typing an empty
    // string then leaves the entry empty.
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on a later turn of the event loop, and the list is rebuilt after it.
    ASSERT_TRUE(WaitUntil([&] { return !list->IsEditing(); }, 2000));
    // A few more turns let the rebuild queued after the commit finish before the caller reads rows
    // or entries.
    for (int i = 0; i < 3; ++i)
      QCoreApplication::processEvents();
  }
};

} // namespace

// In a new project the URL list holds the defaults, so its help is hidden, while the server and
// referrer lists are empty and show their help; with nothing selected no Delete button is enabled.
TEST_F(FilterTabs, NewProjectShowsTheDefaultURLPatternsAndTheOtherHelpTexts) {
  auto *urls = Find<ProjectListBox>("ExURLPatternListBox");
  EXPECT_EQ(Column(urls, 0), kDefaults);
  EXPECT_EQ(urls->topLevelItem(0)->text(1), QStringLiteral("GIF images"));
  EXPECT_EQ(urls->topLevelItem(1)->text(1), QStringLiteral("JPEG images"));
  EXPECT_EQ(urls->topLevelItem(17)->text(1), QStringLiteral("JavaScript"));
  EXPECT_EQ(urls->topLevelItem(20)->text(1), QStringLiteral("Flash files"));
  EXPECT_TRUE(Find<QLabel>("HelpExURLPatternListBox")->isHidden());
  EXPECT_EQ(Find<QLabel>("HelpIncludeServerList")->text(),
            QStringLiteral("\n\n\n\nAll hits of all servers will be analyzed.\n\nTo evaluate only certain servers, add "
                           "their names.\nUse qualified servernames like e.g.: www.example.com\n \nAdd servers only, "
                           "if your logfile includes server names too."));
  EXPECT_FALSE(Find<QLabel>("HelpIncludeServerList")->isHidden());
  EXPECT_EQ(Find<QLabel>("HelpExReferrerPatternListBox")->text(),
            QStringLiteral("\n\n\n\nAll referrers will be analyzed.\n\nTo skip certain referrers, \nadd patterns like "
                           "e.g. 'www.google.com'"));
  EXPECT_FALSE(Find<QLabel>("HelpExReferrerPatternListBox")->isHidden());
  for (const Tab &tab : kTabs)
    EXPECT_FALSE(Find<QPushButton>(tab.remove)->isEnabled()) << tab.name;
}

// Add appends "-" both to the stored list and to the rows and hides the tab's help; only the
// referrer and URL lists then open an editor on the new row and make it current.
TEST_F(FilterTabs, AddAppendsAPlaceholderAndOpensTheEditorWhereTheListDoes) {
  struct Row {
    const Tab &tab;
    bool editorOpens;
  } rows[] = {{kTabs[0], false}, {kTabs[1], true}, {kTabs[2], true}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.tab.name);
    auto *list = Find<ProjectListBox>(row.tab.list);
    const int before = list->topLevelItemCount();
    QTest::mouseClick(Find<QPushButton>(row.tab.add), Qt::LeftButton);
    ASSERT_EQ(list->topLevelItemCount(), before + 1);
    EXPECT_EQ(Entries(row.tab).last(), QStringLiteral("-"));
    EXPECT_EQ(list->topLevelItem(before)->text(0), QStringLiteral("-"));
    EXPECT_TRUE(Find<QLabel>(row.tab.help)->isHidden());
    EXPECT_EQ(list->IsEditing(), row.editorOpens);
    if (row.editorOpens) {
      EXPECT_EQ(list->currentItem(), list->topLevelItem(before));
    }
  }
}

// Each row adds a placeholder, types into the last row and checks the stored entry, the shown text
// and the row tag; an http server address keeps only its host, and the ftp row fixes what other
// schemes store.
TEST_F(FilterTabs, EditsStoreWhatEachListStores) {
  struct Row {
    const char *name;
    const Tab &tab;
    QString typed, stored, shown;
  } rows[] = {
      {"server without scheme and path", kTabs[0], QStringLiteral("http://www.Example.com/logs/x"),
       QStringLiteral("www.Example.com"), QStringLiteral("www.Example.com")},
      {"server with another scheme", kTabs[0], QStringLiteral("ftp://host/x"), QStringLiteral("ftp:"),
       QStringLiteral("ftp:")},
      {"referrer as typed", kTabs[1], QStringLiteral("Spam.Example"), QStringLiteral("Spam.Example"),
       QStringLiteral("Spam.Example")},
      {"URL as typed, shown lower-cased", kTabs[2], QStringLiteral(".PHP"), QStringLiteral(".PHP"),
       QStringLiteral(".php")},
      {"empty entry", kTabs[2], QString(), QString(), QString()},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    auto *list = Find<ProjectListBox>(row.tab.list);
    window->findChild<QPushButton *>(QLatin1String(row.tab.add))->click();
    const int last = list->topLevelItemCount() - 1;
    EditRow(list, last, row.typed);
    EXPECT_EQ(Entries(row.tab).last(), row.stored);
    ASSERT_EQ(list->topLevelItemCount(), last + 1);
    EXPECT_EQ(list->topLevelItem(last)->text(0), row.shown);
    // The tag holds the stored text even where the shown text differs, as ".PHP" stored and ".php"
    // shown.
    EXPECT_EQ(list->RowTag(last).toString(), row.stored);
  }
  // The last two URL rows come from the ".PHP" and empty rows above; neither matches a default, so
  // both get the general description.
  auto *urls = Find<ProjectListBox>("ExURLPatternListBox");
  const int rows_ = urls->topLevelItemCount();
  EXPECT_EQ(urls->topLevelItem(rows_ - 2)->text(1), QStringLiteral("General pattern")) << "described as stored";
  EXPECT_EQ(urls->topLevelItem(rows_ - 1)->text(1), QStringLiteral("General pattern"));
}

// Rows show ".PDF" and ".Zip" lower-cased, yet editing row 0 must replace ".PDF" and deleting row
// 1 must remove ".Zip" from the stored list.
TEST_F(FilterTabs, EntriesWithCapitalsCanBeEditedAndDeletedFromTheLowerCasedList) {
  const Tab &tab = kTabs[2];
  Entries(tab) = {QStringLiteral(".PDF"), QStringLiteral(".Zip"), QStringLiteral(".js")};
  // Assigning the entries does not touch the rows; this rebuilds the URL list from them.
  window->UpdateExURLPatternList();
  auto *list = Find<ProjectListBox>(tab.list);
  EXPECT_EQ(Column(list, 0), (QStringList{QStringLiteral(".pdf"), QStringLiteral(".zip"), QStringLiteral(".js")}));
  EXPECT_EQ(Column(list, 1), (QStringList{QStringLiteral("General pattern"), QStringLiteral("General pattern"),
                                          QStringLiteral("JavaScript")}));
  EditRow(list, 0, QStringLiteral(".doc"));
  EXPECT_EQ(Entries(tab), (QStringList{QStringLiteral(".doc"), QStringLiteral(".Zip"), QStringLiteral(".js")}));
  list->topLevelItem(1)->setSelected(true);
  Find<QPushButton>(tab.remove)->click();
  EXPECT_EQ(Entries(tab), (QStringList{QStringLiteral(".doc"), QStringLiteral(".js")}));
}

// Two equal "-" rows: editing the lower one replaces the first equal entry, so after the rebuild
// ".mov" sits at the top with "Multimedia files" and "-" stays below.
TEST_F(FilterTabs, EditingTheLowerOfTwoEqualRowsChangesTheFirstEqualEntry) {
  const Tab &tab = kTabs[2];
  Entries(tab).clear();
  window->UpdateExURLPatternList();
  auto *list = Find<ProjectListBox>(tab.list);
  Find<QPushButton>(tab.add)->click();
  Find<QPushButton>(tab.add)->click();
  ASSERT_EQ(Column(list, 0), (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
  EXPECT_EQ(list->currentItem(), list->topLevelItem(1)) << "the editor ends on the new row";
  EditRow(list, 1, QStringLiteral(".mov"));
  EXPECT_EQ(Entries(tab), (QStringList{QStringLiteral(".mov"), QStringLiteral("-")}));
  EXPECT_EQ(Column(list, 0), (QStringList{QStringLiteral(".mov"), QStringLiteral("-")}));
  EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Multimedia files"));
}

// A referrer is stored as typed until a synchronisation rebuilds the lists and writes the referrer
// rows back lower-cased; servers and URLs keep their capitals.
TEST_F(FilterTabs, ReferrerPatternsAreStoredLowerCasedAtTheNextSynchronisation) {
  const Tab &tab = kTabs[1];
  auto *list = Find<ProjectListBox>(tab.list);
  Find<QPushButton>(tab.add)->click();
  EditRow(list, 0, QStringLiteral("Spam.EXAMPLE"));
  EXPECT_EQ(Entries(tab), QStringList(QStringLiteral("Spam.EXAMPLE")));
  Synchronise();
  EXPECT_EQ(Entries(tab), QStringList(QStringLiteral("spam.example")));
  EXPECT_EQ(Column(list, 0), QStringList(QStringLiteral("spam.example")));
  // Server and URL lists are never written back from their rows.
  Analyser().GetIncludeServers() = {QStringLiteral("WWW.Example.com")};
  Analyser().GetExURLPattern() = {QStringLiteral(".PDF")};
  Synchronise();
  EXPECT_EQ(Analyser().GetIncludeServers(), QStringList(QStringLiteral("WWW.Example.com")));
  EXPECT_EQ(Analyser().GetExURLPattern(), QStringList(QStringLiteral(".PDF")));
}

// For each tab four entries are loaded; a click with nothing selected keeps all four, deleting
// rows 0 and 2 leaves "b" and "d" and clears the selection, which disables Delete, and deleting
// all rows empties the list and shows the help.
TEST_F(FilterTabs, DeleteRemovesTheSelectedEntriesAndFollowsTheSelection) {
  for (const Tab &tab : kTabs) {
    SCOPED_TRACE(tab.name);
    Entries(tab) = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // Rebuilds every tab's list from the assigned entries.
    window->LoadReportSettings();
    auto *list = Find<ProjectListBox>(tab.list);
    auto *remove = Find<QPushButton>(tab.remove);
    ASSERT_EQ(list->topLevelItemCount(), 4);
    remove->click(); // nothing selected: only a rebuild
    EXPECT_EQ(Entries(tab).size(), 4);
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_EQ(Entries(tab), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_FALSE(remove->isEnabled());
    list->selectAll();
    remove->click();
    EXPECT_TRUE(Entries(tab).isEmpty());
    EXPECT_FALSE(Find<QLabel>(tab.help)->isHidden());
  }
  EXPECT_EQ(Find<QLabel>("HelpExURLPatternListBox")->text(),
            QStringLiteral("\n\n\n\nAll URLs will be analyzed.\n\nTo skip certain URLs, add patterns.\nE.g. '.gif' "
                           "skips als GIF-related URLs."));
}

// Starting from an empty URL list, each click of the defaults button appends all 21 patterns
// without merging duplicates: 21 after one click, 21 × 2 = 42 rows after two.
TEST_F(FilterTabs, AddDefaultsAppendsTheTwentyOnePatternsEachTime) {
  window->DeleteAllExURLPatternList();
  EXPECT_TRUE(Analyser().GetExURLPattern().isEmpty());
  auto *defaults = Find<QPushButton>("BevelButton30");
  defaults->click();
  EXPECT_EQ(Analyser().GetExURLPattern(), kDefaults);
  defaults->click();
  auto *list = Find<ProjectListBox>("ExURLPatternListBox");
  EXPECT_EQ(list->topLevelItemCount(), 42);
  EXPECT_EQ(Column(list, 0), kDefaults + kDefaults);
  // Unlike Add, adding defaults leaves no editor open.
  EXPECT_FALSE(list->IsEditing());
}

// The key press reaches the list only in an active window with the URLs tab shown and the list
// focused; all 21 default rows are then selected, which enables the URL tab's Delete button.
TEST_F(FilterTabs, CtrlASelectsEveryRow) {
  auto *list = Find<ProjectListBox>("ExURLPatternListBox");
  Find<QTabWidget>("MainTabPanel")->setCurrentIndex(wProjectWindow::kURLsTab);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list->selectedItems().size(), 21);
  EXPECT_TRUE(Find<QPushButton>("BevelButton31")->isEnabled());
}

// Rows edited to empty match nothing and restrict nothing, and a saved project keeps them: the
// reopened project shows the same rows and counts the same.
TEST_F(FilterTabs, EmptyEntriesSurviveSaveAndOpenAndCountTheSame) {
  // Three hits on one day: "/a.html" with a referrer, "/b.gif" and "/c.html".
  TempDir dir;
  const QString log =
      dir.write(QStringLiteral("access.log"), LogLine("12/May/2004", "/a.html", "http://spam.example/") +
                                                  LogLine("12/May/2004", "/b.gif") + LogLine("12/May/2004", "/c.html"));
  window->AddRealLogfile(QXFileRef::Create(log));
  // Each tab gets one entry typed as empty.
  for (const Tab &tab : kTabs) {
    SCOPED_TRACE(tab.name);
    auto *list = Find<ProjectListBox>(tab.list);
    Find<QPushButton>(tab.add)->click();
    EditRow(list, list->topLevelItemCount() - 1, QString());
    ASSERT_EQ(Entries(tab).last(), QString());
  }
  // Only the default ".gif" pattern excludes a hit.
  EXPECT_EQ(RunToEnd(window), 2);

  // The fake chooser answers the Save As dialog with this path; Command returns false if the
  // action is disabled.
  chooser.answers << dir.file(QStringLiteral("Empty entries.prp"));
  ASSERT_TRUE(Command("FileSaveAs"));
  // A second window opened from the saved file; the fixture's TearDown deletes it with the other
  // top-level windows.
  auto *reopened = new wProjectWindow();
  ASSERT_TRUE(reopened->DoFileOpen(window->myCurrentFile));
  for (const Tab &tab : kTabs) {
    SCOPED_TRACE(tab.name);
    // The same member pointer reads the reopened analyser's lists, so each tab's stored entries
    // and shown rows are compared one to one.
    EXPECT_EQ((reopened->myAnalyser.get()->*tab.entries)(), Entries(tab));
    EXPECT_EQ(Column(reopened->findChild<ProjectListBox *>(QLatin1String(tab.list)), 0),
              Column(Find<ProjectListBox>(tab.list), 0));
  }
  // The new project's server list was empty, so its only entry is the empty one added above, and
  // the run above still counted hits.
  EXPECT_EQ(Entries(kTabs[0]), QStringList(QString()));
  // The reopened project must exclude the same single ".gif" hit, giving 2 again.
  EXPECT_EQ(RunToEnd(reopened), 2);
}
