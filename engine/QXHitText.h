#pragma once

#include <string>
#include <string_view>

/// Byte-level helpers of the per-hit counting (URL decoding is QXTools::EncodedURL2URL): numbers read from log fields,
/// the request line's words and the fixed labels of the special reports.
class QXHitText {
public:
  /// Present: neither empty nor "-".
  static bool IsPresent(std::string_view s) { return !s.empty() && !(s.size() == 1 && s[0] == '-'); }

  /// The leading decimal number of a field; 0 when there is none ("-" included).
  static double LeadingNumber(std::string_view s);
  /// The leading number of a byte-count field, as `LeadingNumber`; 0 when its whole part does
  /// not fit a 64-bit count, so no total becomes infinite.
  static double ByteCount(std::string_view s);

  struct RequestWords {
    std::string_view method, url, protocol;
  };
  /// The first three words of a request line, separated by single blanks: two blanks in a row
  /// delimit an empty word, a word beyond the last blank is empty.
  static RequestWords SplitRequest(std::string_view line);

  /// "Sent Data" bin label; empty for 0 bytes (no count).
  static std::string_view SentDataLabel(double bytes);
  /// "IIS Processing time" bin label, the time in milliseconds.
  static std::string_view ProcessingTimeLabel(double ms);
  /// "HTTP Command" label of a method; the method itself when it has no label.
  static std::string_view CommandLabel(std::string_view method);
};
