#include "platform/FtpAddress.h"

#include <gtest/gtest.h>

TEST(FtpAddressTest, WithoutPasswordDropsOnlyThePassword) {
  const struct {
    const char *typed;
    const char *stored;
  } cases[] = {
      {"ftp://user:secret@host/logs", "ftp://user@host/logs"},
      {"ftps://user:secret@host:2121/", "ftps://user@host:2121/"},
      {"user:secret@host/logs", "user@host/logs"},
      // An unescaped "@" in the password: everything up to the last "@" of the host part goes.
      {"ftp://user:p@ss@host/", "ftp://user@host/"},
      {"ftp://user:@host/", "ftp://user@host/"},
      {"ftp://user@host/a:b@c", "ftp://user@host/a:b@c"}, // "@" and ":" in the path stay
      {"ftp://host:21/logs", "ftp://host:21/logs"},       // a port is no password
      {"ftp://host/logs", "ftp://host/logs"},
      {"", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(FtpAddress::WithoutPassword(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored));
  }
}

TEST(FtpAddressTest, FolderUrlAddsTheDefaultSchemeAndOneFinalSlash) {
  const struct {
    const char *typed;
    const char *url;
  } cases[] = {
      {"ftp://host/logs", "ftp://host/logs/"},
      {"ftp://host/logs/", "ftp://host/logs/"}, // not "//", which would name the server's root
      {"host/logs", "ftp://host/logs/"},
      {"ftps://host", "ftps://host/"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(FtpAddress::FolderUrl(QString::fromUtf8(c.typed)), QByteArray(c.url));
  }
  EXPECT_EQ(FtpAddress::Scheme(QStringLiteral("FTPS://host")), QStringLiteral("ftps"));
  EXPECT_EQ(FtpAddress::Scheme(QStringLiteral("host")), QStringLiteral("ftp"));
}

TEST(FtpAddressTest, ControlCharactersAndBareNames) {
  for (const QString &text : {QStringLiteral("a\rb"), QStringLiteral("a\nb"), QString(QChar(0)), QStringLiteral("\x7f"),
                              QStringLiteral("a\tb"), QString(QChar(0x85))}) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(FtpAddress::HasControlCharacters(text));
    EXPECT_FALSE(FtpAddress::IsBareName(text));
  }
  EXPECT_FALSE(FtpAddress::HasControlCharacters(QStringLiteral("ftp://u@h/ä ;|$(x)")));
  for (const char *name : {"", ".", "..", "a/b", "/x", "../x"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(FtpAddress::IsBareName(QString::fromUtf8(name)));
  }
  for (const char *name : {"access.log", "x;touch pwned access.log", "a, b access.log", "...", ".hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(FtpAddress::IsBareName(QString::fromUtf8(name)));
  }
}
