/*
 * Turns a W3C or WebSTAR "#Fields:" directive into the column map the analyser uses to find each
 * field in a data line. It counts a data line's columns the same way, so the two counts can be
 * compared. Both trim with one set of white-space bytes and split at each single space.
 */
#include "engine/QXW3CDirectiveReader.h"

#include <algorithm>

namespace {

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// White space at both ends, line-end bytes included, is dropped before splitting.
std::string_view Trimmed(std::string_view line) {
  size_t b = 0, e = line.size();
  while (b < e && IsWhite(line[b]))
    ++b;
  while (e > b && IsWhite(line[e - 1]))
    --e;
  return line.substr(b, e - b);
}

} // namespace

const std::vector<std::string_view> &QXW3CDirectiveReader::W3CNames() {
  static const std::vector<std::string_view> names = {
      "date",         "time",        "s-sitename",  "s-ip",          "cs-method",       "cs-uri-stem",
      "cs-uri-query", "s-port",      "cs-username", "c-ip",          "cs-version",      "cs(User-Agent)",
      "cs(Cookie)",   "cs(Referer)", "sc-status",   "sc-substatus",  "sc-win32-status", "sc-bytes",
      "cs-bytes",     "time-taken",  "cs-host",     "s-computername"};
  return names;
}

const std::vector<std::string_view> &QXW3CDirectiveReader::WebSTARNames() {
  static const std::vector<std::string_view> names = {
      "date",          "time", "s-sitename",      "cs(host)",   "cs-method", "url",           "",
      "s-port",        "user", "hostname",        "cs-version", "agent",     "cs(Cookie)",    "cs(Referer)",
      "sc-status",     "",     "sc-win32-status", "bytes",      "cs-bytes",  "transfer_time", "cs-host",
      "s-computername"};
  return names;
}

// Two adjacent spaces make an empty column: "a  b" counts 3.
int32_t QXW3CDirectiveReader::CountColumns(std::string_view line) {
  line = Trimmed(line);
  return line.empty() ? 0 : int32_t(std::count(line.begin(), line.end(), ' ')) + 1;
}

bool QXW3CDirectiveReader::Read(std::string_view line, const std::vector<std::string_view> &names,
                                std::vector<int32_t> &map, uint32_t &named, int32_t &columns) {
  line = Trimmed(line);
  constexpr std::string_view kPrefix = "#Fields:";
  if (line.empty())
    return false;
  const size_t firstEnd = line.find(' ');
  // A directive glued to its first name, "#Fields:date", has the first token "#Fields:date" and is
  // no directive.
  if (line.substr(0, firstEnd) != kPrefix)
    return false;

  map.assign(kFieldCount, kUnnamedColumn);
  named = 0;
  columns = 0;
  // A bare "#Fields:" is still a directive: every field stays unnamed and columns stays 0.
  if (firstEnd == std::string_view::npos)
    return true;
  size_t start = firstEnd + 1;
  int32_t column = 0;
  for (;;) {
    const size_t pos = line.find(' ', start);
    const std::string_view token =
        line.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
    if (!token.empty()) {
      for (size_t id = 0; id < names.size() && id < size_t(kFieldCount); ++id) {
        // When a name occurs twice in the directive, the later column overwrites the map entry.
        if (!names[id].empty() && token == names[id]) {
          map[id] = column;
          named |= uint32_t(1) << id;
          break;
        }
      }
    }
    if (pos == std::string_view::npos)
      break;
    start = pos + 1;
    ++column;
  }
  // For example, "#Fields: date time c-ip" ends with column 2, so columns is 3.
  columns = column + 1;
  return true;
}
