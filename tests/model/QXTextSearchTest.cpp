/*
 * Checks QXTextSearch::Contains, which tells whether a part occurs byte for byte in a text. Fixed
 * rows cover empty and short inputs and places on each side of the 16-byte block boundary. Random
 * texts are then checked against std::string_view::find.
 */
#include "model/QXTextSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(QXTextSearch, PlacesAtTheEdgesOfTheCompareBlocks) {
  // An empty part counts as found in any text. The row whose text holds the part's first and last
  // bytes but not its middle catches a search that compares only the ends.
  struct Row {
    const char *name;
    std::string text;
    std::string part;
    bool holds;
  } rows[] = {
      {"empty part", "abc", "", true},
      {"empty text", "", "a", false},
      {"part longer than text", "ab", "abc", false},
      {"whole text", "repair-12", "repair-12", true},
      {"one byte", "x/y", "/", true},
      {"two bytes, last place", "abcdefghijklmnopqrstuvwxyz", "yz", true},
      {"first and last byte but not between", "/item-1x2/item-13", "/item-12", false},
      {"at place 15, the last of the first block", std::string(15, '.') + "needle" + std::string(10, '.'),
       "needle", true},
      {"at place 16, the first of the second block", std::string(16, '.') + "needle" + std::string(10, '.'),
       "needle", true},
      {"at the very end of a long text", std::string(40, '.') + "needle", "needle", true},
      {"cut off by the end", std::string(40, '.') + "needl", "needle", false},
      {"bytes above ASCII", "caf\xc3\xa9 au lait", "\xc3\xa9 a", true},
      {"letter case counts", "/Index.html", "index", false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QXTextSearch::Contains(row.text, row.part), row.holds);
  }
}

TEST(QXTextSearch, AgreesWithAPlainSearchOnManyTexts) {
  // Texts of every length up to 70 over a small alphabet, so parts occur often and at every
  // place; the answer of std::string_view::find is the reference.
  std::mt19937 random(20261212);
  const std::string alphabet = "ab/-";
  for (int round = 0; round < 20000; ++round) {
    // Texts of 0..69 bytes and parts of 1..6 bytes over four letters, so a part is often found at
    // every place, and just as often not found at all.
    std::string text(random() % 70, ' ');
    for (char &c : text)
      c = alphabet[random() % alphabet.size()];
    std::string part(1 + random() % 6, ' ');
    for (char &c : part)
      c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(QXTextSearch::Contains(text, part), std::string_view(text).find(part) != std::string_view::npos)
        << '"' << text << "\" \"" << part << '"';
  }
}
