#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Field splitters of the log formats. Fields are views into the line; the part vectors are
/// reused by the caller, so splitting allocates nothing once they have grown.
class QXLogLineSplitter {
public:
  static constexpr int kCombinedFields = 27;
  static constexpr int kW3CMinFields = 26;

  /// NCSA family: space-separated fields, "[...]" and "\"...\"" groups without their
  /// delimiters; the byte after a group is skipped, whatever it is, except that an IP address
  /// in brackets followed by anything but a blank or the line's end ("[::1]:8080") is a plain
  /// field up to the next blank, brackets kept; an unclosed group takes the rest of the line
  /// except its last byte; exactly 27 fields, later text ignored, missing ones empty.
  /// Returns the number of fields the line holds (at most 27); an empty group ("" or []) is a
  /// field that is there.
  static int SplitCombined(std::string_view line, std::vector<std::string_view> &parts);
  /// W3C: split at every single space (consecutive spaces give empty fields), at least 26.
  static void SplitW3C(std::string_view line, std::vector<std::string_view> &parts);

  /// The line with a space after an escaped quote or bracket (\" \[ \]) turned into "%20", so
  /// it no longer ends a field. Returns the line itself when it has no backslash, else a view
  /// of `scratch`.
  static std::string_view ProtectEscapes(std::string_view line, std::string &scratch);
};
