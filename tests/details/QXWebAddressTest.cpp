#include "details/QXWebAddress.h"

#include <gtest/gtest.h>

TEST(QXWebAddress, WebAddressesOpenEncodedAndNothingElseOpens) {
  struct Row {
    const char *name;
    QString text;
    const char *opened; // the URL handed to the browser; null: none
  } rows[] = {
      {"plain", QStringLiteral("http://www.a.org/x.html"), "http://www.a.org/x.html"},
      {"https with query", QStringLiteral("https://b.org/q?x=1&y=2#top"), "https://b.org/q?x=1&y=2#top"},
      {"blank in a query", QStringLiteral("https://www.google.com/search?q=two words"),
       "https://www.google.com/search?q=two%20words"},
      {"blank in a path", QStringLiteral("http://s/my page.html"), "http://s/my%20page.html"},
      {"characters a URL cannot hold", QStringLiteral("http://s/a\"<b>|{c}^`\\"),
       "http://s/a%22%3Cb%3E%7C%7Bc%7D%5E%60%5C"},
      // A decoded "%" that starts no escape is escaped itself; an escape left in the text stays.
      {"a lone percent", QStringLiteral("http://s/?q=100% cotton"), "http://s/?q=100%25%20cotton"},
      {"an escape", QStringLiteral("http://s/a%2Fb"), "http://s/a%2Fb"},
      // Log bytes are shown as ISO Latin-1: each goes to the browser as the byte it was.
      {"a log byte above ASCII", QString::fromLatin1("http://s/caf\xc3\xa9"), "http://s/caf%C3%A9"},
      {"brackets and a second #", QStringLiteral("http://[::1]:8080/a[1]#b#c"), "http://[::1]:8080/a%5B1%5D#b%23c"},
      {"a tab", QStringLiteral("http://s/a\tb"), "http://s/a%09b"},
      {"no host", QStringLiteral("http:///index.html"), nullptr},
      {"scheme only", QStringLiteral("http://"), nullptr},
      {"blank in the host", QStringLiteral("http://bad host/"), nullptr},
      {"a path", QStringLiteral("/index.html"), nullptr},
      {"javascript", QStringLiteral("javascript:alert(1)"), nullptr},
      {"file", QStringLiteral("file:///etc/passwd"), nullptr},
      {"mail", QStringLiteral("mailto:a@b.org"), nullptr},
      // The prefix test counts letter case.
      {"upper-case scheme", QStringLiteral("HTTP://s/"), nullptr},
      {"web prefix later", QStringLiteral(" http://s/"), nullptr},
      {"a dash", QStringLiteral("-"), nullptr},
      // What is shown is where it goes: no user information and no backslash before the path.
      {"a user", QStringLiteral("http://user@host/"), nullptr},
      {"a user and password", QStringLiteral("http://a:b@host/"), nullptr},
      {"an empty user", QStringLiteral("https://@host/"), nullptr},
      {"a user before a query", QStringLiteral("http://www.example.com@evil.com?x"), nullptr},
      {"a backslash before user information", QStringLiteral("http://www.example.com\\@evil.com/"), nullptr},
      {"a backslash for a slash", QStringLiteral("http://host\\path"), nullptr},
      {"a backslash after the port", QStringLiteral("https://host:80\\@evil.com"), nullptr},
      {"an escaped user", QStringLiteral("http://www.example.com%40evil.com/"), nullptr},
      {"an @ in the path", QStringLiteral("http://host/a@b"), "http://host/a@b"},
      {"an @ in the query", QStringLiteral("http://host?to=a@b"), "http://host?to=a@b"},
      {"an @ in the fragment", QStringLiteral("http://host#a@b"), "http://host#a@b"},
      {"a backslash in the path", QStringLiteral("http://host/a\\b"), "http://host/a%5Cb"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<QUrl> url = QXWebAddress::Parse(row.text);
    if (!row.opened) {
      EXPECT_FALSE(url.has_value()) << url->toString().toStdString();
      continue;
    }
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toEncoded(), QByteArray(row.opened));
    EXPECT_TRUE(url->scheme() == QLatin1String("http") || url->scheme() == QLatin1String("https"));
  }
}
