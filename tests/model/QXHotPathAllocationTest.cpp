// Counting a key, a link or a text that is already known must not allocate: every log line
// goes through these calls. The global allocation functions of this test program count the
// allocations made on the test's thread while a check is armed.
#include "model/QXAnalysisResult.h"
#include "model/QXMatchPattern.h"
#include "model/QXPathAnalyzer.h"

#include "app/shared/QXTools.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
thread_local bool theArmed = false;
thread_local int theAllocations = 0;

void *Allocate(std::size_t size) {
  if (theArmed)
    ++theAllocations;
  if (void *p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

/// Allocations made by `f` on this thread.
template <typename F> int AllocationsOf(F &&f) {
  theAllocations = 0;
  theArmed = true;
  f();
  theArmed = false;
  return theAllocations;
}
} // namespace

void *operator new(std::size_t size) {
  return Allocate(size);
}
void *operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void *p) noexcept {
  std::free(p);
}
void operator delete[](void *p) noexcept {
  std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
  std::free(p);
}
// The nothrow forms too (std::stable_sort's buffer), so every pair matches under ASan.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
  if (theArmed)
    ++theAllocations;
  return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
  if (theArmed)
    ++theAllocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
  std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept {
  std::free(p);
}

TEST(HotPathAllocation, KnownKeysCountWithoutAllocating) {
  // Key counts at and around the points where the tables grow: a full table must not grow
  // again when a known key comes back.
  for (int keys : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 100, 1000}) {
    SCOPED_TRACE(keys);
    QXAnalysisResult r;
    std::vector<std::string> texts;
    for (int k = 0; k < keys; ++k)
      texts.push_back("/page" + std::to_string(k) + ".html");
    for (int k = 0; k < keys; ++k) {
      r.IncrementDictEntry(QXAnalysisResult::kRequestedURLs, texts[size_t(k)]);
      r.IncrementDictEntry(QXAnalysisResult::kHour, int32_t(k));
      r.IncrementDDictEntry(QXAnalysisResult::kHTTPResults, "200", texts[size_t(k)]);
      r.IncrementDDictEntry(QXAnalysisResult::kSpecial, texts[size_t(k)], "x");
    }
    EXPECT_EQ(AllocationsOf([&] {
                for (int round = 0; round < 3; ++round)
                  for (int k = 0; k < keys; ++k) {
                    r.IncrementDictEntry(QXAnalysisResult::kRequestedURLs, texts[size_t(k)]);
                    r.IncrementDictEntry(QXAnalysisResult::kHour, int32_t(k));
                    r.IncrementDDictEntry(QXAnalysisResult::kHTTPResults, "200", texts[size_t(k)]);
                    r.IncrementDDictEntry(QXAnalysisResult::kSpecial, texts[size_t(k)], "x");
                    (void)r.GetUniqueString(texts[size_t(k)]);
                  }
              }),
              0);
    EXPECT_EQ(r.myRequestedURLs->CountOf(texts[0]), 4.0);
    EXPECT_EQ(r.myTSHour->Count(), keys);
  }
}

TEST(HotPathAllocation, KnownLinksAndRememberedPatternsWithoutAllocating) {
  for (int pages : {1, 8, 9, 16, 17, 100}) {
    SCOPED_TRACE(pages);
    QXPathAnalyzer graph;
    std::vector<std::string> urls;
    for (int k = 0; k < pages; ++k)
      urls.push_back("/p" + std::to_string(k));
    // Every page reached from one referrer, so the referrer's neighbour table fills up.
    for (const std::string &url : urls)
      graph.HandleWayPoint("www.site.org", "http://ref.org/", url);
    EXPECT_EQ(AllocationsOf([&] {
                for (const std::string &url : urls)
                  graph.HandleWayPoint("www.site.org", "http://ref.org/", url);
              }),
              0);
    EXPECT_EQ(graph.GetWayPoint("http://ref.org/")->myToNodesCount.CountAt(0), 2.0);
  }

  QXMatchPattern pattern;
  pattern.SetValues(QStringLiteral("n"), QStringLiteral("s"), QStringLiteral(".*bot.*"), QStringLiteral("#date# bot"),
                    false, false, true);
  std::string text;
  std::vector<std::string> agents;
  for (int k = 0; k < 20; ++k)
    agents.push_back(k % 2 ? "somebot/" + std::to_string(k) : "Browser " + std::to_string(k));
  for (const std::string &agent : agents) {
    text = agent;
    (void)pattern.MatchPattern(text, QXMatchPattern::kBrowser, "2024-01-02");
  }
  text.reserve(256);
  EXPECT_EQ(AllocationsOf([&] {
              for (const std::string &agent : agents) {
                text.assign(agent);
                (void)pattern.MatchPattern(text, QXMatchPattern::kBrowser, "2024-01-02");
              }
            }),
            0);
}

TEST(HotPathAllocation, URLDecodingAllocatesOnlyForItsOutput) {
  // A log field without "%" or "+" is appended as it stands; with escapes, the decoder needs
  // no buffer of its own either. A buffer with room never allocates.
  std::string out;
  out.reserve(256);
  const std::string plain = "/images/logo.gif?size=large&colour=blue";
  const std::string encoded = "/search?q=a+b%20c&x=100%25&e=%C3%A9%4";
  for (const std::string *field : {&plain, &encoded}) {
    SCOPED_TRACE(*field);
    EXPECT_EQ(AllocationsOf([&] {
                out.clear();
                QXTools::EncodedURL2URL(*field, out);
              }),
              0);
  }
  EXPECT_EQ(out, "/search?q=a b c&x=100%&e=\xC3\xA9%4");
}
