/*
 * Tests the QXTools window geometry helpers against a fake preference store installed through
 * QXAppServices. A position is kept as "x,y" text under "WindowPositionPrefix_" plus a postfix,
 * and a size is kept as "w,h" under "WindowSizePrefix_". Restoring rejects a zero or unreadable
 * coordinate and keeps a size within the widget's minimum. Saves are held pending and written once
 * after a delay; FlushWindowGeometry writes them at once, and a pending value is already seen by
 * the next restore. RememberWindowPlace ties restoring and saving to a shown window.
 */
#include "app/shared/QXToolsWindows.h"

#include "app/shared/QXAppServices.h"
#include "tests/support/FakeAppServices.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace {

class QXToolsWindowsTest : public ::testing::Test {
protected:
  // The store is attached to the services before Install, so every helper call in the test reaches
  // this fixture's store.
  void SetUp() override {
    services.preferences = &store;
    QXAppServices::Install(&services);
  }
  // Flushing comes before uninstalling, so a write still pending from this test lands here and not
  // in the next test's store.
  void TearDown() override {
    QXTools::FlushWindowGeometry();
    QXAppServices::Install(nullptr);
  }
  QString Stored(const QString &key) const { return store.values.value(key).ToText(); }

  // Declared before services, so by C++ member order it is destroyed after the services object
  // that points to it.
  FakePreferenceStore store;
  FakeAppServices services;
};

TEST_F(QXToolsWindowsTest, PositionRestoreRules) {
  struct Row {
    const char *name;
    const char *stored; // null: key missing
    // 33,44 is where each window starts, so it is the expected result whenever the stored value is
    // rejected.
    QPoint expected;
  } rows[] = {
      {"stored place", "150,90", {150, 90}},
      {"screen left of the main one", "-1200,40", {-1200, 40}},
      {"zero left edge is ignored", "0,90", {33, 44}},
      {"zero top edge is ignored", "150,0", {33, 44}},
      {"missing top field reads as zero", "150", {33, 44}},
      {"unreadable text reads as zero", "left,top", {33, 44}},
      {"empty value", "", {33, 44}},
      {"missing key", nullptr, {33, 44}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared on every row, so a value from the row before cannot stand in for a missing key.
    store.values.clear();
    if (row.stored)
      store.values.insert(QStringLiteral("WindowPositionPrefix_Test"), QString::fromLatin1(row.stored));
    QWidget window;
    // This starting place is what remains when nothing is restored.
    window.move(33, 44);
    QXTools::SetWindowPositionBasedOnPostfix(&window, QStringLiteral("Test"));
    EXPECT_EQ(window.pos(), row.expected);
  }
}

// Minimum 300x200 and start 400x300: each axis is raised to the minimum on its own, so "640,10"
// becomes 640,200, while a fixed-size window keeps 400x300.
TEST_F(QXToolsWindowsTest, SizeRestoreRules) {
  struct Row {
    const char *name;
    const char *stored;
    bool fixed;
    QSize expected;
  } rows[] = {
      {"stored size", "700,500", false, {700, 500}},
      {"below the minimum width and height", "100,50", false, {300, 200}},
      {"below the minimum height only", "640,10", false, {640, 200}},
      {"zero fields take the minimum", "0,0", false, {300, 200}},
      {"fixed-size window ignores a stored size", "700,500", true, {400, 300}},
      {"missing key", nullptr, false, {400, 300}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    store.values.clear();
    if (row.stored)
      store.values.insert(QStringLiteral("WindowSizePrefix_Test"), QString::fromLatin1(row.stored));
    QWidget window;
    window.setMinimumSize(300, 200);
    window.resize(400, 300);
    if (row.fixed)
      window.setFixedSize(400, 300);
    QXTools::SetWindowSizeBasedOnPostfix(&window, QStringLiteral("Test"));
    EXPECT_EQ(window.size(), row.expected);
  }
}

// Without a minimum to lift it, a zero width rejects the whole stored size, and the start size
// stays.
TEST_F(QXToolsWindowsTest, ZeroSizeWithoutMinimumIsNotApplied) {
  store.values.insert(QStringLiteral("WindowSizePrefix_Test"), QStringLiteral("0,300"));
  QWidget window;
  window.resize(400, 300);
  QXTools::SetWindowSizeBasedOnPostfix(&window, QStringLiteral("Test"));
  EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST_F(QXToolsWindowsTest, SavedValuesAreDecimalPairs) {
  QWidget window;
  // A negative left edge must be written with its minus sign, as in "-40,25".
  window.move(-40, 25);
  window.resize(640, 480);
  QXTools::SaveWindowPositionBasedOnPostfix(&window, QStringLiteral("AboutWindow"));
  QXTools::SaveWindowSizeBasedOnPostfix(&window, QStringLiteral("AboutWindow"));
  QXTools::FlushWindowGeometry();
  EXPECT_EQ(Stored(QStringLiteral("WindowPositionPrefix_AboutWindow")), QStringLiteral("-40,25"));
  EXPECT_EQ(Stored(QStringLiteral("WindowSizePrefix_AboutWindow")), QStringLiteral("640,480"));
  // The size is stored as text, not as a number value.
  EXPECT_TRUE(store.values.value(QStringLiteral("WindowSizePrefix_AboutWindow")).IsText());
}

TEST_F(QXToolsWindowsTest, BurstOfMovesIsWrittenOnceWithTheLastPlace) {
  QWidget window;
  // Thirty saves in a row; the last place is 130,230.
  for (int i = 1; i <= 30; ++i) {
    window.move(100 + i, 200 + i);
    QXTools::SaveWindowPositionBasedOnPostfix(&window, QStringLiteral("ResultWindow"));
  }
  // Nothing is written right after the burst, because saves wait out the write delay.
  EXPECT_TRUE(store.writes.isEmpty());
  QElapsedTimer waited;
  waited.start();
  // Polls every 20 ms for at most five seconds until the single delayed write arrives.
  while (store.writes.isEmpty() && waited.elapsed() < 5000)
    QTest::qWait(20);
  EXPECT_EQ(store.writes.size(), 1);
  EXPECT_EQ(Stored(QStringLiteral("WindowPositionPrefix_ResultWindow")), QStringLiteral("130,230"));
  // Waits a full delay more to show that the burst gives no second write.
  QTest::qWait(QXTools::kGeometryWriteDelayMs + 50);
  EXPECT_EQ(store.writes.size(), 1);
}

TEST_F(QXToolsWindowsTest, PendingPlaceIsSeenByTheNextWindowOfItsKind) {
  QWidget first;
  first.move(321, 123);
  QXTools::SaveWindowPositionBasedOnPostfix(&first, QStringLiteral("ProjectDetailWindow"));
  QWidget second;
  // No flush happened, yet the second window gets 321,123: restoring reads the pending value
  // before the store.
  QXTools::SetWindowPositionBasedOnPostfix(&second, QStringLiteral("ProjectDetailWindow"));
  EXPECT_EQ(second.pos(), QPoint(321, 123));
}

TEST_F(QXToolsWindowsTest, NoStoreMeansNothingHappens) {
  // With no store, both the save and the restore do nothing; reattaching the store and flushing
  // then shows that nothing was queued either.
  services.preferences = nullptr;
  QWidget window;
  window.move(10, 10);
  QXTools::SaveWindowPositionBasedOnPostfix(&window, QStringLiteral("Test"));
  QXTools::SetWindowPositionBasedOnPostfix(&window, QStringLiteral("Test"));
  services.preferences = &store;
  QXTools::FlushWindowGeometry();
  EXPECT_TRUE(store.writes.isEmpty());
  EXPECT_EQ(window.pos(), QPoint(10, 10));
}

TEST_F(QXToolsWindowsTest, RememberedWindowRestoresAndSavesWhileShown) {
  store.values.insert(QStringLiteral("WindowPositionPrefix_WDL"), QStringLiteral("210,120"));
  store.values.insert(QStringLiteral("WindowSizePrefix_WDL"), QStringLiteral("800,600"));
  QWidget window;
  window.resize(400, 300);
  // PositionOnly restores the stored position and leaves the stored size alone.
  QXTools::RememberWindowPlace(&window, QStringLiteral("WDL"), QXTools::WindowPlace::PositionOnly);
  EXPECT_EQ(window.pos(), QPoint(210, 120));
  EXPECT_EQ(window.size(), QSize(400, 300)); // position only
  window.show();
  window.move(260, 170);
  window.resize(500, 350);
  // After show, the move is saved; the size key keeps 800,600, since PositionOnly does not save
  // size.
  QXTools::FlushWindowGeometry();
  EXPECT_EQ(Stored(QStringLiteral("WindowPositionPrefix_WDL")), QStringLiteral("260,170"));
  EXPECT_EQ(Stored(QStringLiteral("WindowSizePrefix_WDL")), QStringLiteral("800,600"));
}

} // namespace
