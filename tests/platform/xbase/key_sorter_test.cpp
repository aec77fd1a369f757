#include "platform/xbase/key_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "test_support.h"

namespace xbase {
namespace {

using Entry = std::pair<std::string, uint32_t>;

struct SortCase {
  const char* name;
  size_t keySize;
  size_t budget;  // bytes
  size_t count;
  int alphabet;     // few letters give many equal keys
  bool expectRuns;  // more than one run written to the scratch file
};

// Test names carry the case's name, not its bytes (which hold an address).
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.name;
}

class KeySorterTest : public testing::TestWithParam<SortCase> {};

// Reads every entry in order.
std::vector<Entry> readAll(KeySorter& sorter) {
  std::vector<Entry> out;
  std::string_view key;
  uint32_t recno = 0;
  for (;;) {
    auto more = sorter.next(&key, &recno);
    EXPECT_TRUE(more.ok()) << more.status().toString();
    if (!more.ok() || !*more) {
      return out;
    }
    out.emplace_back(std::string(key), recno);
  }
}

// Entries added in shuffled record order come out as the sorted model: by key bytes, equal keys
// by record number, also when they were spread over many runs; a second reading after rewind()
// gives them again. The scratch file leaves nothing behind in its folder.
TEST_P(KeySorterTest, GivesEntriesInModelOrder) {
  const SortCase& c = GetParam();
  std::mt19937 rng(7);
  std::vector<Entry> model;
  for (size_t i = 0; i < c.count; ++i) {
    std::string key(c.keySize, ' ');
    size_t len = 1 + rng() % c.keySize;
    for (size_t b = 0; b < len; ++b) {
      // Bytes above 0x7F too: the order is of unsigned bytes.
      key[b] = static_cast<char>(b % 2 == 0 ? 'A' + rng() % c.alphabet : 0xC0 + rng() % c.alphabet);
    }
    model.emplace_back(key, static_cast<uint32_t>(i + 1) * 65'537u);  // all four bytes in use
  }
  std::vector<Entry> added = model;
  std::shuffle(added.begin(), added.end(), rng);
  std::sort(model.begin(), model.end(), [](const Entry& a, const Entry& b) {
    int k = std::memcmp(a.first.data(), b.first.data(), a.first.size());
    return k != 0 ? k < 0 : a.second < b.second;
  });

  testing_support::TempDir dir;
  KeySorter sorter(c.keySize, c.budget, dir.file("K.run"));
  for (const Entry& e : added) {
    ASSERT_TRUE(sorter.add(e.first, e.second).ok());
  }
  ASSERT_TRUE(sorter.finish().ok());
  EXPECT_EQ(sorter.count(), c.count);
  if (c.expectRuns) {
    EXPECT_GT(sorter.runCount(), 1u);
  } else {
    EXPECT_EQ(sorter.runCount(), 0u);
  }
  EXPECT_EQ(readAll(sorter), model);
  ASSERT_TRUE(sorter.rewind().ok());
  EXPECT_EQ(readAll(sorter), model);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeySorterTest,
    testing::Values(SortCase{"Empty", 5, 1 << 20, 0, 3, false},
                    SortCase{"OneEntry", 5, 1 << 20, 1, 3, false},
                    SortCase{"AllInMemory", 7, 1 << 20, 3000, 4, false},
                    SortCase{"OneEntryPerRun", 3, 1, 300, 2, true},
                    SortCase{"ManyRunsManyDuplicates", 2, 7 * 8, 5000, 2, true},
                    SortCase{"ManyRunsEightByteEntries", 4, 1000, 5000, 3, true},
                    SortCase{"LongestKey", 250, 4096, 700, 2, true}),
    [](const testing::TestParamInfo<SortCase>& param) { return param.param.name; });

}  // namespace
}  // namespace xbase
