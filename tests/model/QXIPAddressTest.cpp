/*
 * Checks two IPv6 tests on one table of texts, each row marking whether the text is an IPv6
 * literal when a "%" zone suffix is allowed. IsScopedIPv6 must give the row's answer as it stands,
 * and IsIPv6's expected answer is derived from the same row, so a row needs writing once.
 */
#include "model/QXIPAddress.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(QXIPAddress, IPv6Literals) {
  const struct {
    const char *text;
    // Expected result of IsScopedIPv6; IsIPv6 is held to it only for texts without "%".
    bool ipv6;
  } rows[] = {
      {"fe80::1", true},
      {"FD00::5", true},
      {"::1", true},
      {"::", true},
      {"2001:db8::1", true},
      {"1::", true},
      {"2001:DB8:0:0:8:800:200C:417A", true},
      {"1:2:3:4:5:6:7::", true}, // "::" for a single zero group
      {"::ffff:10.0.0.1", true},
      {"1:2:3:4:5:6:192.168.0.255", true},
      {"fe80::1%eth0", true},
      {"fe80::1%25eth0", true},
      // No IPv6 address.
      {"", false},
      {"10.0.0.1", false},
      {"[::1]", false},
      {"fe80:", false},
      {"fe80:1", false},
      {":1", false},
      {"1:", false},
      {":::", false},
      {"1::2::3", false},
      {"1:2:3:4:5:6:7", false},
      {"1:2:3:4:5:6:7:8:9", false},
      {"1:2:3:4:5:6:7:8::", false},
      {"12345::1", false},
      {"fe80::g", false},
      {"::ffff:10.0.0.256", false},
      {"::ffff:10.0.0", false},
      {"::ffff:10.0.0.1.2", false},
      {"::10.0.0.1:1", false},
      {"1:2:3:4:5:6:7:10.0.0.1", false},
      {"fe80::1%", false},
      {"fe80::1%eth 0", false},
      {"%eth0", false},
      {"cafe:babe", false},
      {"http://[::1]/", false},
      {"localhost:8080", false},
  };
  for (const auto &r : rows) {
    // Adds the row's text to any failure message, so a failing row can be found in the table.
    SCOPED_TRACE(r.text);
    EXPECT_EQ(QXIPAddress::IsScopedIPv6(r.text), r.ipv6);
    // Without a zone both readings agree; with one only the scoped reading takes it.
    const bool zoned = std::string_view(r.text).find('%') != std::string_view::npos;
    // For example, "fe80::1%eth0" gives true and false, while "fe80::1%" gives false for both.
    EXPECT_EQ(QXIPAddress::IsIPv6(r.text), r.ipv6 && !zoned);
  }
}
