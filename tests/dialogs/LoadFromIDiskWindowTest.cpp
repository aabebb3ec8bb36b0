// The Retrieve Logfiles window offscreen, with a fake connection.
#include "dialogs/LoadFromIDiskWindow.h"

#include "app/shared/QXFileRef.h"
#include "app/shared/QXProgressWheel.h"
#include "app/shared/QXToolsWindows.h"
#include "dialogs/QXWebDAV.h"
#include "tests/dialogs/FakeFtpConnection.h"
#include "tests/dialogs/RemoteLogTestSupport.h"
#include "tests/support/FindControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <curl/curl.h>
#include <sys/stat.h>

using namespace remotelog;

namespace {

class LoadFromIDiskWindowTest : public ::testing::Test {
protected:
  LoadFromIDiskWindow *open() {
    window = LoadFromIDiskWindow::Instance();
    window->SetProjectWindow(&receiver);
    window->show();
    return window;
  }
  template <class T> T *child(const char *name) { return FindControl<T>(window, name); }
  QLineEdit *field() { return child<QLineEdit>("IDiskNameField"); }
  QListWidget *list() { return child<QListWidget>("IDiskListBox"); }
  QPushButton *connectButton() { return child<QPushButton>("ReloadButton"); }
  QPushButton *copyButton() { return child<QPushButton>("OpenButton"); }
  QPushButton *closeButton() { return child<QPushButton>("CancelButton"); }
  QWidget *wheel() { return child<QWidget>("MainProgressBar"); }
  QXWebDAV *disk() { return window->myIDisk; }

  // Lists the fake folder through "Connect".
  void connectToFolder() {
    field()->setText(QStringLiteral("ftp://u:p@host/logs"));
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !disk()->IsBusy() && wheel()->isHidden(); }));
    server.calls.clear();
  }
  void selectRow(int row) { list()->item(row)->setSelected(true); }

  WindowEnvironment env;
  FakeFtpServer server;
  LogfileReceiver receiver;
  LoadFromIDiskWindow *window = nullptr;
};

TEST_F(LoadFromIDiskWindowTest, FirstOpeningShowsTheFormOfItsTable) {
  open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Retrieve Logfiles"));
  EXPECT_EQ(window->centralWidget()->size(), QSize(576, 296));
  const struct {
    const char *name;
    QRect place;
    QString text;
    bool enabled;
    bool visible;
  } controls[] = {
      {"IDiskListBox", {20, 46, 536, 198}, QString(), false, true},
      {"ReloadButton", {466, 14, 90, 20}, QStringLiteral("Connect"), false, true},
      {"OpenButton", {466, 256, 90, 20}, QStringLiteral("Copy"), false, true},
      {"CancelButton", {364, 256, 90, 20}, QStringLiteral("Close"), true, true},
      {"IDiskNameField", {161, 13, 293, 21}, QString(), true, true},
      {"IDiskTypePopup", {20, 14, 134, 20}, QStringLiteral("FTP"), true, true},
      {"MainProgressBar", {20, 260, 16, 16}, QString(), true, false},
  };
  for (const auto &c : controls) {
    SCOPED_TRACE(c.name);
    QWidget *w = child<QWidget>(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), c.place);
    EXPECT_EQ(w->isEnabled(), c.enabled);
    EXPECT_EQ(w->isVisible(), c.visible);
    EXPECT_TRUE(w->toolTip().isEmpty());
    EXPECT_EQ(w->font().pixelSize(), 12);
    if (auto *button = qobject_cast<QPushButton *>(w)) {
      EXPECT_EQ(button->text(), c.text);
    }
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
      EXPECT_EQ(line->text(), c.text);
    }
    if (auto *popup = qobject_cast<QComboBox *>(w)) {
      EXPECT_EQ(popup->count(), 1);
      EXPECT_EQ(popup->currentText(), c.text);
    }
  }
  EXPECT_EQ(list()->count(), 0);
  EXPECT_TRUE(copyButton()->isDefault());
  EXPECT_NE(qobject_cast<QXProgressWheel *>(wheel()), nullptr);
  EXPECT_EQ(disk()->objectName(), QStringLiteral("myIDisk"));
  EXPECT_EQ(disk()->GetDiskType(), QXWebDAV::kDiskTypeFTP);
  EXPECT_EQ(LoadFromIDiskWindow::Instance(), window); // one window at a time
}

TEST_F(LoadFromIDiskWindowTest, RemembersItsPositionUnderItsPostfix) {
  env.services.store.values.insert(QStringLiteral("WindowPositionPrefix_WDL"), QXValue("130,140"));
  open();
  EXPECT_EQ(window->pos(), QPoint(130, 140));
  window->move(150, 160);
  QCoreApplication::processEvents();
  QXTools::FlushWindowGeometry();
  EXPECT_EQ(env.services.store.GetProperty(QStringLiteral("WindowPositionPrefix_WDL")).ToText(),
            QStringLiteral("150,160"));
  EXPECT_FALSE(env.services.store.HasProperty(QStringLiteral("WindowSizePrefix_WDL")));
}

TEST_F(LoadFromIDiskWindowTest, ControlsFollowTheirEdgesWhenResized) {
  open();
  window->resize(window->width() + 100, window->height() + 60);
  QCoreApplication::processEvents();
  const struct {
    const char *name;
    QRect place;
  } controls[] = {
      {"IDiskListBox", {20, 46, 636, 258}},   {"ReloadButton", {566, 14, 90, 20}},
      {"OpenButton", {566, 316, 90, 20}},     {"CancelButton", {464, 316, 90, 20}},
      {"IDiskNameField", {161, 13, 393, 21}}, {"IDiskTypePopup", {20, 14, 134, 20}},
      {"MainProgressBar", {20, 320, 16, 16}},
  };
  for (const auto &c : controls) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(child<QWidget>(c.name)->geometry(), c.place);
  }
}

TEST_F(LoadFromIDiskWindowTest, StoredNameAndTypeOnOpening) {
  const struct {
    const char *why;
    std::optional<QXValue> name;
    std::optional<QXValue> type;
    QString field;
    QString storedAfter; // empty: nothing stored
  } cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, QString(), QString()},
      {"a name, written back", QXValue("ftp://me@host/logs"), std::nullopt, QStringLiteral("ftp://me@host/logs"),
       QStringLiteral("ftp://me@host/logs")},
      {"a password stored earlier goes", QXValue("ftp://me:pw@host/"), QXValue(0), QStringLiteral("ftp://me:pw@host/"),
       QStringLiteral("ftp://me@host/")},
      {"a type outside the rows", QXValue("h"), QXValue(1), QStringLiteral("h"), QStringLiteral("h")},
      {"a negative type", QXValue("h"), QXValue("-3"), QStringLiteral("h"), QStringLiteral("h")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    env.services.store.values.clear();
    env.services.store.writes.clear();
    if (c.name)
      env.services.store.values.insert(QStringLiteral("PlovarMac_FTPNameDefault"), *c.name);
    if (c.type)
      env.services.store.values.insert(QStringLiteral("PlovarMac_FTPType"), *c.type);
    open();
    EXPECT_EQ(field()->text(), c.field);
    EXPECT_EQ(connectButton()->isEnabled(), !c.field.isEmpty());
    EXPECT_FALSE(copyButton()->isEnabled());
    EXPECT_EQ(child<QComboBox>("IDiskTypePopup")->currentIndex(), 0);
    EXPECT_EQ(disk()->GetDiskType(), QXWebDAV::kDiskTypeFTP);
    if (!c.storedAfter.isEmpty()) {
      EXPECT_EQ(env.services.store.GetProperty(QStringLiteral("PlovarMac_FTPNameDefault")).ToText(), c.storedAfter);
      EXPECT_EQ(env.services.store.writes, QStringList{QStringLiteral("PlovarMac_FTPNameDefault")});
    } else
      EXPECT_FALSE(env.services.store.HasProperty(QStringLiteral("PlovarMac_FTPNameDefault")));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LoadFromIDiskWindow::Existing(), nullptr);
  }
}

TEST_F(LoadFromIDiskWindowTest, TypingAndSelectingFollowTheEnablingRule) {
  open();
  const QString key = QStringLiteral("PlovarMac_FTPNameDefault");
  field()->setFocus();
  QTest::keyClicks(field(), QStringLiteral("f"));
  EXPECT_TRUE(connectButton()->isEnabled());
  EXPECT_EQ(env.services.store.GetProperty(key).ToText(), QStringLiteral("f"));
  QTest::keyClick(field(), Qt::Key_Backspace);
  EXPECT_FALSE(connectButton()->isEnabled());
  EXPECT_FALSE(copyButton()->isEnabled());
  EXPECT_EQ(env.services.store.GetProperty(key).ToText(), QString());

  QTest::keyClicks(field(), QStringLiteral("ftp://me:pw@host/logs"));
  EXPECT_EQ(env.services.store.GetProperty(key).ToText(), QStringLiteral("ftp://me@host/logs"));

  server.names = {"access.log", "old-access.log"};
  connectToFolder();
  EXPECT_FALSE(copyButton()->isEnabled());
  selectRow(1);
  EXPECT_TRUE(copyButton()->isEnabled());
  list()->clearSelection();
  EXPECT_FALSE(copyButton()->isEnabled());
  EXPECT_TRUE(connectButton()->isEnabled());
  selectRow(0);
  field()->clear();
  EXPECT_FALSE(copyButton()->isEnabled());
  EXPECT_FALSE(connectButton()->isEnabled());
}

// A user who opens the window types the address at once, and Tab walks the form from its top
// left corner to "Copy".
TEST_F(LoadFromIDiskWindowTest, OpensInTheAddressFieldAndTabWalksFromTheTopLeft) {
  open();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget *focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus, field());
  QTest::keyClicks(focus, QStringLiteral("ftp://host"));
  EXPECT_EQ(field()->text(), QStringLiteral("ftp://host"));
  EXPECT_TRUE(connectButton()->isEnabled());

  QStringList walked{focus->objectName()};
  for (QWidget *w = focus->nextInFocusChain(); w != focus; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window))
      walked << w->objectName();
  EXPECT_EQ(walked, (QStringList{QStringLiteral("IDiskNameField"), QStringLiteral("ReloadButton"),
                                 QStringLiteral("IDiskListBox"), QStringLiteral("CancelButton"),
                                 QStringLiteral("OpenButton"), QStringLiteral("IDiskTypePopup")}));
}

TEST_F(LoadFromIDiskWindowTest, ConnectListsTheAccessLogsWhileTheInputsWait) {
  open();
  server.names = {"error.log", "b-access.log", "a-access.log"};
  field()->setText(QStringLiteral("ftp://u:p@host/logs"));
  QTest::mouseClick(connectButton(), Qt::LeftButton);
  // Working: the wheel turns and only "Close" can be used.
  EXPECT_TRUE(wheel()->isVisible());
  for (const char *name : {"IDiskNameField", "IDiskTypePopup", "IDiskListBox", "ReloadButton", "OpenButton"})
    EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
  EXPECT_TRUE(closeButton()->isEnabled());

  ASSERT_TRUE(WaitUntil([&] { return wheel()->isHidden(); }));
  ASSERT_EQ(list()->count(), 2);
  EXPECT_EQ(list()->item(0)->text(), QStringLiteral("a-access.log"));
  EXPECT_EQ(list()->item(1)->text(), QStringLiteral("b-access.log"));
  EXPECT_TRUE(list()->isEnabled());
  EXPECT_TRUE(field()->isEnabled());
  EXPECT_TRUE(connectButton()->isEnabled());
  EXPECT_EQ(disk()->GetState(), 0);
  EXPECT_EQ(server.calls, (QStringList{QStringLiteral("open ftp://u:p@host/logs/"), QStringLiteral("list"),
                                       QStringLiteral("close")}));
  EXPECT_TRUE(env.boxes.isEmpty());

  // Even rows are painted light blue under the row; odd rows keep the list's colour.
  QImage image(10, 10, QImage::Format_RGB32);
  for (int row : {0, 1}) {
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_FALSE(window->IDiskListBox_CellBackgroundPaint(&painter, row, image.rect()));
    painter.end();
    EXPECT_EQ(image.pixelColor(5, 5), row == 0 ? QColor(0xED, 0xF3, 0xFE) : QColor(Qt::white)) << row;
  }

  // Changing the type empties and disables the list.
  window->DiskTypeChanged(0);
  EXPECT_EQ(list()->count(), 0);
  EXPECT_FALSE(list()->isEnabled());
}

TEST_F(LoadFromIDiskWindowTest, AFailedConnectShowsOneBoxAndLeavesTheListEmpty) {
  open();
  server.names = {"access.log"};
  connectToFolder();
  ASSERT_EQ(list()->count(), 1);
  server.openCode = CURLE_COULDNT_CONNECT;
  QTest::mouseClick(connectButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return wheel()->isHidden(); }));
  EXPECT_EQ(env.boxNames, QStringList{QStringLiteral("QXWebDAV_MO")});
  EXPECT_TRUE(env.boxes.value(0).endsWith(QStringLiteral("[ MO:7]")));
  EXPECT_EQ(list()->count(), 0);
  EXPECT_FALSE(list()->isEnabled());
  EXPECT_TRUE(connectButton()->isEnabled());
}

TEST_F(LoadFromIDiskWindowTest, CopyHandsATemporaryFileToTheProjectWindow) {
  open();
  server.names = {"access.log"};
  server.fetchBytes = QByteArray("a\r\nb\0c\xff", 7);
  connectToFolder();
  selectRow(0);
  QTest::mouseClick(copyButton(), Qt::LeftButton);
  EXPECT_FALSE(closeButton()->isEnabled());
  EXPECT_FALSE(list()->isEnabled());
  EXPECT_FALSE(copyButton()->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return wheel()->isHidden(); }));

  ASSERT_EQ(receiver.files.size(), 1);
  const QString path = receiver.files[0]->Path();
  EXPECT_TRUE(path.startsWith(env.temp.path() + QStringLiteral("/PlovarMac-"))) << path.toStdString();
  EXPECT_TRUE(path.endsWith(QStringLiteral("-access.log"))) << path.toStdString();
  QFile copy(path);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), server.fetchBytes);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(server.calls, (QStringList{QStringLiteral("open ftp://u:p@host/logs/"), QStringLiteral("fetch access.log"),
                                       QStringLiteral("close")}));
  EXPECT_TRUE(closeButton()->isEnabled());
  EXPECT_TRUE(list()->isEnabled());
  EXPECT_TRUE(copyButton()->isEnabled());
  EXPECT_TRUE(env.boxes.isEmpty());
}

TEST_F(LoadFromIDiskWindowTest, FailedCopiesShowOneBoxAndKeepNoFile) {
  const struct {
    const char *why;
    QByteArray name;
    int openCode;
    int fetchCode;
    QString box;
    QStringList calls;
  } cases[] = {
      {"the connection fails",
       "access.log",
       CURLE_LOGIN_DENIED,
       0,
       QStringLiteral("QXWebDAV_MO"),
       {QStringLiteral("open ftp://u:p@host/logs/"), QStringLiteral("close")}},
      {"the transfer fails",
       "access.log",
       0,
       CURLE_REMOTE_FILE_NOT_FOUND,
       QStringLiteral("QXWebDAV_CPF"),
       {QStringLiteral("open ftp://u:p@host/logs/"), QStringLiteral("fetch access.log"), QStringLiteral("close")}},
      // The local name would pass the file system's limit: the rename fails and is reported.
      {"no local name can be made",
       QByteArray(250, 'x') + "access.log",
       0,
       0,
       QStringLiteral("CopyFailedBox"),
       {QStringLiteral("open ftp://u:p@host/logs/"), QStringLiteral("close")}},
  };
  open();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    server.openCode = 0;
    server.names = {c.name};
    connectToFolder();
    ASSERT_EQ(list()->count(), 1);
    env.boxNames.clear();
    server.openCode = c.openCode;
    server.fetchCode = c.fetchCode;
    selectRow(0);
    QTest::mouseClick(copyButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return wheel()->isHidden(); }));
    EXPECT_EQ(env.boxNames, QStringList{c.box});
    EXPECT_EQ(server.calls, c.calls);
    EXPECT_TRUE(receiver.files.isEmpty());
    EXPECT_EQ(env.temporaryFiles(), QStringList());
    EXPECT_TRUE(closeButton()->isEnabled());
  }
}

TEST_F(LoadFromIDiskWindowTest, ACopyForAProjectWindowThatHasGoneKeepsNothing) {
  auto *gone = new LogfileReceiver;
  open();
  window->SetProjectWindow(gone);
  server.names = {"access.log"};
  connectToFolder();
  selectRow(0);
  QTest::mouseClick(copyButton(), Qt::LeftButton);
  delete gone;
  ASSERT_TRUE(WaitUntil([&] { return wheel()->isHidden(); }));
  EXPECT_EQ(server.calls.value(1), QStringLiteral("fetch access.log"));
  EXPECT_EQ(env.temporaryFiles(), QStringList());
  EXPECT_TRUE(env.boxes.isEmpty());
}

TEST_F(LoadFromIDiskWindowTest, ClosingDuringACopyAbortsItAndLeavesNothing) {
  open();
  server.names = {"access.log"};
  connectToFolder();
  selectRow(0);
  server.holdFetch = true;
  QTest::mouseClick(copyButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return server.calls.contains(QStringLiteral("fetch access.log")); }));
  EXPECT_EQ(env.temporaryFiles().size(), 1);
  window->close(); // the close box; "Close" itself is disabled while copying
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LoadFromIDiskWindow::Existing(), nullptr);
  EXPECT_EQ(server.calls.last(), QStringLiteral("close"));
  EXPECT_EQ(env.temporaryFiles(), QStringList());
  EXPECT_TRUE(receiver.files.isEmpty());
}

TEST_F(LoadFromIDiskWindowTest, ReturnCopiesEscapeClosesAndReopeningRetargets) {
  open();
  server.names = {"access.log"};
  connectToFolder();
  selectRow(0);

  // The project window that opened it last receives the file.
  LogfileReceiver second;
  LoadFromIDiskWindow *again = LoadFromIDiskWindow::Instance();
  EXPECT_EQ(again, window);
  again->hide();
  again->SetProjectWindow(&second);
  again->show();
  EXPECT_EQ(list()->count(), 1);

  QTest::keyClick(window, Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([&] { return wheel()->isHidden(); }));
  EXPECT_EQ(second.files.size(), 1);
  EXPECT_TRUE(receiver.files.isEmpty());
  if (!second.files.isEmpty())
    QFile::remove(second.files[0]->Path());

  QTest::keyClick(window, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(LoadFromIDiskWindow::Existing(), nullptr);
}

} // namespace
