#include "model/QXPatternAllowance.h"

#include "model/QXAnalysisResult.h"
#include "model/QXMatchPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Account = QXPatternAllowance::Account;
constexpr uint64_t kEntry = QXPatternAllowance::kEntryBytes;
} // namespace

TEST(QXPatternAllowance, GrowsWithTheBytesReadAndKeepsItsAccountsApart) {
  QXPatternAllowance a(100);
  EXPECT_EQ(a.Limit(), 100u);
  EXPECT_TRUE(a.Take(Account::Results, 60));
  EXPECT_FALSE(a.Take(Account::Results, 41)); // refused whole: nothing is charged
  EXPECT_TRUE(a.Take(Account::Results, 40));
  EXPECT_FALSE(a.CanTake(Account::Results, 1));
  EXPECT_TRUE(a.Take(Account::Memory, 100)); // the other account is untouched

  // Bytes of the file being read count; a finished file's bytes stay with the run.
  a.SetFileBytesRead(10);
  EXPECT_EQ(a.Limit(), 100u + 10 * QXPatternAllowance::kBytesPerByteRead);
  a.EndFile();
  a.SetFileBytesRead(5);
  EXPECT_EQ(a.BytesRead(), 15u);
  EXPECT_TRUE(a.Take(Account::Results, 15 * QXPatternAllowance::kBytesPerByteRead));
  EXPECT_FALSE(a.Take(Account::Results, 1));

  // A new run starts from the fixed part with nothing kept.
  a.StartRun();
  EXPECT_EQ(a.BytesRead(), 0u);
  EXPECT_EQ(a.Kept(Account::Results), 0u);
  EXPECT_EQ(a.Kept(Account::Memory), 0u);
  EXPECT_TRUE(a.Take(Account::Results, 100));

  // No overflow however much is read.
  a.SetFileBytesRead(UINT64_MAX);
  EXPECT_EQ(a.Limit(), UINT64_MAX);
}

TEST(QXPatternAllowance, APatternPastItsMemoryStillAnswersEveryText) {
  auto p = QXMatchPattern::Create();
  p->SetValues(QStringLiteral("n"), QStringLiteral("S"), QStringLiteral("^/(.*)\\.html$"), QStringLiteral("page \\1"),
               true, false, false);
  // Room for the first two texts and their rewrites ("/a.html" -> "page a": 7 + 6 bytes).
  QXPatternAllowance allowance(2 * (7 + 6 + 2 * kEntry));
  auto match = [&](const char *input) {
    std::string text = input;
    return p->MatchPattern(text, QXMatchPattern::kRequest, "", nullptr, &allowance) ? text : std::string("-");
  };
  EXPECT_EQ(match("/a.html"), "page a");
  EXPECT_EQ(match("/b.html"), "page b");
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), 2u);
  // Past the memory account nothing new is remembered, and every answer stays the same.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(match("/c.html"), "page c");
    EXPECT_EQ(match("/c.gif"), "-");
    EXPECT_EQ(match("/a.html"), "page a");
  }
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), 2u);

  // A new run forgets what the last one remembered.
  p->ForgetResults();
  allowance.StartRun();
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), 0u);
  EXPECT_EQ(match("/c.html"), "page c");
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), 1u);
}

TEST(QXPatternAllowance, ARewriteSharedByManyInputsIsRememberedOnce) {
  auto p = QXMatchPattern::Create();
  p->SetValues(QStringLiteral("n"), QStringLiteral("S"), QStringLiteral(".*bot.*"), QStringLiteral("crawler #date#"),
               false, false, true);
  QXPatternAllowance allowance;
  for (int i = 0; i < 100; ++i) {
    std::string text = "somebot/" + std::to_string(i);
    ASSERT_TRUE(p->MatchPattern(text, QXMatchPattern::kBrowser, "2024-01-02", nullptr, &allowance));
    EXPECT_EQ(text, "crawler 2024-01-02");
  }
  // 100 inputs, one rewrite.
  uint64_t inputs = 0;
  for (int i = 0; i < 100; ++i)
    inputs += ("somebot/" + std::to_string(i)).size() + kEntry;
  EXPECT_EQ(allowance.Kept(Account::Memory), inputs + std::string("crawler #date#").size() + kEntry);
}

TEST(QXPatternAllowance, TheSpecialReportTakesOnlyNewEntriesFromTheResultsAccount) {
  QXAnalysisResult r;
  r.IncrementDictEntry(QXAnalysisResult::kRequestedURLs, "/known");
  QXPatternAllowance allowance(3 * kEntry + 4 + 2 * kEntry + 1);
  constexpr int32_t kSpecial = QXAnalysisResult::kSpecial;
  // A new section, and a text already in the pool: the entries alone, and the section's name.
  EXPECT_TRUE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "/known", allowance));
  EXPECT_EQ(allowance.Kept(Account::Results), 3 * kEntry + 4);
  // A new text costs its bytes as well: refused, and nothing counted or pooled.
  EXPECT_FALSE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "/new", allowance));
  EXPECT_FALSE(r.allStrings->Find("/new"));
  EXPECT_EQ(r.mySpecialResultDict->InnerFor("Sect")->Count(), 1);
  // An entry that is there counts whatever is left.
  EXPECT_TRUE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "/known", allowance));
  EXPECT_EQ(r.mySpecialResultDict->InnerFor("Sect")->CountOf("/known"), 2.0);
  // A text of one byte fits what is left.
  EXPECT_TRUE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "x", allowance));
  EXPECT_EQ(allowance.Kept(Account::Results), allowance.Limit());
}
