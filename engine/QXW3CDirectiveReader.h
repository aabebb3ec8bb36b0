#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// Reads a "#Fields:" directive into a column map: entry = column of the data lines holding
/// the field of that id, 24 for a field the directive does not name.
class QXW3CDirectiveReader {
public:
  static constexpr int kFieldCount = 26;
  static constexpr int32_t kUnnamedColumn = 24;

  /// W3C field names by id (22 names).
  static const std::vector<std::string_view> &W3CNames();
  /// WebSTAR field names by id (20 names; ids 6 and 15 have none, given as empty).
  static const std::vector<std::string_view> &WebSTARNames();

  /// Rebuilds `map` (26 entries), `named` (bit i set when field i is named) and `columns` (the
  /// number of columns the directive names, unknown and empty names included) from the line
  /// when its first token, after trimming white space, is exactly "#Fields:"; otherwise
  /// returns false and leaves all three unchanged.
  static bool Read(std::string_view line, const std::vector<std::string_view> &names, std::vector<int32_t> &map,
                   uint32_t &named, int32_t &columns);
  /// Columns of a data line, counted as `Read` counts a directive's: split at single spaces
  /// after white space at both ends is trimmed; 0 for a blank line.
  static int32_t CountColumns(std::string_view line);
};
