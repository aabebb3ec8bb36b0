#include "model/QXKeyIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

TEST(QXKeyIndex, AgreesWithAMapAcrossEveryGrowthAndKeepsSignedAndPoolKeys) {
  // Pool ids count up from 0; integer keys may be negative. The slots keep hash bits beside the
  // index, as many as the table's size leaves, so every size from 16 slots on is crossed.
  std::mt19937 random(7);
  std::vector<int64_t> keys = {0, 1, -1, INT32_MIN, INT32_MAX, int64_t(UINT32_MAX)};
  for (int64_t k = 2; k < 70000; ++k)
    keys.push_back(k % 3 == 0 ? int64_t(int32_t(random())) : k);
  QXKeyIndex index;
  std::unordered_map<int64_t, uint32_t> reference;
  for (int round = 0; round < 2; ++round) {
    for (int64_t key : keys) {
      // UINT32_MAX, widened, is the pool id of the same 32 bits as -1.
      const int64_t same = key == int64_t(UINT32_MAX) ? -1 : key;
      const auto [at, added] = index.Insert(key);
      const auto [known, fresh] = reference.emplace(same, uint32_t(reference.size()));
      ASSERT_EQ(added, fresh) << key;
      ASSERT_EQ(at, known->second) << key;
    }
  }
  ASSERT_EQ(index.Count(), reference.size());
  for (const auto &[key, at] : reference) {
    ASSERT_EQ(index.Find(key), std::optional<uint32_t>(at)) << key;
    ASSERT_EQ(index.Key(at), key);
  }
  EXPECT_FALSE(index.Find(123456789).has_value());

  // A copy is a table of its own.
  QXKeyIndex copy = index;
  copy.Insert(987654321);
  EXPECT_FALSE(index.Find(987654321).has_value());
  EXPECT_EQ(copy.Count(), index.Count() + 1);
  EXPECT_EQ(copy.Find(INT32_MIN), index.Find(INT32_MIN));
}
