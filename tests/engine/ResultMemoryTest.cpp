// What a run's result holds when every line brings new keys: each text once, plus a small fixed
// part per key, dictionary entry, path-graph node and link.
#include "tests/engine/AnalysisTestSupport.h"

#include "model/QXDictKind.h"
#include "model/QXPathAnalyzer.h"
#include "model/QXStringPool.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(ResultMemory, KeysThatKeepComingCostTheirTextAndASmallFixedPart) {
  // Each line: a new address, URL, referrer and agent; with visitors on, five dictionaries of
  // 20,000 keys (agents, referrers, URLs, result pages, visitors) and 40,000 nodes with 20,000
  // links in the path graph.
  constexpr int kLines = 20000;
  QByteArray log;
  for (int n = 0; n < kLines; ++n) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "10.%d.%d.%d - - [12/May/2004:13:45:10 +0200] \"GET /blog/entry-%d.html HTTP/1.1\" 200 %d "
                  "\"https://www.site-%d.example.net/links/%d/\" \"Mozilla/5.0 (X11; Linux x86_64) Agent/%d.0\"\n",
                  n >> 16, (n >> 8) & 255, n & 255, n, 1000 + n, n, n, n);
    log += line;
  }
  TempDir dir;
  auto sink = std::make_shared<RecordingSink>();
  auto a = NewAnalyser(sink);
  a->SetReportProperty(6, true); // visitors
  AddLog(*a, dir, QStringLiteral("distinct.log"), log);
  a->DoRun();
  const QXAnalysisResult &r = *a->myAnalysisResult;
  ASSERT_EQ(r.myTotalAccess, kLines);
  ASSERT_EQ(r.myVisitors->Count(), kLines);
  ASSERT_EQ(r.myPathAnalyzer->Count(), 2 * kLines);

  const QXStringPool &pool = *r.allStrings;
  size_t dictionaries = 0;
  for (const QXDictKind &kind : QXDictKind::All())
    dictionaries += r.GetDict(kind.id)->HeldBytes();
  const double fixed = double(pool.MemoryBytes() - pool.StorageBytes() + dictionaries + r.myPathAnalyzer->HeldBytes());
  // Node-based maps, a copy of each text per dictionary and a hash table per node's links came
  // to some 2,000 bytes a line; flat tables held by index come to about 440 here, counted as
  // held capacity, which rounds every table up to a power of two.
  EXPECT_LT(fixed / kLines, 550.0);
  EXPECT_LT(double(pool.StorageBytes()) / kLines, 190.0); // every text once
}
