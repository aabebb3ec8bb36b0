#include "project/wProjectWindow.h"

#include "app/shared/QXAppServices.h"
#include "app/shared/QXFileRef.h"
#include "app/shared/QXPreferenceStore.h"
#include "engine/QXWebAnalyser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// A project file without settings: opening it must not raise a message box.
static const QByteArray kEmptyProject = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n</dict>\n</plist>\n");

namespace {

class FakeStore : public QXPreferenceStore {
public:
  QXValue GetProperty(const QString &key) const override {
    return values.contains(key) ? values.value(key) : QXValue("- not found - ");
  }
  void SetProperty(const QString &key, const QXValue &value) override { values.insert(key, value); }
  bool HasProperty(const QString &key) override { return values.contains(key); }
  QHash<QString, QXValue> values;
};

class FakeServices : public QXAppServices {
public:
  QXPreferenceStore *GetPreferences() override { return &store; }
  QXPreferenceStore *GetGlobalPreferences() override { return &store; }
  QString GetPrinterSetupString() override { return QString(); }
  QString GetAppName() const override { return QStringLiteral("PlovarMac"); }
  QString GetAppVersion() const override { return QStringLiteral("1.0"); }
  QString GetServerURL() const override { return QStringLiteral("http://127.0.0.1"); }
  FakeStore store;
};

class wProjectWindowTest : public ::testing::Test {
protected:
  void SetUp() override { QXAppServices::Install(&services); }
  void TearDown() override {
    QXAppServices::Install(nullptr);
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<wProjectWindow *>(w))
        windows << w;
    for (const QPointer<QWidget> &w : windows)
      delete w.data();
  }
  FakeServices services;
};

TEST_F(wProjectWindowTest, NewWindowIsUntitledAndShown) {
  auto *window = new wProjectWindow();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project Settings"));
  EXPECT_EQ(window->myCurrentFile, nullptr);
  EXPECT_FALSE(window->myDoNotSaveSettingChange);
  EXPECT_NE(window->menuBar(), nullptr);
}

TEST_F(wProjectWindowTest, OpeningAFileNamesTheWindowAndRemembersIt) {
  TempDir dir;
  const QString path = dir.write(QStringLiteral("Sales.prp"), kEmptyProject);
  auto *window = new wProjectWindow();
  EXPECT_FALSE(window->DoFileOpen(nullptr));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project Settings"));
  EXPECT_TRUE(services.store.values.isEmpty());

  auto file = QXFileRef::Create(path);
  EXPECT_TRUE(window->DoFileOpen(file));
  EXPECT_EQ(window->myCurrentFile, file);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Sales.prp : Report Settings"));
  const QString stored = services.store.values.value(QStringLiteral("lastFileOpened")).ToText();
  EXPECT_EQ(stored, file->SavedDataBase64());
  ASSERT_NE(QXFileRef::ResolveBase64(stored), nullptr);
  EXPECT_EQ(QXFileRef::ResolveBase64(stored)->Path(), file->Path());
}

TEST_F(wProjectWindowTest, CancelledOpenDialogLeavesTheWindowUntitled) {
  auto *window = new wProjectWindow();
  bool sawDialog = false;
  QTimer::singleShot(0, [&] {
    if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
      sawDialog = true;
      dialog->reject();
    }
  });
  EXPECT_FALSE(window->DoFileOpen());
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(window->myCurrentFile, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Project Settings"));
}

TEST_F(wProjectWindowTest, SharedWindowIsReusedWhileOpen) {
  wProjectWindow *shared = wProjectWindow::Instance();
  EXPECT_EQ(wProjectWindow::Instance(), shared);
  auto *other = new wProjectWindow();
  EXPECT_EQ(wProjectWindow::Instance(), shared);
  QPointer<wProjectWindow> closed = shared;
  shared->close(); // deletes itself
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  wProjectWindow *next = wProjectWindow::Instance();
  EXPECT_NE(next, other);
  EXPECT_TRUE(next->isVisible());
}

TEST_F(wProjectWindowTest, RestoresTheLastPlaceOfItsKind) {
  services.store.values.insert(QStringLiteral("WindowPositionPrefix_ProjectDetailWindow"), QStringLiteral("77,66"));
  services.store.values.insert(QStringLiteral("WindowSizePrefix_ProjectDetailWindow"), QStringLiteral("10,10"));
  auto *window = new wProjectWindow();
  EXPECT_EQ(window->pos(), QPoint(77, 66));
  EXPECT_EQ(window->size(), QSize(697, 496)); // the minimum
}

TEST_F(wProjectWindowTest, CtrlWClosesTheFrontWindow) {
  QPointer<wProjectWindow> window = new wProjectWindow();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, Qt::Key_W);
  EXPECT_TRUE(window->isVisible()) << "w without Ctrl";
  QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

} // namespace

TEST_F(wProjectWindowTest, OpeningAProjectLoadsItsSettingsIntoTheAnalyser) {
  TempDir dir;
  auto source = QXWebAnalyser::Create();
  source->SetReportProperty(1000, QStringLiteral("Shop traffic"));
  QXFileRefRef file = QXFileRef::Create(dir.file(QStringLiteral("Shop.prp")));
  ASSERT_TRUE(source->SaveToFile(file));

  auto *window = new wProjectWindow();
  EXPECT_TRUE(window->DoFileOpen(file));
  EXPECT_EQ(window->myAnalyser->GetReportProperty(1000), QStringLiteral("Shop traffic"));
}

TEST_F(wProjectWindowTest, AnUnreadableProjectSaysSoAndKeepsTheSettings) {
  TempDir dir;
  auto *window = new wProjectWindow();
  window->myAnalyser->SetReportProperty(1000, QStringLiteral("Before"));
  QString shown;
  QTimer::singleShot(0, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  (void)window->DoFileOpen(QXFileRef::Create(dir.write(QStringLiteral("Broken.prp"), QByteArray("<plist"))));
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(window->myAnalyser->GetReportProperty(1000), QStringLiteral("Before"));
}
