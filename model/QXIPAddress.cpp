/*
 * Checks address literals by scanning their characters, reading numbers only to check their range.
 * `IsIPv6` hands a dotted tail to `IsIPv4`, and `IsScopedIPv6` splits at the first "%" and hands
 * the part before it to `IsIPv6`.
 */
#include "model/QXIPAddress.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What a zone id may hold: the unreserved characters of a URL ("eth0", "25eth0" of "%25eth0").
bool IsZoneByte(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

bool QXIPAddress::IsIPv4(std::string_view text) {
  int parts = 0;
  size_t i = 0;
  for (;;) {
    size_t j = i;
    unsigned value = 0;
    // At most three digits are read per part, so "0255" stops before its last digit and then fails
    // on the '5' that is not a '.'; a leading zero ("010") still passes.
    while (j < text.size() && j - i < 3 && IsDigit(text[j]))
      value = value * 10 + unsigned(text[j++] - '0');
    if (j == i || value > 255)
      return false;
    ++parts;
    if (j == text.size())
      return parts == 4;
    // A fifth part is refused here, before its digits are read.
    if (text[j] != '.' || parts == 4)
      return false;
    i = j + 1;
  }
}

bool QXIPAddress::IsIPv6(std::string_view text) {
  const size_t n = text.size();
  int groups = 0; // 16-bit groups written out
  bool gap = false;
  size_t i = 0;
  if (text.starts_with("::")) {
    gap = true;
    i = 2;
  }
  while (i < n) {
    size_t j = i;
    while (j < n && IsHexDigit(text[j]))
      ++j;
    // A '.' after hex digits means the rest is dotted IPv4; its digits were scanned as hex, so the
    // whole rest from `i` is checked again, counts as two groups and must end the text.
    if (j < n && text[j] == '.') {
      if (!IsIPv4(text.substr(i)))
        return false;
      groups += 2;
      break;
    }
    if (j == i || j - i > 4)
      return false;
    ++groups;
    if (j == n)
      break;
    if (text[j] != ':' || j + 1 == n)
      return false;
    if (text[j + 1] == ':') {
      if (gap)
        return false;
      gap = true;
      i = j + 2;
    } else {
      i = j + 1;
    }
  }
  // A gap stands for at least one zero group, so at most seven may be written: "1:2:3:4:5:6:7::"
  // passes, and "::" alone passes with none.
  return gap ? groups <= 7 : groups == 8;
}

bool QXIPAddress::IsScopedIPv6(std::string_view text) {
  const size_t zone = text.find('%');
  if (zone == std::string_view::npos)
    return IsIPv6(text);
  const std::string_view id = text.substr(zone + 1);
  // An empty zone fails; a second "%" inside the zone fails `IsZoneByte`.
  return !id.empty() && std::all_of(id.begin(), id.end(), IsZoneByte) && IsIPv6(text.substr(0, zone));
}
