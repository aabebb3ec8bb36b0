#include "model/QXStringPool.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

TEST(QXStringPool, TextsOfEveryLengthKeepTheirBytesAndIds) {
  // Lengths around the one- to three-byte length prefixes and the storage chunks, texts with
  // zero bytes and texts that are prefixes of each other.
  std::vector<std::string> texts = {"", std::string(1, '\0'), std::string("a\0b", 3), "a", "ab"};
  for (size_t length : {127u, 128u, 129u, 16383u, 16384u, 65535u, 65536u, 70000u, 262144u, 1048576u, 2100000u})
    texts.push_back(std::string(length, char('a' + length % 26)));
  for (int i = 0; i < 50000; ++i)
    texts.push_back("/p/" + std::to_string(i));
  QXStringPool pool;
  std::vector<QXStringId> ids;
  for (const std::string &t : texts)
    ids.push_back(pool.Intern(t));
  ASSERT_EQ(pool.Count(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(ids[i].value, uint32_t(i));
    ASSERT_EQ(pool.View(ids[i]), texts[i]) << i;
    ASSERT_EQ(pool.Find(texts[i]), std::optional<QXStringId>(ids[i])) << i;
    ASSERT_EQ(pool.Intern(std::string(texts[i])), ids[i]) << i;
  }
  EXPECT_FALSE(pool.Find(std::string(128, 'x')).has_value());
  size_t bytes = 0;
  for (const std::string &t : texts)
    bytes += t.size();
  EXPECT_EQ(pool.StorageBytes(), bytes);
}

TEST(QXStringPool, ATextCostsItsBytesAndASmallFixedPart) {
  // What a log of keys that keep coming costs: the bytes once, a length byte, the 8-byte record
  // pointer and the hash slots (8 bytes at a load between 3/8 and 3/4).
  QXStringPool pool;
  for (int i = 0; i < 200000; ++i)
    pool.Intern("https://www.example.org/page/" + std::to_string(i));
  const double perText = double(pool.MemoryBytes() - pool.StorageBytes()) / double(pool.Count());
  EXPECT_LT(perText, 36.0);
}

TEST(QXStringPool, PredictsWhatEachNewTextAddsToItsMemory) {
  // Lengths that fill chunks part way, pass them, get chunks of their own, and enough texts to
  // grow the id table and the hash slots several times.
  QXStringPool pool;
  const size_t lengths[] = {0, 1, 5, 100, 1000, 3000, 4086, 4087, 9000, 65526, 65527, 70000, 300000};
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::to_string(i);
    text.resize(lengths[size_t(i) % std::size(lengths)], 'a'); // short ones repeat and are skipped
    if (pool.Find(text))
      continue;
    const size_t before = pool.MemoryBytes();
    const size_t growth = pool.GrowthOfAdding(text.size());
    pool.Intern(text);
    ASSERT_EQ(pool.MemoryBytes(), before + growth) << "text " << i << " of " << text.size() << " bytes";
  }
}

TEST(QXStringPool, APoolOfAFewShortTextsHoldsLittle) {
  // Each special pattern keeps six pools; most hold a few texts.
  QXStringPool pool;
  for (int i = 0; i < 10; ++i)
    pool.Intern("/short/" + std::to_string(i));
  EXPECT_LT(pool.MemoryBytes(), 8u * 1024);
}
