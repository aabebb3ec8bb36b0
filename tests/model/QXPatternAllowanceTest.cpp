#include "model/QXPatternAllowance.h"

#include "model/QXAnalysisResult.h"
#include "model/QXMatchPattern.h"
#include "model/QXStringPool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
using Part = QXPatternAllowance::Part;
constexpr uint64_t kEntry = QXPatternAllowance::kEntryBytes;
constexpr uint64_t kPerByte = QXPatternAllowance::kBytesPerByteRead;

QXMatchPatternRef Pattern(const char *pattern, const QString &result, bool requests, bool referrers, bool browsers) {
  auto p = QXMatchPattern::Create();
  p->SetValues(QStringLiteral("n"), QStringLiteral("S"), QString::fromLatin1(pattern), result, requests, referrers,
               browsers);
  return p;
}
} // namespace

TEST(QXPatternAllowance, GrowsWithTheBytesReadAndHoldsResultsAndMemoriesInOneAccount) {
  QXPatternAllowance a(160);
  EXPECT_EQ(a.Limit(), 160u);
  EXPECT_TRUE(a.Take(Part::Results, 100));
  EXPECT_FALSE(a.Take(Part::Results, 61)); // refused whole: nothing is charged
  // Both parts take from the one account; memories stop a sixteenth short of its limit.
  EXPECT_FALSE(a.Take(Part::Memory, 51));
  EXPECT_TRUE(a.Take(Part::Memory, 50));
  EXPECT_FALSE(a.CanTake(Part::Memory, 1));
  EXPECT_FALSE(a.Take(Part::Results, 11));
  EXPECT_TRUE(a.Take(Part::Results, 10));
  EXPECT_FALSE(a.CanTake(Part::Results, 1));
  EXPECT_EQ(a.Kept(Part::Results), 110u);
  EXPECT_EQ(a.Kept(Part::Memory), 50u);
  EXPECT_EQ(a.Kept(), 160u);
  // Forgotten memories give their bytes back, never more than they hold.
  a.Give(Part::Memory, 50);
  EXPECT_TRUE(a.Take(Part::Results, 50));
  a.Give(Part::Memory, 5);
  EXPECT_EQ(a.Kept(Part::Memory), 0u);
  EXPECT_EQ(a.Kept(), 160u);

  // Bytes of the file being read count; a finished file's bytes stay with the run.
  a.SetFileBytesRead(10);
  EXPECT_EQ(a.Limit(), 160u + 10 * kPerByte);
  a.EndFile();
  a.SetFileBytesRead(5);
  EXPECT_EQ(a.BytesRead(), 15u);
  EXPECT_TRUE(a.Take(Part::Results, 15 * kPerByte));
  EXPECT_FALSE(a.Take(Part::Results, 1));

  // Memories that gave way take nothing more in the run; results still do.
  a.Give(Part::Results, 100);
  a.CloseMemories();
  EXPECT_FALSE(a.CanTake(Part::Memory, 1));
  EXPECT_FALSE(a.Take(Part::Memory, 1));
  EXPECT_TRUE(a.Take(Part::Results, 100));

  // A new run starts from the fixed part with nothing kept, and memories take again.
  a.StartRun();
  EXPECT_EQ(a.BytesRead(), 0u);
  EXPECT_EQ(a.Kept(), 0u);
  EXPECT_EQ(a.Kept(Part::Results), 0u);
  EXPECT_EQ(a.Kept(Part::Memory), 0u);
  EXPECT_TRUE(a.Take(Part::Memory, 10));
  EXPECT_TRUE(a.Take(Part::Results, 150));

  // No overflow however much is read.
  a.SetFileBytesRead(UINT64_MAX);
  EXPECT_EQ(a.Limit(), UINT64_MAX);
}

TEST(QXPatternAllowance, APatternsMemoryIsChargedWhatItHoldsAndGivesItBackWhenForgotten) {
  // Every outcome a memory keeps, on every kind: matches (some sharing a rewrite), texts left
  // unchanged, texts over the match limit and rewrites past the bound, of lengths that fill its
  // storage part way, pass it and get storage of their own.
  auto p = Pattern("^(a+)+$|^/(x*)(.*)$", QStringLiteral("\\2\\2\\2\\3 #date#"), true, true, true);
  QXPatternAllowance allowance;
  ASSERT_TRUE(allowance.Take(Part::Results, 1000));
  std::set<std::string> distinct;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    switch (i % 5) {
    case 0: // a rewrite of its own
      text = "/" + std::string(size_t(i % 7) * 700, 'x') + std::to_string(i);
      break;
    case 1: // the same rewrite as other texts
      text = "/" + std::to_string(i % 10) + "?" + std::string(size_t(i % 3) * 40, 'x');
      break;
    case 2: // unchanged
      text = "plain " + std::to_string(i);
      break;
    case 3: // over the match limit
      text = std::string(30, 'a') + "!" + std::to_string(i);
      break;
    case 4: // the rewrite would be too long
      text = "/" + std::string(3000, 'x') + std::to_string(i);
      break;
    }
    distinct.insert(text);
    for (int32_t kind : {QXMatchPattern::kRequest, QXMatchPattern::kReferrer, QXMatchPattern::kBrowser}) {
      std::string copy = text;
      p->MatchPattern(copy, kind, "2024-01-02", nullptr, &allowance);
      ASSERT_EQ(allowance.Kept(Part::Memory), p->MemoryBytes()) << "text " << i << " kind " << kind;
    }
  }
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kBrowser), distinct.size());

  p->ForgetResults(&allowance);
  EXPECT_EQ(p->MemoryBytes(), 0u);
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), 0u);
  EXPECT_EQ(allowance.Kept(Part::Memory), 0u);
  EXPECT_EQ(allowance.Kept(Part::Results), 1000u);
}

TEST(QXPatternAllowance, APatternPastItsMemoryStillAnswersEveryText) {
  const QString result = QStringLiteral("page \\1");
  // Room for what remembering the first text takes (memories stop a sixteenth short of the
  // limit): its storage and tables, which have room for a few more texts, and no more.
  uint64_t first = 0;
  {
    auto probe = Pattern("^/(.*)\\.html$", result, true, false, false);
    std::string text = "/a.html";
    probe->MatchPattern(text, QXMatchPattern::kRequest, "");
    first = probe->MemoryBytes();
  }
  auto p = Pattern("^/(.*)\\.html$", result, true, false, false);
  QXPatternAllowance allowance(first + first / 15 + 1);
  auto match = [&](const std::string &input) {
    std::string text = input;
    return p->MatchPattern(text, QXMatchPattern::kRequest, "", nullptr, &allowance) ? text : std::string("-");
  };
  EXPECT_EQ(match("/a.html"), "page a");
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(match("/t" + std::to_string(i) + ".html"), "page t" + std::to_string(i));
  const size_t kept = p->CacheSize(QXMatchPattern::kRequest);
  EXPECT_GT(kept, 2u);
  EXPECT_LT(kept, 101u);
  EXPECT_EQ(allowance.Kept(Part::Memory), p->MemoryBytes());
  EXPECT_LE(allowance.Kept(), allowance.Limit());
  // Past the allowance nothing new is remembered, and every answer stays the same.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(match("/c.html"), "page c");
    EXPECT_EQ(match("/c.gif"), "-");
    EXPECT_EQ(match("/a.html"), "page a");
  }
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), kept);

  // A new run forgets what the last one remembered.
  p->ForgetResults();
  allowance.StartRun();
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), 0u);
  EXPECT_EQ(p->MemoryBytes(), 0u);
  EXPECT_EQ(match("/c.html"), "page c");
  EXPECT_EQ(p->CacheSize(QXMatchPattern::kRequest), 1u);
}

TEST(QXPatternAllowance, ARewriteSharedByManyInputsIsRememberedOnce) {
  // A long rewrite, so that a second copy would need storage of its own.
  const QString rewrite = QStringLiteral("crawler #date# ") + QString(3000, QLatin1Char('x'));
  auto shared = Pattern(".*bot.*", rewrite, false, false, true);
  auto none = Pattern("^never$", rewrite, false, false, true);
  QXPatternAllowance allowance;
  for (int i = 0; i < 100; ++i) {
    std::string text = "somebot/" + std::to_string(i);
    ASSERT_FALSE(none->MatchPattern(text, QXMatchPattern::kBrowser, "2024-01-02", nullptr, &allowance));
    ASSERT_TRUE(shared->MatchPattern(text, QXMatchPattern::kBrowser, "2024-01-02", nullptr, &allowance));
    EXPECT_EQ(text, "crawler 2024-01-02 " + std::string(3000, 'x'));
  }
  // The same 100 inputs, and one rewrite.
  EXPECT_EQ(shared->MemoryBytes() - none->MemoryBytes(), QXStringPool().GrowthOfAdding(size_t(rewrite.size())));
  EXPECT_EQ(allowance.Kept(Part::Memory), shared->MemoryBytes() + none->MemoryBytes());
}

TEST(QXPatternAllowance, TheSpecialReportTakesOnlyNewEntriesFromTheResultsAccount) {
  QXAnalysisResult r;
  r.IncrementDictEntry(QXAnalysisResult::kRequestedURLs, "/known");
  QXPatternAllowance allowance(3 * kEntry + 4 + 2 * kEntry + 1);
  constexpr int32_t kSpecial = QXAnalysisResult::kSpecial;
  // A new section, and a text already in the pool: the entries alone, and the section's name.
  EXPECT_TRUE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "/known", allowance));
  EXPECT_EQ(allowance.Kept(Part::Results), 3 * kEntry + 4);
  // A new text costs its bytes as well: refused, and nothing counted or pooled.
  EXPECT_FALSE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "/new", allowance));
  EXPECT_FALSE(r.allStrings->Find("/new"));
  EXPECT_EQ(r.mySpecialResultDict->InnerFor("Sect")->Count(), 1);
  // An entry that is there counts whatever is left.
  EXPECT_TRUE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "/known", allowance));
  EXPECT_EQ(r.mySpecialResultDict->InnerFor("Sect")->CountOf("/known"), 2.0);
  // A text of one byte fits what is left.
  EXPECT_TRUE(r.IncrementDDictEntryWithin(kSpecial, "Sect", "x", allowance));
  EXPECT_EQ(allowance.Kept(Part::Results), allowance.Limit());
}
