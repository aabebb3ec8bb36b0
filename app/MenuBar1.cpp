/*
 * Builds the application's single menu bar from a static table of rows and registers every
 * resulting action with the shared CommandRegistry. Rows are processed in table order: top-level
 * menus are created and kept in myMenus, and submenus are added under their parent. Each row's
 * action then gets its object name, a menu role, an optional shortcut, an auto-enable flag and an
 * optional item index. The registry receives the top-level menus once all rows exist and is
 * cleared again before the destructor deletes them. Item finds an action by the object name its
 * row gave it.
 */
#include "app/MenuBar1.h"

#include "platform/CommandRegistry.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>

using Kind = MenuBar1::Kind;

// A row names its parent by name, so the parent's row must come earlier in the list. The last
// field is an item index, applied only when it is 0 or more.
const QList<MenuBar1::Row> &MenuBar1::Catalogue() {
  static const QList<Row> theRows = {
      {nullptr, "FileMenu", "&File", nullptr, Kind::Menu, true, -1},
      {"FileMenu", "FileNewProject", "New Project", "Cmd+N", Kind::Item, true, -1},
      {"FileMenu", "FileOpen", "Open Project...", "Cmd+O", Kind::Item, true, -1},
      {"FileMenu", "FileOpenRecent", "Open Recent Project", nullptr, Kind::Submenu, true, -1},
      {"FileOpenRecent", "OpenRecentSampleEntry", "Sample Entry", nullptr, Kind::Item, true, 0},
      {"FileMenu", "FileSave", "Save Project", "Cmd+S", Kind::Item, false, -1},
      {"FileMenu", "FileSaveAs", "Save Project As...", nullptr, Kind::Item, true, -1},
      {"FileMenu", "UntitledMenu8", "-", nullptr, Kind::Separator, true, -1},
      {"FileMenu", "FilePrinterSetup", "Page Setup...", nullptr, Kind::Item, true, -1},
      {"FileMenu", "FilePrint", "Print...", "Cmd+P", Kind::Item, true, -1},
      {"FileMenu", "UntitledMenu7", "-", nullptr, Kind::Separator, true, -1},
      {"FileMenu", "FileQuit", "Quit", "Cmd+Q", Kind::QuitItem, true, -1},
      {nullptr, "EditMenu", "&Edit", nullptr, Kind::Menu, true, -1},
      {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", Kind::Item, true, -1},
      {"EditMenu", "UntitledMenu6", "-", nullptr, Kind::Separator, true, -1},
      {"EditMenu", "EditCut", "Cu&t", "Cmd+X", Kind::Item, true, -1},
      {"EditMenu", "EditCopy", "&Copy", "Cmd+C", Kind::Item, true, -1},
      {"EditMenu", "EditPaste", "&Paste", "Cmd+V", Kind::Item, true, -1},
      {"EditMenu", "EditClear", "Clear", nullptr, Kind::Item, true, -1},
      {"EditMenu", "UntitledMenu5", "-", nullptr, Kind::Separator, true, -1},
      {"EditMenu", "FilePrefences", "Preferences...", "Cmd+,", Kind::PreferencesItem, true, -1},
      {nullptr, "ProjectMenu", "Project", nullptr, Kind::Menu, true, -1},
      {"ProjectMenu", "FileFTPAccess", "Add Log-File using FTP...", "Cmd+F", Kind::Item, false, -1},
      {"ProjectMenu", "UntitledSeparator", "-", nullptr, Kind::Separator, true, -1},
      {"ProjectMenu", "ProjectRunAnalysis", "Run Analysis...", "Cmd+R", Kind::Item, true, -1},
      {"ProjectMenu", "UntitledMenu4", "-", nullptr, Kind::Separator, true, -1},
      {"ProjectMenu", "ProjectNextTabPanel", "Next Tab Panel", "Cmd++", Kind::Item, true, -1},
      {"ProjectMenu", "ProjectPreviousTabPanel", "Previous Tab Panel", "Cmd+-", Kind::Item, true, -1},
      {nullptr, "ResultsMenu", "Results", nullptr, Kind::Menu, true, -1},
      {"ResultsMenu", "ResultsDetails", "Show Details...", "Cmd+D", Kind::Item, true, -1},
      {nullptr, "HelpMenu", "Help", nullptr, Kind::Menu, true, -1},
      {"HelpMenu", "HelpInstructionalMovies", "Instructional Movies", nullptr, Kind::Submenu, true, -1},
      {"HelpInstructionalMovies", "InstructionalMoviesRunningasimpleReport", "Running a simple Report", nullptr,
       Kind::Item, true, -1},
      {"HelpMenu", "HelpOtherSolutions", "Other Solutions", nullptr, Kind::Submenu, true, -1},
      {"HelpOtherSolutions", "OtherSolutionsWexmark", "Wexmark", nullptr, Kind::Item, true, -1},
      {"HelpOtherSolutions", "OtherSolutionsJorvel", "Jorvel", nullptr, Kind::Item, true, -1},
      {"HelpMenu", "HelpOtherApps", "kolvane on the Web", nullptr, Kind::Item, true, -1},
      {"HelpMenu", "UntitledSeparator0", "-", nullptr, Kind::Separator, true, -1},
      {"HelpMenu", "HelpSendFeedback", "Send Feedback...", nullptr, Kind::Item, true, -1},
      {"HelpMenu", "kolvaneKeepmeinformed", "Keep Me Informed...", "Cmd+K", Kind::Item, true, -1},
      {"HelpMenu", "UntitledMenu1", "-", nullptr, Kind::Separator, true, -1},
      {"HelpMenu", "HelpSystemProfile", "System Profile...", "Cmd+I", Kind::Item, true, -1},
      {"HelpMenu", "UntitledMenu0", "-", nullptr, Kind::Separator, true, -1},
      {"HelpMenu", "AppleAboutPlovarMac", "About PlovarMac", nullptr, Kind::AppMenuItem, true, -1},
      {"HelpMenu", "UntitledMenu11", "-", nullptr, Kind::AppMenuSeparator, true, -1},
      {"HelpMenu", "AppleUpdateCheck", "Find Update...", nullptr, Kind::AppMenuItem, true, -1},
  };
  return theRows;
}

void MenuBar1::Destroy() {
  // Deleting runs the destructor, which detaches the menus from the registry before freeing them.
  delete Existing();
}

QString MenuBar1::ShortcutText(const char *shortcut) {
  if (!shortcut)
    return QString();
  QString text = QString::fromLatin1(shortcut);
  // Only a leading Cmd+ is rewritten, by replacing its first three characters: Cmd+N becomes
  // Ctrl+N, and Cmd+, becomes Ctrl+,. On macOS, Qt maps Ctrl to the Command key, so the modifier
  // there stays Command.
  if (text.startsWith(QLatin1String("Cmd+")))
    text.replace(0, 3, QStringLiteral("Ctrl"));
  return text;
}

MenuBar1::MenuBar1() {
  CommandRegistry &registry = CommandRegistry::instance();
  QHash<QString, QMenu *> menus; // menus and submenus built so far, by name
  for (const Row &row : Catalogue()) {
    const QString name = QString::fromLatin1(row.name);
    const QString caption = QString::fromUtf8(row.caption);
    // A top-level menu has no parent. A parent name that is not yet in the hash yields null, which
    // the assertion catches in debug builds.
    QMenu *parent = row.parent ? menus.value(QString::fromLatin1(row.parent)) : nullptr;
    Q_ASSERT_X(row.kind == Kind::Menu || parent, "MenuBar1", "a catalogue row names a parent not built yet");

    QAction *action = nullptr;
    switch (row.kind) {
    case Kind::Menu: {
      auto *menu = new QMenu(caption);
      menu->setObjectName(name);
      // Only top-level menus go into myMenus; submenus are created by their parent menu and are
      // deleted with it.
      myMenus << menu;
      menus.insert(name, menu);
      action = menu->menuAction();
      break;
    }
    case Kind::Submenu: {
      QMenu *menu = parent->addMenu(caption);
      menu->setObjectName(name);
      menus.insert(name, menu);
      action = menu->menuAction();
      break;
    }
    case Kind::Separator:
    case Kind::AppMenuSeparator:
      // Both separator kinds become plain separators; they differ only in the role set below.
      action = parent->addSeparator();
      break;
    case Kind::Item:
    case Kind::QuitItem:
    case Kind::PreferencesItem:
    case Kind::AppMenuItem:
      // addAction with a caption creates the action as a child of the menu, which lets Item find
      // it through findChild.
      action = parent->addAction(caption);
      break;
    }
    action->setObjectName(name);
    switch (row.kind) {
    case Kind::QuitItem:
      action->setMenuRole(QAction::QuitRole);
      break;
    case Kind::PreferencesItem:
      action->setMenuRole(QAction::PreferencesRole);
      break;
    case Kind::AppMenuItem:
    case Kind::AppMenuSeparator:
      // Only the about row gets AboutRole. The other application-menu rows, including their
      // separator, get ApplicationSpecificRole, so the platform may place them in the application
      // menu.
      action->setMenuRole(row.name == QByteArrayView("AppleAboutPlovarMac") ? QAction::AboutRole
                                                                            : QAction::ApplicationSpecificRole);
      break;
    case Kind::Menu:
    case Kind::Submenu:
    case Kind::Item:
    case Kind::Separator:
      // An explicit NoRole stops Qt from guessing a role from the caption text.
      action->setMenuRole(QAction::NoRole);
      break;
    }
    if (row.shortcut) {
      action->setShortcut(QKeySequence(ShortcutText(row.shortcut), QKeySequence::PortableText));
      // Windows without a bar of their own still answer the shortcuts, as the one menu bar does.
      action->setShortcutContext(Qt::ApplicationShortcut);
    }
    CommandRegistry::setAutoEnable(action, row.autoEnable);
    // Only the OpenRecentSampleEntry row has an index of 0 or more; App::OpenRecentSampleEntry
    // compares it with the index it is called with.
    if (row.index >= 0)
      CommandRegistry::setItemIndex(action, row.index);
    registry.addAction(action);
  }
  // The menus are handed over only after every row is built, so the registry sees them complete.
  registry.setMenus(myMenus);
}

MenuBar1::~MenuBar1() {
  // Clearing first keeps the registry from holding pointers to menus that are about to be deleted.
  CommandRegistry::instance().setMenus({});
  qDeleteAll(myMenus);
}

QAction *MenuBar1::Item(const QString &name) const {
  // Each top-level menu is matched by its own name, then searched recursively, which also reaches
  // submenus and the items created as their children. The first match in catalogue order wins; the
  // result is null if nothing matches.
  for (QMenu *menu : myMenus) {
    if (menu->objectName() == name)
      return menu->menuAction();
    if (auto *a = menu->findChild<QAction *>(name))
      return a;
  }
  return nullptr;
}
