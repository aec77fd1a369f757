#include "platform/xbase/ntx_page_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace xbase {
namespace {

// The set against a std::set of offsets under a random run of inserts, erases and clears, with
// pages from the first one past the header to far beyond any page inserted so far.
TEST(NtxPageSetTest, AnswersAsASetOfOffsets) {
  std::mt19937 random(29);
  NtxPageSet set;
  std::set<uint32_t> model;
  auto page = [&](uint32_t most) {
    return (1 + static_cast<uint32_t>(random() % most)) * kNtxPageSize;
  };
  for (int i = 0; i < 20000; ++i) {
    const uint32_t most = i < 10000 ? 300 : 5000;
    const uint32_t offset = page(most);
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        set.insert(offset);
        model.insert(offset);
        break;
      case 3:
      case 4:
        set.erase(offset);
        model.erase(offset);
        break;
      case 5: {
        std::vector<uint32_t> some = {page(most), page(most), page(most)};
        set.insert(some.begin(), some.end());
        model.insert(some.begin(), some.end());
        break;
      }
      case 6:
        if (random() % 500 == 0) {
          set.clear();
          model.clear();
        }
        break;
      default:
        break;
    }
    for (uint32_t probe : {offset, page(most), page(2 * most)}) {
      ASSERT_EQ(set.count(probe), model.count(probe)) << "step " << i << " page " << probe;
    }
  }
  for (uint32_t offset = kNtxPageSize; offset <= 6000u * kNtxPageSize; offset += kNtxPageSize) {
    ASSERT_EQ(set.count(offset), model.count(offset)) << offset;
  }
}

TEST(NtxPageSetTest, FarPagesAndTheLastOffset) {
  NtxPageSet set;
  const uint32_t last = UINT32_MAX / kNtxPageSize * kNtxPageSize;
  EXPECT_EQ(set.count(last), 0u);
  set.erase(last);  // nothing to erase: no room is made
  set.insert(last);
  set.insert(kNtxPageSize);
  EXPECT_EQ(set.count(last), 1u);
  EXPECT_EQ(set.count(last - kNtxPageSize), 0u);
  EXPECT_EQ(set.count(kNtxPageSize), 1u);
  EXPECT_EQ(set.count(2 * kNtxPageSize), 0u);
  set.clear();
  EXPECT_EQ(set.count(last), 0u);
  EXPECT_EQ(set.count(kNtxPageSize), 0u);
}

}  // namespace
}  // namespace xbase
