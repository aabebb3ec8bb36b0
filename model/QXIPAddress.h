#pragma once

#include <string_view>

/// IP address literals as logs and URLs write them.
namespace QXIPAddress {
/// A dotted IPv4 address: four decimal parts of 0 to 255 with one to three digits each, joined
/// by "." (no sign, no blank).
bool IsIPv4(std::string_view text);
/// An IPv6 address without brackets or zone: up to eight groups of 1 to 4 hex digits joined by
/// ":", "::" standing for one or more zero groups at most once, the last 32 bits optionally
/// written as a dotted IPv4 address ("::ffff:10.0.0.1").
bool IsIPv6(std::string_view text);
/// An IPv6 address with an optional zone after "%" ("fe80::1%eth0"), as a log may write it.
bool IsScopedIPv6(std::string_view text);
} // namespace QXIPAddress
