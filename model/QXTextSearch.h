#pragma once

#include <string_view>

/// Substring search over log texts (bytes, letter case counts), made for many short texts: the
/// keys of a dictionary tested one after the other against one filter.
namespace QXTextSearch {
/// Whether `text` holds `part`; always true for an empty `part`.
bool Contains(std::string_view text, std::string_view part);
} // namespace QXTextSearch
