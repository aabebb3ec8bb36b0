/*
 * Tests the helpers that turn the text fields of a hit into values and labels: percent-decoding of
 * URL fields, parsing of leading numbers and 64-bit byte counts, splitting a request into method,
 * URL and protocol, and the labels of the sent-data, processing-time and command bins. Most tests
 * are tables of rows, each labelled with SCOPED_TRACE.
 */
#include "engine/QXHitText.h"

#include "app/shared/QXTools.h"

#include <gtest/gtest.h>

#include <string>

// The decoding every URL, referrer and search text of a hit goes through.
TEST(QXHitText, URLFieldsDecode) {
  // "+" becomes a blank and "%" with two hex digits becomes one byte; "%e9" gives the single byte
  // 0xE9, with no check that the result is valid UTF-8.
  struct Row {
    const char *in;
    std::string out;
  } rows[] = {
      {"", ""},         {"a+b%20c", "a b c"},       {"%41%42", "AB"}, {"100%25", "100%"},
      {"%e9", "\xe9"},  {"%C3%A9", "\xc3\xa9"},     {"%2B", "+"}, // a plus from an escape stays a plus
      {"%2541", "%41"},                                           // nothing is decoded twice
      {"%zz!", "%zz!"},                                           // no escape: copied as it stands
      {"%1z", "%1z"},                                             // one hex digit is no escape either
      {"ab%4", "ab%4"},                                           // "%" near the end is copied as it stands
      {"ab%", "ab%"},   {"/a%20b?x=1", "/a b?x=1"},
  };
  // out is reused across rows and cleared first, so each row compares only its own decoding.
  std::string out;
  for (const Row &r : rows) {
    SCOPED_TRACE(r.in);
    out.clear();
    QXTools::EncodedURL2URL(r.in, out);
    EXPECT_EQ(out, r.out);
  }
}

// Digits are read from the start up to the first byte that does not belong to the number, and a
// fraction such as "2.5" is kept; a field that starts with no digit, such as "-" or "x12", gives
// 0.
TEST(QXHitText, LeadingNumber) {
  EXPECT_EQ(QXHitText::LeadingNumber("1234"), 1234.0);
  EXPECT_EQ(QXHitText::LeadingNumber("-"), 0.0);
  EXPECT_EQ(QXHitText::LeadingNumber(""), 0.0);
  EXPECT_EQ(QXHitText::LeadingNumber("12ab"), 12.0);
  EXPECT_EQ(QXHitText::LeadingNumber("x12"), 0.0);
  EXPECT_EQ(QXHitText::LeadingNumber("7000000"), 7000000.0);
  EXPECT_DOUBLE_EQ(QXHitText::LeadingNumber("2.5"), 2.5);
}

// A count above 18446744073709551615 (2^64 - 1) gives 0 instead of wrapping.
TEST(QXHitText, ByteCountThatDoesNotFit64BitsIsZero) {
  // The first string has 400 digits and overflows; the second is also 400 digits long but its
  // value is 1, so the limit is on the value and not on the number of digits.
  const std::string fourHundredDigits = "9" + std::string(399, '0');
  const std::string one = std::string(399, '0') + "1";
  struct Row {
    std::string field;
    double bytes;
  } rows[] = {
      {"1234", 1234},
      {"-", 0},
      {"12ab", 12},
      {"18446744073709551615", 18446744073709551615.0}, // the largest 64-bit count
      {"18446744073709551616", 0},
      {"99999999999999999999", 0},
      {"100000000000000000000", 0},
      {fourHundredDigits, 0},
      {one, 1}, // leading zeros do not count
      {" 42", 42},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.field);
    EXPECT_EQ(QXHitText::ByteCount(r.field), r.bytes);
  }
}

// Words are split at single blanks: "GET  /x HTTP/1.0" gives an empty URL and "/x" as the
// protocol, and anything after the third word is dropped.
TEST(QXHitText, SplitRequest) {
  struct Row {
    const char *line, *method, *url, *protocol;
  } rows[] = {
      {"GET /a%20b?x=1 HTTP/1.0", "GET", "/a%20b?x=1", "HTTP/1.0"},
      {"", "", "", ""},
      {"GET", "GET", "", ""},
      {"GET /x", "GET", "/x", ""},
      {"GET  /x HTTP/1.0", "GET", "", "/x"}, // two blanks delimit an empty word
      {"GET /x HTTP/1.0 extra", "GET", "/x", "HTTP/1.0"},
      {"GET /x ", "GET", "/x", ""},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.line);
    const auto w = QXHitText::SplitRequest(r.line);
    EXPECT_EQ(w.method, r.method);
    EXPECT_EQ(w.url, r.url);
    EXPECT_EQ(w.protocol, r.protocol);
  }
}

TEST(QXHitText, Bins) {
  EXPECT_EQ(QXHitText::SentDataLabel(0), "");
  EXPECT_EQ(QXHitText::SentDataLabel(1), "< 0.5 KByte");
  EXPECT_EQ(QXHitText::SentDataLabel(499), "< 0.5 KByte");
  EXPECT_EQ(QXHitText::SentDataLabel(500), "0.5 - 1.0 KByte");
  EXPECT_EQ(QXHitText::SentDataLabel(9999), "005.0 - 10.0 KByte");
  EXPECT_EQ(QXHitText::SentDataLabel(999999), "500.0 - 1,000 KByte");
  EXPECT_EQ(QXHitText::SentDataLabel(5000000), "> 5.0 MByte");
  EXPECT_EQ(QXHitText::SentDataLabel(7000000), "> 5.0 MByte");
  EXPECT_EQ(QXHitText::ProcessingTimeLabel(0), "< 0.01 sec.");
  EXPECT_EQ(QXHitText::ProcessingTimeLabel(350), "0.20 - 0.50 sec.");
  EXPECT_EQ(QXHitText::ProcessingTimeLabel(3000), "2.00 - 5.00 sec.");
  EXPECT_EQ(QXHitText::ProcessingTimeLabel(49999), "20 - 50.00 sec.");
  EXPECT_EQ(QXHitText::ProcessingTimeLabel(50000), "> 50.00 sec.");
  EXPECT_EQ(QXHitText::CommandLabel("GET"), "GET : Server sent to client");
  EXPECT_EQ(QXHitText::CommandLabel("DELETE"), "Delete : (Tried) to delete a resource");
  EXPECT_EQ(QXHitText::CommandLabel("OPTIONS"), "OPTION : Client for communication details");
  EXPECT_EQ(QXHitText::CommandLabel("PROPFIND"), "PROPFIND");
  EXPECT_EQ(QXHitText::CommandLabel("get"), "get"); // exact comparison
}
