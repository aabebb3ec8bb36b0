#pragma once

#include <span>
#include <string>
#include <string_view>

/// Recognises referrers that come from search engines and cuts the visitor's query out of them.
/// Every test is an exact, case-sensitive byte search on the raw referrer.
class QXSearchEngineTable {
public:
  /// True when the referrer contains a fragment of a known search engine.
  [[nodiscard]] static bool IsSearchEngine(std::string_view referrer);
  /// The fragments of the known search engines (host names, domains, host-and-path pieces).
  [[nodiscard]] static std::span<const std::string_view> EngineFragments();

  /// The value of `key` in the referrer, cut as the analyser's `GetSearchString` does: from the
  /// byte after the first occurrence of the key to the next "&" (or the end), then "%22", "%20"
  /// and "+" each replaced by a blank, in that order. Empty when the key does not occur.
  static void GetSearchString(std::string_view referrer, std::string_view key, std::string &out);

  /// The first non-empty value of the query keys "q=", "query=", "as_epq=", "keywords=",
  /// "search=", "su=", tried in this order; empty when none gives one.
  static void FindSearchText(std::string_view referrer, std::string &out);
};
