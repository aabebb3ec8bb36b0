// Cuts arbitrary bytes into lines and each line with every splitter, the "#Fields:" reader and
// the time-stamp parser; checks that fields stay inside their line and that nothing is lost.
#include "engine/QXLogLineSplitter.h"
#include "engine/QXTimeStampParser.h"
#include "engine/QXW3CDirectiveReader.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok) {
  if (!ok)
    std::abort();
}

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void FuzzLine(std::string_view raw, QXTimeStampParser &stamps, std::vector<int32_t> &map, uint32_t &named,
              int32_t &directiveColumns) {
  std::string scratch;
  const std::string_view line = QXLogLineSplitter::ProtectEscapes(raw, scratch);
  size_t protectedCount = 0;
  for (size_t i = 0; i + 2 < raw.size(); ++i)
    if (raw[i] == '\\' && (raw[i + 1] == '"' || raw[i + 1] == '[' || raw[i + 1] == ']') && raw[i + 2] == ' ') {
      ++protectedCount;
      i += 2;
    }
  Check(line.size() == raw.size() + 2 * protectedCount);

  std::vector<std::string_view> parts;
  const int fields = QXLogLineSplitter::SplitCombined(line, parts);
  Check(parts.size() == 27);
  Check(fields >= 0 && fields <= 27 && (fields > 0) == !line.empty());
  size_t total = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    Check(Inside(parts[i], line));
    Check(int(i) < fields || parts[i].empty());
    total += parts[i].size();
  }
  Check(total <= line.size());

  QXLogLineSplitter::SplitW3C(line, parts);
  Check(parts.size() >= 26);
  std::string joined;
  size_t columns = 1;
  for (char c : line)
    columns += c == ' ' ? 1 : 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    Check(Inside(parts[i], line));
    if (i < columns) {
      if (i)
        joined += ' ';
      joined.append(parts[i]);
    } else {
      Check(parts[i].empty());
    }
  }
  Check(joined == line);

  if (QXW3CDirectiveReader::Read(line, QXW3CDirectiveReader::W3CNames(), map, named, directiveColumns)) {
    Check(map.size() == 26);
    // The directive's columns are those of the line without its "#Fields:" token.
    Check(directiveColumns == QXW3CDirectiveReader::CountColumns(line) - 1);
    for (size_t id = 0; id < map.size(); ++id) {
      Check(map[id] >= 0 && (map[id] == QXW3CDirectiveReader::kUnnamedColumn || size_t(map[id]) < columns));
      if (id >= 22)
        Check(!(named >> id & 1u));
    }
  }
  QXW3CDirectiveReader::Read(line, QXW3CDirectiveReader::WebSTARNames(), map, named, directiveColumns);

  for (std::string_view stamp : {line, parts[3], std::string_view(line).substr(0, 19)}) {
    const auto date = stamps.Parse(stamp);
    Check(!date || date->Year() >= 1980);
    QXTimeStampParser fresh;
    const auto again = fresh.Parse(stamp);
    Check(date.has_value() == again.has_value() && (!date || date->TotalSeconds() == again->TotalSeconds()));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // An exact-size copy, so reading past the end is caught.
  std::unique_ptr<char[]> copy(new char[size ? size : 1]);
  if (size)
    std::memcpy(copy.get(), data, size);
  const std::string_view text(copy.get(), size);

  QXTimeStampParser stamps; // one parser for all lines, as in a run, so its date cache is exercised
  std::vector<int32_t> map;
  uint32_t named = 0;
  int32_t directiveColumns = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Each line as its own allocation, so a read past the line is caught too.
    std::unique_ptr<char[]> own(new char[line.size() ? line.size() : 1]);
    if (!line.empty())
      std::memcpy(own.get(), line.data(), line.size());
    FuzzLine(std::string_view(own.get(), line.size()), stamps, map, named, directiveColumns);
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return 0;
}
