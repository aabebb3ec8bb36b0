#pragma once

#include <string_view>

/// IP address literals as logs and URLs write them.
namespace QXIPAddress {
/// An IPv6 address without brackets: up to eight groups of 1 to 4 hex digits joined by ":",
/// "::" standing for one or more zero groups at most once, the last 32 bits optionally written
/// as a dotted IPv4 address ("::ffff:10.0.0.1"), and an optional zone after "%" ("fe80::1%eth0").
bool IsIPv6(std::string_view text);
} // namespace QXIPAddress
