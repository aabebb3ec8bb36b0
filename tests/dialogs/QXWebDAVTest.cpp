// The remote resource mounter's states and boxes, through a fake connection.
#include "dialogs/QXWebDAV.h"

#include "app/shared/QXFileRef.h"
#include "app/shared/QXMessageBox.h"
#include "tests/dialogs/FakeFtpConnection.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include <curl/curl.h>

#include <optional>

namespace {

// Prefix of the mount-failure box. Each test appends the error code and "]"; for example,
// CURLE_LOGIN_DENIED gives "67]".
const QString kMountFailed = QStringLiteral(
    "Failed to mount the network resource. Most likely, you entered a wrong resource name or the resource is mounted "
    "by Finder.\n\nPlease eject the network disk frist. Should this problem continue to appear, please contact your "
    "provider or kolvane.[ MO:");

// Each test gets its own fake server, a parent window, a QXWebDAV bound to that window, and a temp
// folder. Message boxes are captured instead of shown.
class QXWebDAVTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The handler records each box's text and returns 0 as the chosen button, so no dialog blocks
    // the test.
    QXMessageBox::SetHandler([this](const QXMessageBox::Request &r) {
      boxes << r.text;
      return 0;
    });
  }
  // Clearing the handler keeps the lambda, which captures this, from outliving the fixture.
  void TearDown() override { QXMessageBox::SetHandler({}); }

  // MountIDisk reports through a callback. This waits up to 5000 ms for it and fails the test if
  // it never comes.
  void mount(const QString &name = QStringLiteral("ftp://u:p@host/logs")) {
    bool done = false;
    disk.MountIDisk(name, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }, 5000));
  }

  // server and window are declared before disk, so disk is built after both and destroyed before
  // both.
  FakeFtpServer server;
  QWidget window;
  QXWebDAV disk{&window};
  QStringList boxes;
  TempDir local;
};

TEST_F(QXWebDAVTest, MountListUnmountRunTheirStepsInOrder) {
  server.names = {"access.log", "error.log"};
  mount();
  // In these tests, state 1 means mounted and 0 means not mounted.
  EXPECT_EQ(disk.GetState(), 1);
  EXPECT_EQ(disk.myDiskAccountName, QStringLiteral("ftp://u:p@host/logs"));

  // Mounting again while mounted does nothing, and says so at once.
  bool again = false;
  // The callback runs before MountIDisk returns, so it can be checked at once without waiting.
  disk.MountIDisk(QStringLiteral("ftp://other/"), [&] { again = true; });
  EXPECT_TRUE(again);

  std::optional<QStringList> names;
  // The listing runs in the background, so IsBusy is true right after the call. The callback later
  // receives only the access logs, while myResult keeps the raw listing joined by line feeds.
  disk.GetFilesListing([&](const QStringList &n) { names = n; });
  EXPECT_TRUE(disk.IsBusy());
  ASSERT_TRUE(WaitUntil([&] { return names.has_value(); }, 5000));
  EXPECT_EQ(*names, QStringList{QStringLiteral("access.log")});
  EXPECT_EQ(disk.myResult, QStringLiteral("access.log\nerror.log"));

  disk.UnMountIDisk();
  EXPECT_EQ(disk.GetState(), 0);
  // The fake server records each call in order. The opened address gained a trailing slash, as
  // GetWebDAVInetURL adds.
  EXPECT_EQ(server.calls, (QStringList{QStringLiteral("open ftp://u:p@host/logs/"), QStringLiteral("list"),
                                       QStringLiteral("close")}));
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(QXWebDAVTest, AFailedConnectionShowsOneMountBoxWithTheCode) {
  server.openCode = CURLE_LOGIN_DENIED;
  mount();
  EXPECT_EQ(disk.GetState(), 0);
  // A failed open still closes the connection, and it shows exactly one box.
  EXPECT_EQ(boxes, QStringList{kMountFailed + QStringLiteral("67]")});
  EXPECT_EQ(server.calls, (QStringList{QStringLiteral("open ftp://u:p@host/logs/"), QStringLiteral("close")}));

  // Nothing is mounted, so listing and copying run nothing and show nothing.
  std::optional<QStringList> names;
  // With nothing mounted, listing and copying call back at once with an empty list or false. The
  // server's calls stay at the two from the mount.
  disk.GetFilesListing([&](const QStringList &n) { names = n; });
  ASSERT_TRUE(names.has_value());
  EXPECT_TRUE(names->isEmpty());
  std::optional<bool> copied;
  disk.CopyFromDisk(QStringLiteral("access.log"), QXFileRef::Create(local.file(QStringLiteral("x"))),
                    [&](bool ok) { copied = ok; });
  EXPECT_EQ(copied, false);
  EXPECT_EQ(server.calls.size(), 2);
  EXPECT_EQ(boxes.size(), 1);
}

TEST_F(QXWebDAVTest, AddressesRefusedBeforeAnyConnection) {
  // Each address is refused before any connection. Control characters give CURLE_URL_MALFORMAT;
  // other schemes and the IDisk type give CURLE_UNSUPPORTED_PROTOCOL. The empty call list at the
  // end covers all six cases.
  const struct {
    const char *why;
    QString name;
    int diskType;
    int code;
  } cases[] = {
      {"line feed", QStringLiteral("ftp://host/\nQUIT"), QXWebDAV::kDiskTypeFTP, CURLE_URL_MALFORMAT},
      {"carriage return", QStringLiteral("ftp://host/a\rb"), QXWebDAV::kDiskTypeFTP, CURLE_URL_MALFORMAT},
      {"NUL", QStringLiteral("ftp://host/a") + QChar(0), QXWebDAV::kDiskTypeFTP, CURLE_URL_MALFORMAT},
      {"other scheme", QStringLiteral("http://host/logs"), QXWebDAV::kDiskTypeFTP, CURLE_UNSUPPORTED_PROTOCOL},
      {"file scheme", QStringLiteral("file:///etc"), QXWebDAV::kDiskTypeFTP, CURLE_UNSUPPORTED_PROTOCOL},
      {"WebDAV type", QStringLiteral("someone"), QXWebDAV::kDiskTypeIDisk, CURLE_UNSUPPORTED_PROTOCOL},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.why);
    boxes.clear();
    disk.SetDiskType(c.diskType);
    mount(c.name);
    EXPECT_EQ(disk.GetState(), 0);
    EXPECT_EQ(boxes, QStringList{kMountFailed + QString::number(c.code) + QLatin1Char(']')});
  }
  EXPECT_TRUE(server.calls.isEmpty());
}

TEST_F(QXWebDAVTest, FailedListingAndCopyKeepTheStateAndShowTheirOwnBox) {
  mount();
  // Codes set on the fake server make the next list or fetch fail. The boxes carry LS or CPF with
  // that code, and the disk stays mounted.
  server.listCode = CURLE_FTP_COULDNT_RETR_FILE;
  std::optional<QStringList> names;
  disk.GetFilesListing([&](const QStringList &n) { names = n; });
  ASSERT_TRUE(WaitUntil([&] { return names.has_value(); }, 5000));
  EXPECT_TRUE(names->isEmpty());
  EXPECT_EQ(disk.GetState(), 1);

  server.fetchCode = CURLE_REMOTE_FILE_NOT_FOUND;
  const QString path = local.write(QStringLiteral("copy"), "partial");
  std::optional<bool> copied;
  disk.CopyFromDisk(QStringLiteral("access.log"), QXFileRef::Create(path), [&](bool ok) { copied = ok; });
  ASSERT_TRUE(WaitUntil([&] { return copied.has_value(); }, 5000));
  EXPECT_FALSE(*copied);
  EXPECT_EQ(disk.GetState(), 1);
  // The failed copy removes the local file, even though it held "partial" before the call.
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(boxes, (QStringList{QStringLiteral("General system related error found.[ LS:19]"),
                                QStringLiteral("General system related error found.[ CPF:78]")}));
}

TEST_F(QXWebDAVTest, UnmountingDuringACopyAbortsItAndLeavesNoFile) {
  mount();
  // holdFetch keeps the fetch pending, so the unmount arrives mid-transfer.
  server.holdFetch = true;
  const QString path = local.write(QStringLiteral("copy"), "partial");
  bool reported = false;
  disk.CopyFromDisk(QStringLiteral("access.log"), QXFileRef::Create(path), [&](bool) { reported = true; });
  EXPECT_TRUE(disk.IsBusy());
  disk.UnMountIDisk();
  // One pass of the event loop lets any queued report arrive, and none may.
  QCoreApplication::processEvents();
  EXPECT_FALSE(reported);
  EXPECT_FALSE(disk.IsBusy());
  EXPECT_EQ(disk.GetState(), 0);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(QXWebDAVTest, ATypeChangeWhileMountedUnmountsFirst) {
  mount();
  // Setting the type the disk already has keeps the mount; only a different type closes it.
  disk.SetDiskType(QXWebDAV::kDiskTypeFTP);
  EXPECT_EQ(disk.GetState(), 1);
  EXPECT_FALSE(server.calls.contains(QStringLiteral("close")));
  disk.SetDiskType(QXWebDAV::kDiskTypeIDisk);
  EXPECT_EQ(disk.GetState(), 0);
  EXPECT_EQ(server.calls.last(), QStringLiteral("close"));
  EXPECT_EQ(disk.GetDiskType(), QXWebDAV::kDiskTypeIDisk);
}

TEST_F(QXWebDAVTest, ResourceUrlByDiskType) {
  EXPECT_EQ(disk.GetWebDAVInetURL(QStringLiteral("ftp://h/logs")), QStringLiteral("ftp://h/logs/"));
  EXPECT_EQ(disk.GetWebDAVInetURL(QStringLiteral("ftp://h/logs/")), QStringLiteral("ftp://h/logs/"));
  disk.SetDiskType(QXWebDAV::kDiskTypeIDisk);
  EXPECT_EQ(disk.GetWebDAVInetURL(QStringLiteral("someone")), QStringLiteral("http://idisk.mac.com/someone/"));
  // A type that is neither FTP nor IDisk gives an empty address.
  disk.SetDiskType(7);
  EXPECT_EQ(disk.GetWebDAVInetURL(QStringLiteral("someone")), QString());
}

TEST(QXWebDAVListingTest, OffersAccessLogsThatCanBeLocalNamesInByteOrder) {
  // As these lists show, a name is kept when it contains access.log in any letter case. It is
  // dropped when it starts with a dot, holds a slash or a carriage return, or only partly matches.
  // The kept names are sorted by raw bytes, so upper case comes first and 0xC3 sorts before 0xE9.
  const QList<QByteArray> listed = {
      "x;touch pwned access.log",
      "error.log",
      "access.log",
      ".hidden_access.log",
      "ACCESS.LOG.1",
      "a, b access.log", // one name; a listing of one name a line never splits it
      "sub/access.log",
      "..",
      "bad\raccess.log",
      "caf\xe9-access.log",
      "caf\xc3\xa9-access.log",
      "access.lo",
  };
  const QList<QByteArray> offered = {"ACCESS.LOG.1",           "a, b access.log",    "access.log",
                                     "caf\xc3\xa9-access.log", "caf\xe9-access.log", "x;touch pwned access.log"};
  EXPECT_EQ(QXWebDAV::AccessLogNames(listed), offered);
  // A name that is not valid UTF-8 shows as the same text as its UTF-8 spelling, so both listed
  // forms read alike.
  EXPECT_EQ(QXWebDAV::DisplayName("caf\xe9"), QString::fromUtf8("caf\xc3\xa9"));
  EXPECT_EQ(QXWebDAV::DisplayName("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
}

} // namespace
