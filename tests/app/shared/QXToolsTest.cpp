#include "app/shared/QXTools.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(QXTools, LeftButAndRightBut) {
  EXPECT_EQ(QXTools::LeftBut(QStringLiteral("access_log.gz"), 3), QStringLiteral("access_log"));
  EXPECT_EQ(QXTools::RightBut(QStringLiteral("abcdef"), 2), QStringLiteral("cdef"));
  EXPECT_EQ(QXTools::LeftBut(QStringLiteral("abc"), 0), QStringLiteral("abc"));
  EXPECT_EQ(QXTools::RightBut(QStringLiteral("abc"), 0), QStringLiteral("abc"));
  // Characters, not bytes.
  EXPECT_EQ(QXTools::LeftBut(QString::fromUtf8("caf\xC3\xA9s"), 1), QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_EQ(QXTools::RightBut(QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 1), QString::fromUtf8("t\xC3\xA9"));
  // Counts outside 0..length.
  EXPECT_EQ(QXTools::LeftBut(QStringLiteral("abc"), 3), QString());
  EXPECT_EQ(QXTools::LeftBut(QStringLiteral("abc"), 9), QString());
  EXPECT_EQ(QXTools::RightBut(QStringLiteral("abc"), 9), QString());
  EXPECT_EQ(QXTools::LeftBut(QStringLiteral("abc"), -1), QStringLiteral("abc"));

  EXPECT_EQ(QXTools::LeftBut(std::string_view("host.example.com."), 1), "host.example.com");
  EXPECT_EQ(QXTools::RightBut(std::string_view("www.example.com"), 4), "example.com");
  EXPECT_EQ(QXTools::RightBut(std::string_view("ab"), 5), "");
  EXPECT_EQ(QXTools::LeftBut(std::string_view("ab"), -2), "ab");
}

// A cut ends between two characters as a reader sees them, never inside one.
TEST(QXTools, LeftWholeNeverSplitsACharacter) {
  const QString grin = QString::fromUtf16(u"\U0001F600");                   // a surrogate pair
  const QString accented = QString::fromUtf16(u"e\u0301");                  // e and a combining acute
  const QString flag = QString::fromUtf16(u"\U0001F1E9\U0001F1EA");         // two regional indicators
  const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469"); // a ZWJ sequence
  const struct Row {
    const char *name;
    QString text;
    qsizetype length;
    QString expected;
  } rows[] = {
      {"shorter than the length", QStringLiteral("abc"), 5, QStringLiteral("abc")},
      {"as long as the length", QStringLiteral("abc"), 3, QStringLiteral("abc")},
      {"plain letters", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
      {"nothing", QStringLiteral("abc"), 0, QString()},
      {"a length inside a surrogate pair", QStringLiteral("ab") + grin, 3, QStringLiteral("ab")},
      {"a length after a surrogate pair", QStringLiteral("a") + grin + QStringLiteral("b"), 3,
       QStringLiteral("a") + grin},
      {"a length between a letter and its mark", QStringLiteral("ab") + accented, 3, QStringLiteral("ab")},
      {"a length inside a flag", QStringLiteral("a") + flag, 3, QStringLiteral("a")},
      {"a length inside a ZWJ sequence", QStringLiteral("a") + family, 4, QStringLiteral("a")},
      {"emoji only", grin.repeated(5), 7, grin.repeated(3)},
      {"one character longer than the length", QStringLiteral("e") + QString(10, QChar(0x301)), 4,
       QStringLiteral("e") + QString(3, QChar(0x301))},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QXTools::LeftWhole(row.text, row.length), row.expected);
  }
}

// What an edit adds is cut between characters, and where not even its first character fits,
// nothing of it is added.
TEST(QXTools, LeftWholeCharactersAddsNoPartOfACharacter) {
  const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
  const QString marked = QString::fromUtf16(u"a\u0301\u0302\u0303");
  const QString flag = QString::fromUtf16(u"\U0001F1E9\U0001F1EA");
  const QString thumb = QString::fromUtf16(u"\U0001F44D\U0001F3FD"); // with a skin tone
  const QString decomposed = QString::fromUtf16(u"e\u0301");
  const struct Row {
    const char *name;
    QString text;
    qsizetype length;
    QString expected;
  } rows[] = {
      {"a family that does not fit", family, 5, QString()},
      {"a family that fits", family + QStringLiteral("x"), family.size(), family},
      {"a letter with three marks in two units", marked, 2, QString()},
      {"a flag in three units", flag, 3, QString()},
      {"an emoji with its skin tone in three units", thumb, 3, QString()},
      {"a decomposed e in one unit", decomposed, 1, QString()},
      {"a whole character before one that does not fit", QStringLiteral("x") + family, 5, QStringLiteral("x")},
      {"nothing to add", QString(), 3, QString()},
      {"no room", QStringLiteral("abc"), 0, QString()},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QXTools::LeftWholeCharacters(row.text, row.length), row.expected);
  }
  // A text cut to a bound it already passed keeps what it can of one long character.
  EXPECT_EQ(QXTools::LeftWhole(marked, 2), marked.left(2));
  EXPECT_EQ(QXTools::LeftWhole(QString(), 3), QString());
}

TEST(QXTools, GetDateForUSDateString) {
  struct Row {
    const char *text;
    QDate expected; // invalid: none
  };
  const Row rows[] = {
      {"12/31/2005", QDate(2005, 12, 31)},
      {"1/2/2006", QDate(2006, 1, 2)},
      {"01/02/2006", QDate(2006, 1, 2)},
      {"2/29/2004", QDate(2004, 2, 29)},
      {"01/02/0999", QDate(999, 1, 2)},
      // A year has four digits; a short one is no date rather than one of the first century.
      {"1/1/05", QDate()},
      {"9/20/26", QDate()},
      {"1/1/02005", QDate()},
      {"1/1/2005x", QDate()},
      {"1/1/ 205", QDate()},
      {"", QDate()},
      {"2005-12-31", QDate()},
      {"12/31", QDate()},
      {"1/2/3/4", QDate()},
      {"2/30/2005", QDate()}, // no roll-over into March
      {"2/29/2005", QDate()},
      {"13/1/2005", QDate()},
      {"0/10/2005", QDate()},
      {"12/0/2005", QDate()},
      {"12/32/2005", QDate()},
      {"//", QDate()},
      {"a/b/c", QDate()},
      {"12/31/0000", QDate()}, // there is no year 0
      // Digits and "/" alone, month and day of one or two digits: nothing else is read as a
      // number in passing.
      {"09/05/2026", QDate(2026, 9, 5)},
      {"9x/5/2026", QDate()},
      {" +9/5/2026", QDate()},
      {"+9/5/2026", QDate()},
      {"9/5/2026 ", QDate()},
      {"9/ 5/2026", QDate()},
      {"-9/5/2026", QDate()},
      {"9/155/2026", QDate()},
      {"009/5/2026", QDate()},
      {"9/005/2026", QDate()},
      {"9/5/20261", QDate()},
      {"/5/2026", QDate()},
      {"9//2026", QDate()},
      {"\u0669/5/2026", QDate()}, // an Arabic-Indic nine
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    const std::optional<QDate> date = QXTools::GetDateForUSDateString(QString::fromUtf8(row.text));
    if (row.expected.isValid()) {
      ASSERT_TRUE(date.has_value());
      EXPECT_EQ(*date, row.expected);
    } else {
      EXPECT_FALSE(date.has_value());
    }
  }
}

TEST(QXTools, EncodedURL2URL) {
  struct Row {
    const char *name;
    std::string encoded;
    std::string decoded;
  };
  const Row rows[] = {
      {"empty", "", ""},
      {"plain text is unchanged", "/index.html?a=b", "/index.html?a=b"},
      {"plus and escape", "a+b%20c", "a b c"},
      {"two escapes", "%41%42", "AB"},
      {"escaped percent", "100%25", "100%"},
      {"lower-case hex", "%e9", "\xE9"},
      {"UTF-8 escapes stay two bytes", "%C3%A9", "\xC3\xA9"},
      {"escaped plus stays a plus", "%2B+", "+ "},
      {"nothing decoded twice", "%2541", "%41"},
      {"percent at the end", "50%", "50%"},
      {"percent with one byte after it", "50%4", "50%4"},
      {"percent and plus at the end", "a%+", "a% "},
      {"only a percent", "%", "%"},
      {"no two hex digits: the percent stays and the rest is decoded", "%zz|%4z|%z4|%GG|%Z1", "%zz|%4z|%z4|%GG|%Z1"},
      {"a percent before an escape", "%%41|%4%41", "%A|%4A"},
      {"a percent before a plus", "%+1", "% 1"},
      {"escape of NUL", "a%00b", std::string("a\0b", 3)},
      {"bytes above 127 pass through", "\xFF+\x80", "\xFF \x80"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QXTools::EncodedURL2URL(std::string_view(row.encoded)), row.decoded);
    // The appending form keeps what the buffer holds.
    std::string buffer = "prefix:";
    QXTools::EncodedURL2URL(row.encoded, buffer);
    EXPECT_EQ(buffer, "prefix:" + row.decoded);
    // The text form equals the byte form on Latin-1 text.
    const QString text = QString::fromLatin1(row.encoded.data(), qsizetype(row.encoded.size()));
    EXPECT_EQ(QXTools::EncodedURL2URL(text), QString::fromLatin1(row.decoded.data(), qsizetype(row.decoded.size())));
  }
  // Characters beyond Latin-1 pass through the text form.
  EXPECT_EQ(QXTools::EncodedURL2URL(QString::fromUtf8("\xE2\x82\xAC+%41")), QString::fromUtf8("\xE2\x82\xAC A"));
}

TEST(QXTools, EncodedURL2URLNeverReadsPastTheEnd) {
  // A "%" close to the end of a view into a longer buffer must not read the bytes after it.
  const std::string buffer = "ab%41";
  EXPECT_EQ(QXTools::EncodedURL2URL(std::string_view(buffer.data(), 3)), "ab%");
  EXPECT_EQ(QXTools::EncodedURL2URL(std::string_view(buffer.data(), 4)), "ab%4");
  EXPECT_EQ(QXTools::EncodedURL2URL(QString::fromLatin1("ab%41").left(4)), QStringLiteral("ab%4"));
}

TEST(QXTools, EncodedURL2URLMatchesTheByteWalk) {
  // The decoder skips plain runs; a byte-by-byte walk of the same rules must agree on texts
  // dense with escapes, pluses and escapes cut short.
  auto walk = [](const std::string &in) {
    auto hex = [](char c) {
      return c >= '0' && c <= '9'   ? c - '0'
             : c >= 'a' && c <= 'f' ? c - 'a' + 10
             : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                    : -1;
    };
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
      if (in[i] == '+') {
        out += ' ';
      } else if (in[i] == '%' && i + 2 < in.size() && hex(in[i + 1]) >= 0 && hex(in[i + 2]) >= 0) {
        out += char(hex(in[i + 1]) * 16 + hex(in[i + 2]));
        i += 2;
      } else {
        out += in[i];
      }
    }
    return out;
  };
  std::mt19937 random(7);
  const char alphabet[] = {'%', '+', '4', '1', 'f', 'z', '/', '%', '+'};
  for (int round = 0; round < 5000; ++round) {
    std::string in(random() % 12, ' ');
    for (char &c : in)
      c = alphabet[random() % sizeof alphabet];
    SCOPED_TRACE(in);
    ASSERT_EQ(QXTools::EncodedURL2URL(in), walk(in));
    ASSERT_EQ(QXTools::EncodedURL2URL(QString::fromLatin1(in.data(), qsizetype(in.size()))),
              QString::fromLatin1(walk(in).data(), qsizetype(walk(in).size())));
  }
}
