// The keep-top-N list against a model: the list of the scans' description kept sorted by key,
// row 1 the smallest, a candidate replacing row 1 only when its key is greater, re-sorted with a
// stable sort after each entry.
#include "scans/common/keep_top.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace scans {
namespace {

// A model entry: a key, and the index at which the candidate was offered.
struct Row {
  double key;
  int id;
};

std::vector<int> model(size_t n, const std::vector<double>& keys) {
  // Placeholders have key 0, so only keys above 0 can enter. Their id of −1 filters them out at
  // the end.
  std::vector<Row> list(n, Row{0, -1});  // placeholders
  auto ascending = [](const Row& a, const Row& b) { return a.key < b.key; };
  for (size_t i = 0; i < keys.size(); ++i) {
    // Replacement needs a strictly greater key. The newcomer sits at index 0 before the stable
    // sort, so among equal keys the newest stays smallest and is replaced first. For {5, 5, 6}
    // with N 2, the 6 replaces the second 5, which leaves ids 2 and 0.
    if (!list.empty() && keys[i] > list[0].key) {
      list[0] = Row{keys[i], static_cast<int>(i)};
      std::stable_sort(list.begin(), list.end(), ascending);
    }
  }
  // The final order is descending by key, with equal keys by ascending id. This is the order
  // sorted() must give.
  std::stable_sort(list.begin(), list.end(), [](const Row& a, const Row& b) {
    return a.key > b.key || (a.key == b.key && a.id < b.id);
  });
  std::vector<int> ids;
  for (const Row& r : list) {
    if (r.id >= 0) {
      ids.push_back(r.id);
    }
  }
  return ids;
}

// The same offers go through KeepTopN, and the ids are read back in sorted() order.
std::vector<int> kept(size_t n, const std::vector<double>& keys) {
  KeepTopN<int> top(n);
  for (size_t i = 0; i < keys.size(); ++i) {
    top.offer(keys[i], static_cast<int>(i));
  }
  std::vector<int> ids;
  for (const auto& k : top.sorted()) {
    ids.push_back(k.row);
  }
  return ids;
}

TEST(KeepTopNTest, NamedCases) {
  struct Case {
    const char* name;
    size_t n;
    std::vector<double> keys;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"the second 5 is not above the smallest kept", 2, {5, 6, 5, 7}, {3, 1}},
      {"of equal keys the one met first stays", 2, {5, 5, 6}, {2, 0}},
      {"fewer candidates than N", 5, {1, 3}, {1, 0}},
      {"a key of 0 or less never enters", 3, {0, -2, 0.01}, {2}},
      {"N of 0 keeps nothing", 0, {4, 5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kept(c.n, c.keys), c.expected);
    EXPECT_EQ(model(c.n, c.keys), c.expected);
  }
}

TEST(KeepTopNTest, AgreesWithTheSortedListOnRandomKeysWithManyTies) {
  // The fixed seed keeps the rounds repeatable. Keys run from −1.25 to 8.5 in steps of 0.25, so
  // 200 keys give many ties and some keys of 0 or less. An N of 300 exceeds the number of keys.
  std::mt19937 random(7);
  for (size_t n : {1u, 2u, 7u, 50u, 300u}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<double> keys(200);
      for (double& k : keys) {
        k = static_cast<double>(static_cast<int>(random() % 40) - 5) / 4;
      }
      SCOPED_TRACE("N " + std::to_string(n) + " round " + std::to_string(round));
      ASSERT_EQ(kept(n, keys), model(n, keys));
    }
  }
}

}  // namespace
}  // namespace scans
