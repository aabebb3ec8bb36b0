/*
 * Parses the text of log fields and maps values to fixed report labels. LeadingNumber and
 * ByteCount read numbers without throwing on bad input. SplitRequest cuts a request line into
 * views of its first three words. The label functions return string literals, or the input itself
 * for an unknown method, so QXHitCounter can tell them apart by address.
 */
#include "engine/QXHitText.h"

#include <cstring>

double QXHitText::LeadingNumber(std::string_view s) {
  size_t i = 0;
  // Leading blanks are skipped. Text that starts with no digit gives 0, for example "-".
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  double v = 0;
  bool digits = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    digits = true;
  }
  // A fraction counts only with a digit after the point: "12.5" gives 12.5, "12." gives 12, and
  // ".5" gives 0.5.
  if (i + 1 < s.size() && s[i] == '.' && s[i + 1] >= '0' && s[i + 1] <= '9') {
    double scale = 0.1;
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
      v += (s[i] - '0') * scale;
    digits = true;
  }
  return digits ? v : 0.0;
}

double QXHitText::ByteCount(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
    ++i;
  // Leading zeros are skipped so that "000123" counts as 3 digits in the size check below.
  while (i < s.size() && s[i] == '0')
    ++i;
  size_t digits = 0;
  while (i + digits < s.size() && s[i + digits] >= '0' && s[i + digits] <= '9')
    ++digits;
  // 18446744073709551615 is the largest 64-bit count: more digits, or as many and a larger
  // number, do not fit.
  constexpr std::string_view kLargest = "18446744073709551615";
  // Too large a count yields 0, so it adds nothing to the totals and no sent-data label.
  if (digits > kLargest.size() || (digits == kLargest.size() && s.substr(i, digits) > kLargest))
    return 0.0;
  return LeadingNumber(s);
}

QXHitText::RequestWords QXHitText::SplitRequest(std::string_view line) {
  RequestWords w;
  if (line.empty())
    return w;
  // "GET /a HTTP/1.1" gives method "GET", url "/a" and protocol "HTTP/1.1". Words after the third
  // are ignored, and a double space gives an empty word.
  const size_t a = line.find(' ');
  w.method = line.substr(0, a);
  if (a == std::string_view::npos)
    return w;
  const size_t b = line.find(' ', a + 1);
  w.url = line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
  if (b == std::string_view::npos)
    return w;
  const size_t c = line.find(' ', b + 1);
  w.protocol = line.substr(b + 1, c == std::string_view::npos ? std::string_view::npos : c - b - 1);
  return w;
}

std::string_view QXHitText::SentDataLabel(double v) {
  // Zero gives an empty label. 750 falls in "0.5 - 1.0 KByte", and anything from 5000000 up in the
  // last bucket.
  if (v == 0)
    return {};
  if (v < 500)
    return "< 0.5 KByte";
  if (v < 1000)
    return "0.5 - 1.0 KByte";
  if (v < 5000)
    return "1.0 - 5.0 KByte";
  if (v < 10000)
    return "005.0 - 10.0 KByte";
  if (v < 50000)
    return "10.0 - 50.0 KByte";
  if (v < 100000)
    return "50.0 - 100.0 KByte";
  if (v < 200000)
    return "100.0 - 200.0 KByte";
  if (v < 500000)
    return "200.0 - 500.0 KByte";
  if (v < 1000000)
    return "500.0 - 1,000 KByte";
  if (v < 2000000)
    return "1.0 - 2.0 MByte";
  if (v < 5000000)
    return "2.0 - 5.0 MByte";
  return "> 5.0 MByte";
}

std::string_view QXHitText::ProcessingTimeLabel(double v) {
  // Values below 10, including negative ones, fall in the first bucket. 150 falls in "0.10 - 0.20
  // sec.".
  if (v < 10)
    return "< 0.01 sec.";
  if (v < 100)
    return "0.01 - 0.10 sec.";
  if (v < 200)
    return "0.10 - 0.20 sec.";
  if (v < 500)
    return "0.20 - 0.50 sec.";
  if (v < 1000)
    return "0.50 - 1.00 sec.";
  if (v < 2000)
    return "1.00 - 2.00 sec.";
  if (v < 5000)
    return "2.00 - 5.00 sec.";
  if (v < 10000)
    return "5.00 - 10.00 sec.";
  if (v < 20000)
    return "10.00 - 20.00 sec.";
  if (v < 50000)
    return "20 - 50.00 sec.";
  return "> 50.00 sec.";
}

std::string_view QXHitText::CommandLabel(std::string_view m) {
  // Matching is exact and case-sensitive, so "get" is returned unchanged like any unknown method.
  if (m == "HEAD")
    return "HEAD : Client tested page";
  if (m == "GET")
    return "GET : Server sent to client";
  if (m == "POST")
    return "POST : Client sent to server";
  if (m == "PUT")
    return "PUT : Client saved file on server";
  if (m == "DELETE")
    return "Delete : (Tried) to delete a resource";
  if (m == "TRACE")
    return "TRACE : Connection test";
  if (m == "OPTIONS")
    return "OPTION : Client for communication details";
  if (m == "CONNECT")
    return "CONNECT : Request from proxy";
  return m;
}
