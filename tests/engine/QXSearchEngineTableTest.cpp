/*
 * Tests the search-engine table on referrer byte strings. IsSearchEngine answers whether any
 * fragment of EngineFragments occurs anywhere in the text, case included. FindSearchText pulls the
 * search words of a referrer into a caller's string, and GetSearchString reads the value after one
 * given key. The rows fix the order in which keys are tried, where a value ends and which escapes
 * and plus signs turn into blanks. They also show that the output is replaced on each call and
 * left empty when no key is found.
 */
#include "engine/QXSearchEngineTable.h"

#include <gtest/gtest.h>

#include <string>

TEST(QXSearchEngineTable, RecognisesEngines) {
  EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine("https://www.google.com/search?q=x"));
  EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine("https://www.bing.com/search?q=x"));
  EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine("https://duckduckgo.com/?q=x"));
  EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine("http://www.a9.com/x"));
  // "google" anywhere counts, even in a parameter of another site.
  EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine("http://shop.example/?from=google"));
  // Exact bytes: capitals do not match.
  EXPECT_FALSE(QXSearchEngineTable::IsSearchEngine("http://www.GOOGLE.com/search?q=x"));
  EXPECT_FALSE(QXSearchEngineTable::IsSearchEngine("http://www.example.com/?q=x"));
  EXPECT_FALSE(QXSearchEngineTable::IsSearchEngine(""));
}

TEST(QXSearchEngineTable, EveryFragmentAnywhereInTheReferrer) {
  // Many fragments share a first byte ("s" starts twelve of them): each is found wherever it
  // stands, and none without its last byte.
  ASSERT_FALSE(QXSearchEngineTable::EngineFragments().empty());
  // Each listed fragment is checked alone, after an extra "s" and at the front of a full referrer.
  // Dropping its last byte must make the text match nothing, so no other fragment may lie inside
  // that shorter text.
  for (const std::string_view fragment : QXSearchEngineTable::EngineFragments()) {
    const std::string f(fragment);
    SCOPED_TRACE(f);
    EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine(f));
    EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine("http://s" + f));
    EXPECT_TRUE(QXSearchEngineTable::IsSearchEngine("http://" + f + "/?q=s"));
    EXPECT_FALSE(QXSearchEngineTable::IsSearchEngine("http://" + f.substr(0, f.size() - 1)));
  }
}

// Keys are matched as plain bytes, not as whole parameter names. "faq=" and "as_epq=" both end in
// "q=", so their values are taken.
TEST(QXSearchEngineTable, SearchText) {
  struct Row {
    const char *name, *referrer, *text;
  } rows[] = {
      {"plain q", "http://www.google.com/search?q=mac+os&ie=UTF-8", "mac os"},
      {"q found at the end of faq", "http://www.google.com/search?faq=1&query=other", "1"},
      {"quoted words", "http://www.google.com/search?q=%22two+words%22", " two words "},
      {"empty q, then query", "http://www.google.com/search?q=&query=later", "later"},
      {"encoded & stays inside", "http://www.google.com/search?q=a%26b", "a%26b"},
      {"& as the last byte", "http://www.google.com/search?q=word&", "word"},
      {"value ends the referrer", "http://www.google.com/search?q=word", "word"},
      {"key is the last text", "http://www.google.com/search?q=", ""},
      {"no key at all", "http://www.google.com/search?x=1", ""},
      {"su= is the last key", "http://www.google.com/?su=abc", "abc"},
      {"as_epq found through q=", "http://www.google.com/search?as_epq=exact", "exact"},
      {"%20 then +", "http://www.google.com/search?q=a%20b+c", "a b c"},
  };
  // One output string serves every row, so each call must replace its content. A row that expects
  // "" shows that a miss clears the previous row's words.
  std::string out;
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    QXSearchEngineTable::FindSearchText(r.referrer, out);
    EXPECT_EQ(out, r.text);
  }
}

TEST(QXSearchEngineTable, GetSearchStringKeyAnywhere) {
  std::string out;
  QXSearchEngineTable::GetSearchString("http://q=host/path", "q=", out); // found in the host part too
  EXPECT_EQ(out, "host/path");
  // No key is present, so the output ends empty although it held "host/path" before.
  QXSearchEngineTable::GetSearchString("http://host/?a=1", "q=", out);
  EXPECT_EQ(out, "");
}
