/*
 * Exercises CommandRegistry, the shared registry that maps the names of menu actions to handlers.
 * Each test starts from a File menu of four named actions. Dispatch tries a handler bound to the
 * front widget's window, then the application's handler, then a fallback. Trigger refuses an item
 * that its enablers leave disabled. Handlers record "who:index", so each test can check which
 * handler answered and with what item index.
 */
#include "platform/CommandRegistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <memory>

namespace {

class CommandRegistryTest : public ::testing::Test {
protected:
  // The registry is a single instance, so it is cleared first to drop whatever earlier tests
  // bound.
  void SetUp() override {
    registry().clear();
    menu = std::make_unique<QMenu>(QStringLiteral("&File"));
    menu->setObjectName(QStringLiteral("FileMenu"));
    for (const char *name : {"FileNewProject", "FileSave", "FileFTPAccess", "OpenRecentSampleEntry"}) {
      QAction *a = menu->addAction(QString::fromLatin1(name));
      a->setObjectName(QString::fromLatin1(name));
      registry().addAction(a);
    }
    // FileSave and FileFTPAccess are enabled only when an enabler turns them on, and
    // OpenRecentSampleEntry passes item index 0 to its handler instead of -1.
    CommandRegistry::setAutoEnable(action("FileSave"), false);
    CommandRegistry::setAutoEnable(action("FileFTPAccess"), false);
    CommandRegistry::setItemIndex(action("OpenRecentSampleEntry"), 0);
    registry().setMenus({menu.get()});
  }
  // TearDown runs before the fixture's members are destroyed, so the registry drops its actions
  // before the menu that owns them is deleted.
  void TearDown() override { registry().clear(); }

  static CommandRegistry &registry() { return CommandRegistry::instance(); }
  QAction *action(const char *name) { return registry().action(QString::fromLatin1(name)); }
  // Returns a handler that appends who and the item index, for example "app:-1" for a menu item
  // without an index.
  CommandRegistry::Handler record(const QString &who) {
    return [this, who](int index) { calls << who + QLatin1Char(':') + QString::number(index); };
  }

  std::unique_ptr<QMenu> menu;
  QStringList calls;
};

TEST_F(CommandRegistryTest, FrontWindowHandlerGoesFirstThenApplication) {
  QMainWindow project, results;
  registry().bindApplication(QStringLiteral("FileNewProject"), record(QStringLiteral("app")));
  registry().bindWindow(&project, QStringLiteral("FileNewProject"), record(QStringLiteral("project")));

  // Each row gives the front widget and the single call expected from it.
  struct Row {
    const char *name;
    QWidget *front;
    const char *expected;
  } rows[] = {
      {"window that binds the name", &project, "project:-1"},
      {"window that binds nothing", &results, "app:-1"},
      {"no front window", nullptr, "app:-1"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    EXPECT_TRUE(registry().dispatch(QStringLiteral("FileNewProject"), -1, row.front));
    EXPECT_EQ(calls, QStringList{QString::fromLatin1(row.expected)});
  }
}

TEST_F(CommandRegistryTest, ChildWidgetStandsForItsWindow) {
  QMainWindow project;
  // The child is owned by project, and dispatch treats it as that window when it looks up
  // bindings.
  auto *child = new QWidget(&project);
  registry().bindWindow(&project, QStringLiteral("FileNewProject"), record(QStringLiteral("project")));
  EXPECT_TRUE(registry().dispatch(QStringLiteral("FileNewProject"), -1, child));
  EXPECT_EQ(calls, QStringList{QStringLiteral("project:-1")});
}

TEST_F(CommandRegistryTest, UnboundNameAnswersNothingUnlessTheFallbackActs) {
  QMainWindow window;
  EXPECT_FALSE(registry().dispatch(QStringLiteral("FileNewProject"), -1, &window));
  // The fallback gets the name and the front widget; returning true makes the otherwise unbound
  // dispatch count as handled.
  registry().setFallback([this](const QString &name, QWidget *) {
    calls << QStringLiteral("fallback ") + name;
    return true;
  });
  EXPECT_TRUE(registry().dispatch(QStringLiteral("FileNewProject"), -1, &window));
  EXPECT_EQ(calls, QStringList{QStringLiteral("fallback FileNewProject")});
}

TEST_F(CommandRegistryTest, ClosedWindowDropsItsBindings) {
  registry().bindApplication(QStringLiteral("FileNewProject"), record(QStringLiteral("app")));
  auto window = std::make_unique<QMainWindow>();
  QWidget *raw = window.get();
  registry().bindWindow(raw, QStringLiteral("FileNewProject"), record(QStringLiteral("window")));
  EXPECT_TRUE(registry().isBoundByWindow(raw, QStringLiteral("FileNewProject")));
  // Destroying the window removes its bindings, so a dispatch with no front window falls through
  // to the application handler.
  window.reset();
  EXPECT_FALSE(registry().isBoundByWindow(raw, QStringLiteral("FileNewProject")));
  EXPECT_TRUE(registry().dispatch(QStringLiteral("FileNewProject"), -1, nullptr));
  EXPECT_EQ(calls, QStringList{QStringLiteral("app:-1")});
}

TEST_F(CommandRegistryTest, DisabledItemsAreNotDispatched) {
  QMainWindow project, results;
  registry().bindWindow(&project, QStringLiteral("FileSave"), record(QStringLiteral("save")));
  bool hasFile = false;
  // The enabler reads hasFile by reference, so changing hasFile between triggers decides whether
  // FileSave is enabled.
  registry().setWindowEnabler(&project, [&] { action("FileSave")->setEnabled(hasFile); });
  registry().setApplicationEnabler([this] { action("FileFTPAccess")->setEnabled(true); });

  // Automatic enabling off: disabled until the window's enabler turns it on.
  EXPECT_FALSE(registry().trigger(QStringLiteral("FileSave"), &project));
  EXPECT_TRUE(calls.isEmpty());
  hasFile = true;
  EXPECT_TRUE(registry().trigger(QStringLiteral("FileSave"), &project));
  EXPECT_EQ(calls, QStringList{QStringLiteral("save:-1")});

  // Another window in front: its enabler (none) leaves the item off.
  registry().updateEnabling(&results);
  EXPECT_FALSE(action("FileSave")->isEnabled());
  // The application's enabler turns its item on whichever window is in front, even with no
  // handler to answer it.
  EXPECT_TRUE(action("FileFTPAccess")->isEnabled());
  // The item is enabled but no handler is bound to it, so trigger still answers false.
  EXPECT_FALSE(registry().trigger(QStringLiteral("FileFTPAccess"), &results));
  // Automatic enabling on.
  EXPECT_TRUE(action("FileNewProject")->isEnabled());
  EXPECT_FALSE(registry().trigger(QStringLiteral("NoSuchItem"), &results));
}

TEST_F(CommandRegistryTest, ChosenActionReachesHandlerWithItsIndex) {
  registry().bindApplication(QStringLiteral("OpenRecentSampleEntry"), record(QStringLiteral("recent")));
  registry().bindApplication(QStringLiteral("FileNewProject"), record(QStringLiteral("new")));
  // Triggering the QAction itself reaches the bound handler, with index 0 for the indexed entry
  // and -1 for the other.
  action("OpenRecentSampleEntry")->trigger();
  action("FileNewProject")->trigger();
  EXPECT_EQ(calls, (QStringList{QStringLiteral("recent:0"), QStringLiteral("new:-1")}));
}

TEST_F(CommandRegistryTest, EveryWindowBarShowsTheSameMenus) {
  QMainWindow a, b;
  // Each main window gets its own bar, and both bars hold the one shared File menu.
  QMenuBar *barA = registry().installMenuBar(&a);
  QMenuBar *barB = registry().installMenuBar(&b);
  ASSERT_TRUE(barA && barB);
  EXPECT_NE(barA, barB);
  ASSERT_EQ(barA->actions().size(), 1);
  ASSERT_EQ(barB->actions().size(), 1);
  EXPECT_EQ(barA->actions().first()->menu(), menu.get());
  EXPECT_EQ(barB->actions().first()->menu(), menu.get());
  // A plain widget that is not a main window gets no bar.
  QWidget noLayout;
  EXPECT_EQ(registry().installMenuBar(&noLayout), nullptr);
}

} // namespace
