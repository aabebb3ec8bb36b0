#include "engine/QXLogLineSplitter.h"

#include "model/QXIPAddress.h"

#include <algorithm>
#include <cstring>

namespace {

// Out of the splitter's loop: a bracket group with more than a blank after it is rare.
[[gnu::cold, gnu::noinline]] bool IsAddress(std::string_view text) {
  return QXIPAddress::IsIPv4(text) || QXIPAddress::IsScopedIPv6(text);
}

} // namespace

int QXLogLineSplitter::SplitCombined(std::string_view line, std::vector<std::string_view> &parts) {
  if (parts.size() != size_t(kCombinedFields))
    parts.resize(kCombinedFields);
  std::string_view *out = parts.data();
  const char *data = line.data();
  const size_t n = line.size();
  size_t i = 0; // start of the next field
  int k = 0;
  for (; k < kCombinedFields && i < n; ++k) {
    const char c = data[i];
    size_t j = i + 1; // where the end of a plain field is looked for
    if (c == '[' || c == '"') {
      const char close = c == '[' ? ']' : '"';
      const size_t s = i + 1;
      const void *q = s < n ? std::memchr(data + s, close, n - s) : nullptr;
      if (!q) {
        // Unclosed group: the rest of the line without its last byte.
        out[k] = s < n ? line.substr(s, n - 1 - s) : std::string_view();
        i = n;
        continue;
      }
      const size_t qi = size_t(static_cast<const char *>(q) - data);
      // An address in brackets with more than a blank after it ("[::1]:8080") is one plain
      // field up to the next blank, its brackets kept; any other group ends at its closing
      // character.
      if (c == '"' || qi + 1 == n || data[qi + 1] == ' ' || !IsAddress(std::string_view(data + s, qi - s))) {
        out[k] = std::string_view(data + s, qi - s);
        i = qi + 2; // the byte after the closing character is skipped, whatever it is
        continue;
      }
      j = qi + 1;
    }
    // Plain fields (address, user, status, size) are short: a byte loop finds their end
    // sooner than a library search, which takes over for a long one.
    const size_t near = std::min(n, j + 23);
    while (j < near && data[j] != ' ')
      ++j;
    if (j == near && j < n) {
      const void *q = std::memchr(data + j, ' ', n - j);
      j = q ? size_t(static_cast<const char *>(q) - data) : n;
    }
    out[k] = std::string_view(data + i, j - i);
    i = j < n ? j + 1 : n;
  }
  const int fields = k;
  for (; k < kCombinedFields; ++k)
    out[k] = std::string_view();
  return fields;
}

void QXLogLineSplitter::SplitW3C(std::string_view line, std::vector<std::string_view> &parts) {
  parts.clear();
  size_t start = 0;
  for (;;) {
    const size_t pos = line.find(' ', start);
    if (pos == std::string_view::npos) {
      parts.push_back(line.substr(start));
      break;
    }
    parts.push_back(line.substr(start, pos - start));
    start = pos + 1;
  }
  if (parts.size() < size_t(kW3CMinFields))
    parts.resize(kW3CMinFields);
}

std::string_view QXLogLineSplitter::ProtectEscapes(std::string_view line, std::string &scratch) {
  const char *data = line.data();
  const size_t n = line.size();
  const void *first = n ? std::memchr(data, '\\', n) : nullptr;
  if (!first)
    return line;
  size_t i = size_t(static_cast<const char *>(first) - data);
  // Is there any "\x " with x one of " [ ] at all? Most backslashes are not followed by one.
  bool needed = false;
  for (size_t j = i; j + 2 < n; ++j) {
    if (data[j] == '\\' && (data[j + 1] == '"' || data[j + 1] == '[' || data[j + 1] == ']') && data[j + 2] == ' ') {
      needed = true;
      break;
    }
  }
  if (!needed)
    return line;
  scratch.clear();
  scratch.append(data, i);
  while (i < n) {
    if (data[i] == '\\' && i + 2 < n && (data[i + 1] == '"' || data[i + 1] == '[' || data[i + 1] == ']') &&
        data[i + 2] == ' ') {
      scratch.push_back('\\');
      scratch.push_back(data[i + 1]);
      scratch.append("%20");
      i += 3;
    } else {
      scratch.push_back(data[i]);
      ++i;
    }
  }
  return scratch;
}
