/*
 * Checks that QXMailTo::Compose builds a mailto URL whose subject and body decode back to the
 * typed text. Characters with a meaning in URLs or mail headers must never add or split a query
 * field. MailToFields decodes the query into ordered name and value pairs.
 */
#include "app/shared/QXMailTo.h"
#include "tests/support/MailToFields.h"

#include <gtest/gtest.h>

namespace {

TEST(QXMailToTest, HostileTextsDecodeBackAndAddNoHeaderField) {
  struct Row {
    const char *name;
    QString typed;
    QString arrives; // line ends arrive as CR LF
  } rows[] = {
      {"ampersand and equals", QStringLiteral("A&cc=evil@example.org"), QStringLiteral("A&cc=evil@example.org")},
      {"question mark and hash", QStringLiteral("why?#anchor"), QStringLiteral("why?#anchor")},
      {"percent escapes stay text", QStringLiteral("100%25 %41 %"), QStringLiteral("100%25 %41 %")},
      {"plus and blanks", QStringLiteral(" a + b "), QStringLiteral(" a + b ")},
      {"line ends", QStringLiteral("one\ntwo\r\nthree\rfour"), QStringLiteral("one\r\ntwo\r\nthree\r\nfour")},
      {"header injection by line end", QStringLiteral("x\r\nBcc: evil@example.org"),
       QStringLiteral("x\r\nBcc: evil@example.org")},
      {"tab and non-ASCII", QStringLiteral("Moderate\t\u00e9\u4e2d"), QStringLiteral("Moderate\t\u00e9\u4e2d")},
      {"empty", QString(), QString()},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // The same text goes in as subject and body, so both fields must come back as row.arrives.
    const QUrl url = QXMailTo::Compose(QStringLiteral("sales@example.org"), row.typed, row.typed);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(url.toEncoded().startsWith("mailto:sales@example.org?subject="));
    const auto fields = MailToFields(url);
    // Exactly two fields shows that no ampersand, equals sign, hash or line end in the text
    // started a new field.
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].first, QStringLiteral("subject"));
    EXPECT_EQ(fields[0].second, row.arrives);
    EXPECT_EQ(fields[1].first, QStringLiteral("body"));
    EXPECT_EQ(fields[1].second, row.arrives);
    EXPECT_FALSE(url.toEncoded().contains(' ')) << "a blank travels as %20";
  }
}

TEST(QXMailToTest, WithoutABodyThereIsOnlyTheSubject) {
  // With no body argument only the subject field is written, and the underscores stay unescaped.
  const QUrl url = QXMailTo::Compose(QStringLiteral("sales@example.org"), QStringLiteral("Request_Special_Plan"));
  EXPECT_EQ(url.toEncoded(), QByteArray("mailto:sales@example.org?subject=Request_Special_Plan"));
}

} // namespace
