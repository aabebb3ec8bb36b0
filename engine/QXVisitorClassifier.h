#pragma once

#include <string_view>

/// Sorts a visitor name (a host name or an address) into web crawlers, proxy servers, dial-up,
/// DSL and cable lines, or a plain visitor. Endings and fragments are compared byte for byte.
class QXVisitorClassifier {
public:
  enum class Class { Crawler, Proxy, Line, Plain };
  struct Verdict {
    Class what = Class::Plain;
    /// The crawler label (counted in kind 20), "[PROXY servers]" or "[Cable/Modem/DSL]"
    /// (counted in kind 13); empty for a plain visitor, who is counted under the name.
    std::string_view label;
  };

  [[nodiscard]] static Verdict Classify(std::string_view name);
  /// The crawler label of the first crawler row whose ending the name has, or empty.
  [[nodiscard]] static std::string_view CrawlerLabel(std::string_view name);
  [[nodiscard]] static bool IsLine(std::string_view name);
};
