/*
 * Checks QXFormPost's form encoder against a table of awkward values, and checks that Set replaces
 * a field's value where it already stands. Each encoded body is compared byte for byte and then
 * decoded with the shared DecodeForm helper, so the encoding must both match exactly and decode
 * back to the original text.
 */
#include "services/QXFormPost.h"

#include "tests/services/ServicesTestSupport.h"

namespace {

TEST(QXFormPostTest, EncodingDecodesBackWithAStandardFormDecoder) {
  struct Row {
    const char *name;
    QString value;
    QByteArray encoded;
  } rows[] = {
      {"blank as plus", QStringLiteral("a b"), "a+b"},
      {"plus escaped", QStringLiteral("a+b"), "a%2Bb"},
      {"delimiters", QStringLiteral("x&y=z"), "x%26y%3Dz"},
      {"percent", QStringLiteral("100%"), "100%25"},
      {"line ends kept", QStringLiteral("one\r\ntwo\n"), "one%0D%0Atwo%0A"},
      {"UTF-8", QStringLiteral("\u00e9"), "%C3%A9"},
      {"unreserved stay", QStringLiteral("aZ09-._~"), "aZ09-._~"},
      {"empty", QString(), ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // The field name also holds a blank, so every row checks that names are encoded like values,
    // with "Client Message" becoming "Client+Message".
    const QByteArray body = QXFormPost::Encode({{QStringLiteral("Client Message"), row.value}});
    EXPECT_EQ(body, "Client+Message=" + row.encoded);
    const auto decoded = DecodeForm(body);
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded[0].first, QStringLiteral("Client Message"));
    EXPECT_EQ(decoded[0].second, row.value);
  }
  // Fields are joined by & in the order given, and an empty value still yields its name and an
  // equals sign: b with QString() gives "b=".
  EXPECT_EQ(QXFormPost::Encode({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QString()}}),
            QByteArray("a=1&b="));
}

TEST(QXFormPostTest, SettingANameAgainKeepsItsPlace) {
  QXFormPost post;
  post.Set(QStringLiteral("Client-System"), QStringLiteral("Mac / Mach-O"));
  post.Set(QStringLiteral("Client-Message"), QStringLiteral("hi"));
  // Setting Client-System a second time must overwrite the value at index 0 rather than append a
  // third field, so the count stays 2.
  post.Set(QStringLiteral("Client-System"), QStringLiteral("PlovarMac"));
  ASSERT_EQ(post.GetFields().size(), 2);
  EXPECT_EQ(post.GetFields()[0].first, QStringLiteral("Client-System"));
  EXPECT_EQ(post.GetFields()[0].second, QStringLiteral("PlovarMac"));
}

} // namespace
