#include "engine/QXRecentTexts.h"

#include <gtest/gtest.h>

#include <string>

TEST(QXRecentTexts, FindsOnlyTheSameBytesUnderTheSameHash) {
  QXRecentTexts<64, 16> recent;
  // An empty entry answers nothing, not even an empty text under hash 0.
  EXPECT_FALSE(recent.Find("", 0).has_value());
  recent.Remember("/a.html", 5, 1);
  EXPECT_EQ(recent.Find("/a.html", 5), std::optional<uint32_t>(1));
  struct Row {
    const char *name;
    std::string text;
    uint64_t hash;
  } misses[] = {
      {"same entry, other hash", "/a.html", 5 + 16},
      {"same hash, other text of the same length", "/b.html", 5},
      {"same hash, a prefix", "/a.htm", 5},
      {"same hash, longer", "/a.html5", 5},
  };
  for (const Row &r : misses) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(recent.Find(r.text, r.hash).has_value());
  }
  // A text that shares the entry takes it over.
  recent.Remember("/c.html", 5 + 16, 2);
  EXPECT_FALSE(recent.Find("/a.html", 5).has_value());
  EXPECT_EQ(recent.Find("/c.html", 5 + 16), std::optional<uint32_t>(2));
  // The empty text (a view without bytes) is a text like any other.
  recent.Remember(std::string_view(), 9, 5);
  EXPECT_EQ(recent.Find(std::string_view(), 9), std::optional<uint32_t>(5));
  // Texts longer than an entry holds are not kept; the longest that fits is.
  const std::string longest(QXRecentTexts<64, 16>::kMaxLength, 'x');
  recent.Remember(longest + "y", 7, 3);
  EXPECT_FALSE(recent.Find(longest + "y", 7).has_value());
  recent.Remember(longest, 8, 4);
  EXPECT_EQ(recent.Find(longest, 8), std::optional<uint32_t>(4));
}
