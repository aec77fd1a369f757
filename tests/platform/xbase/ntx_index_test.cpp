#include "platform/xbase/ntx_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace xbase {
namespace {

using Model = std::set<std::pair<std::string, uint32_t>>;

std::string randomKey(std::mt19937& rng, int size, int alphabet) {
  std::string k(static_cast<size_t>(size), ' ');
  // Short keys of few letters give many duplicates; trailing blanks are common, as in real keys.
  int len = 1 + static_cast<int>(rng() % static_cast<unsigned>(size));
  for (int i = 0; i < len; ++i) {
    k[static_cast<size_t>(i)] = static_cast<char>('A' + rng() % static_cast<unsigned>(alphabet));
  }
  return k;
}

// Every entry of the index, walked forward and backward, must equal the sorted model.
void expectMatchesModel(NtxIndex& ix, const Model& model) {
  auto forward = ix.entries();
  ASSERT_TRUE(forward.ok()) << forward.status().toString();
  ASSERT_EQ(forward->size(), model.size());
  size_t i = 0;
  for (const auto& [key, recno] : model) {
    ASSERT_EQ((*forward)[i].key, key) << "at " << i;
    ASSERT_EQ((*forward)[i].recno, recno) << "at " << i;
    ++i;
  }
  std::vector<std::pair<std::string, uint32_t>> backward;
  for (auto e = ix.last(); e.ok(); e = ix.prev()) {
    backward.emplace_back(e->key, e->recno);
    if (backward.size() > model.size()) {
      break;
    }
  }
  ASSERT_EQ(backward.size(), model.size());
  EXPECT_TRUE(std::equal(backward.begin(), backward.end(), model.rbegin()));
}

// A seek of every key of the model (with its record number, and without), in the model's order
// and then from the back, lands on the first entry at or after it, wherever the one before left
// the cursor.
void expectSeeksMatchModel(NtxIndex& ix, const Model& model) {
  auto expectSeek = [&](const std::string& key, uint32_t recno) {
    auto want = model.lower_bound({key, recno});
    auto got = ix.seek(key, recno);
    if (want == model.end()) {
      ASSERT_TRUE(got.status().isNotFound()) << key << " " << recno;
      return;
    }
    ASSERT_TRUE(got.ok()) << got.status().toString();
    ASSERT_EQ(got->key, want->first) << "seek of " << key << " " << recno;
    ASSERT_EQ(got->recno, want->second) << "seek of " << key << " " << recno;
  };
  for (const auto& [key, recno] : model) {
    ASSERT_NO_FATAL_FAILURE(expectSeek(key, recno));
    ASSERT_NO_FATAL_FAILURE(expectSeek(key, recno + 1));
  }
  for (auto it = model.rbegin(); it != model.rend(); ++it) {
    ASSERT_NO_FATAL_FAILURE(expectSeek(it->first, 0));
  }
}

// A one-field table whose field is the key itself, so that the index can be built over it.
struct KeyTable {
  testing_support::TempDir dir;
  std::string dbf;
  std::string ntx;
  Schema schema;

  explicit KeyTable(int keySize) {
    dbf = dir.file("K.DBF");
    ntx = dir.file("K1.NTX");
    schema = Schema::make({{"K", FieldType::kCharacter, keySize, 0}}).value();
    EXPECT_TRUE(DbfFile::create(dbf, schema).ok());
  }

  // Appends the keys as records 1..n and builds the index over them.
  std::unique_ptr<NtxIndex> build(const std::vector<std::string>& keys, bool unique = false) {
    auto table = DbfFile::open(dbf, ShareMode::kExclusive).value();
    std::string rec(static_cast<size_t>(schema.recordLength()), ' ');
    for (const auto& k : keys) {
      rec.replace(1, k.size(), k);
      EXPECT_TRUE(table->appendRecord(rec.data()).ok());
    }
    auto expr = KeyExpression::parse("K", schema).value();
    Status s = NtxIndex::build(ntx, *table, expr, unique);
    EXPECT_TRUE(s.ok()) << s.toString();
    return NtxIndex::open(ntx, ShareMode::kExclusive).value();
  }
};

struct TreeCase {
  const char* name;
  int keySize;
  int count;     // keys built in
  int alphabet;  // letters used: few letters give many equal keys
  int changes;   // random inserts and removes after the build
};

// Test names carry the case's name, not its bytes (which hold an address).
void PrintTo(const TreeCase& c, std::ostream* os) {
  *os << c.name;
}

class NtxTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(NtxTreeTest, BuildThenChangesMatchSortedModel) {
  const TreeCase& tc = GetParam();
  std::mt19937 rng(static_cast<unsigned>(tc.count * 31 + tc.keySize));
  KeyTable t(tc.keySize);
  std::vector<std::string> keys;
  Model model;
  for (int i = 0; i < tc.count; ++i) {
    keys.push_back(randomKey(rng, tc.keySize, tc.alphabet));
    model.emplace(keys.back(), static_cast<uint32_t>(i + 1));
  }
  auto ix = t.build(keys);
  ASSERT_NO_FATAL_FAILURE(expectMatchesModel(*ix, model));
  ASSERT_NO_FATAL_FAILURE(expectSeeksMatchModel(*ix, model));

  uint32_t nextRecno = static_cast<uint32_t>(tc.count) + 1;
  for (int i = 0; i < tc.changes; ++i) {
    bool insert = model.empty() || rng() % 3 != 0;
    if (insert) {
      std::string k = randomKey(rng, tc.keySize, tc.alphabet);
      ASSERT_TRUE(ix->insert(k, nextRecno).ok());
      model.emplace(k, nextRecno++);
    } else {
      auto it = model.begin();
      std::advance(it, static_cast<long>(rng() % model.size()));
      Status s = ix->remove(it->first, it->second);
      ASSERT_TRUE(s.ok()) << s.toString();
      model.erase(it);
    }
    // Now and then a seek between the changes, from wherever the last one left the cursor.
    if (rng() % 8 == 0) {
      const std::string k = randomKey(rng, tc.keySize, tc.alphabet);
      auto want = model.lower_bound({k, 0});
      auto got = ix->seek(k);
      ASSERT_EQ(got.ok(), want != model.end()) << got.status().toString();
      if (got.ok()) {
        ASSERT_EQ(got->key, want->first) << "seek of " << k << " after change " << i;
        ASSERT_EQ(got->recno, want->second) << "seek of " << k << " after change " << i;
      }
    }
  }
  ASSERT_NO_FATAL_FAILURE(expectMatchesModel(*ix, model));
  ASSERT_NO_FATAL_FAILURE(expectSeeksMatchModel(*ix, model));

  // Remove everything: the tree shrinks back to an empty root.
  for (const auto& [key, recno] : model) {
    ASSERT_TRUE(ix->remove(key, recno).ok());
  }
  EXPECT_TRUE(ix->first().status().isNotFound());
  EXPECT_TRUE(ix->last().status().isNotFound());
}

INSTANTIATE_TEST_SUITE_P(Shapes, NtxTreeTest,
                         ::testing::Values(TreeCase{"Empty", 10, 0, 26, 300},
                                           TreeCase{"OneKey", 10, 1, 26, 50},
                                           TreeCase{"OneFullPage", 7, 58, 26, 200},
                                           TreeCase{"OnePageOver", 7, 59, 26, 200},
                                           TreeCase{"TwoLevels", 15, 2000, 26, 3000},
                                           TreeCase{"ThreeLevelsManyEqualKeys", 4, 12000, 2, 4000},
                                           TreeCase{"SmallestKey", 1, 3000, 3, 3000},
                                           TreeCase{"WidestKey", 250, 200, 26, 400}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NtxIndexTest, GrowsFromEmptyByInsertsOnly) {
  KeyTable t(6);
  auto ix = t.build({});
  std::mt19937 rng(7);
  Model model;
  // Ascending, descending and random runs split pages at both ends and in the middle.
  for (uint32_t r = 1; r <= 6000; ++r) {
    std::string k;
    if (r <= 2000) {
      k = "A" + std::to_string(100000 + r).substr(1);
    } else if (r <= 4000) {
      k = "B" + std::to_string(100000 + (6000 - r)).substr(1);
    } else {
      k = randomKey(rng, 6, 26);
    }
    k.resize(6, ' ');
    ASSERT_TRUE(ix->insert(k, r).ok());
    model.emplace(k, r);
  }
  expectMatchesModel(*ix, model);
}

struct SeekCase {
  const char* name;
  std::string prefix;
  uint32_t recno;
  bool expectFound;      // an entry at or after the target exists
  std::string key;       // its key
  uint32_t expectRecno;  // its record number
};

TEST(NtxIndexTest, SeekFindsFirstEntryAtOrAfterTarget) {
  KeyTable t(6);
  // Records:            1         2         3         4         5         6
  auto ix = t.build({"TODAY ", "TO    ", "TOM   ", "TODAY ", "ZZ    ", "B     "});
  const SeekCase cases[] = {
      {"PrefixFindsLongerKey", "TOD", 0, true, "TODAY ", 1},
      {"EqualKeysInRecordOrder", "TODAY", 0, true, "TODAY ", 1},
      {"BlankPaddingSortsFirst", "TO ", 0, true, "TO    ", 2},
      {"ShortPrefixFindsSmallest", "TO", 0, true, "TO    ", 2},
      {"SoftPositionBetweenKeys", "TOE", 0, true, "TOM   ", 3},
      {"WithRecordNumber", "TODAY ", 2, true, "TODAY ", 4},
      {"PastEveryKey", "ZZZ", 0, false, "", 0},
      {"BeforeEveryKey", "A", 0, true, "B     ", 6},
      {"PrefixLongerThanKeyIsCut", "TODAY XYZ", 0, true, "TODAY ", 1},
  };
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = ix->seek(c.prefix, c.recno);
    ASSERT_EQ(e.ok(), c.expectFound) << e.status().toString();
    if (c.expectFound) {
      EXPECT_EQ(e->key, c.key);
      EXPECT_EQ(e->recno, c.expectRecno);
    }
  }
}

// A forward walk names, before it gets there, every record it will land on after the first,
// and only records of the next few entries, in order, across page boundaries too.
TEST(NtxIndexTest, WalkNamesTheRecordsAheadOfIt) {
  KeyTable t(6);
  std::mt19937 rng(7);
  std::vector<std::string> keys;
  for (int i = 0; i < 6000; ++i) {  // three levels of pages
    keys.push_back(randomKey(rng, 6, 4));
  }
  auto ix = t.build(keys);
  std::vector<uint32_t> walk;
  std::vector<std::vector<uint32_t>> hints;
  for (auto e = ix->seek(""); e.ok(); e = ix->next()) {
    walk.push_back(e->recno);
    auto ahead = ix->recnosAhead();
    hints.emplace_back(ahead.begin(), ahead.end());
  }
  ASSERT_EQ(walk.size(), keys.size());
  std::vector<bool> named(walk.size(), false);
  for (size_t i = 0; i < walk.size(); ++i) {
    SCOPED_TRACE(i);
    size_t from = i + 1;
    for (uint32_t recno : hints[i]) {
      auto end = walk.begin() +
                 static_cast<ptrdiff_t>(std::min(walk.size(), i + 2 * NtxIndex::kReadAhead));
      auto at = std::find(walk.begin() + static_cast<ptrdiff_t>(from), end, recno);
      ASSERT_NE(at, end) << "record " << recno << " is not among the next entries";
      from = static_cast<size_t>(at - walk.begin());
      named[from] = true;
      ++from;
    }
  }
  EXPECT_EQ(std::count(named.begin() + 1, named.end(), false), 0);
}

TEST(NtxIndexTest, UniqueIndexKeepsFirstRecordOfEachKey) {
  KeyTable t(3);
  auto ix = t.build({"B  ", "A  ", "B  ", "A  ", "C  "}, /*unique=*/true);
  auto all = ix->entries().value();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].recno, 2u);
  EXPECT_EQ(all[1].recno, 1u);
  EXPECT_EQ(all[2].recno, 5u);
  ASSERT_TRUE(ix->insert("A  ", 9).ok());  // a second "A" is not taken
  EXPECT_EQ(ix->entries()->size(), 3u);
}

TEST(NtxIndexTest, CursorFollowsChangesMadeThroughAnotherOpen) {
  KeyTable t(4);
  std::vector<std::string> keys;
  for (int i = 0; i < 500; ++i) {
    keys.push_back("K" + std::to_string(1000 + i).substr(1));
  }
  t.build(keys);
  auto reader = NtxIndex::open(t.ntx, ShareMode::kShared).value();
  auto writer = NtxIndex::open(t.ntx, ShareMode::kShared).value();
  auto at = reader->seek("K100");
  ASSERT_TRUE(at.ok());
  ASSERT_EQ(at->recno, 101u);
  // The writer removes the entry the reader sits on and the one after it, and adds one before.
  ASSERT_TRUE(writer->remove("K100", 101).ok());
  ASSERT_TRUE(writer->remove("K101", 102).ok());
  ASSERT_TRUE(writer->insert("K099", 900).ok());
  auto next = reader->next();
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(next->key, "K102");
  auto back = reader->prev();
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back->recno, 900u);  // K099 of record 900 follows K099 of record 100
  EXPECT_EQ(reader->entries()->size(), 499u);
}

// Another writer may leave the unused slots of a page naming nothing, or naming item places in
// use; an entry added to such a page must not land on a key or on the slot table, and the page's
// own layout, kept by in-place inserts (slots naming places out of order), must read back after
// the index is opened again, shared and exclusive.
TEST(NtxIndexTest, InsertsIntoLeavesOfAnyLayout) {
  struct LayoutCase {
    const char* name;
    // The offset written into unused slot `slot` of the root (a leaf), given the page's bytes.
    std::function<uint16_t(const char* page, int slot)> unusedSlot;
  };
  const int n = 10;
  const LayoutCase cases[] = {
      {"AsBuilt", [](const char* page, int slot) { return decodeU16(page + 2 + 2 * slot); }},
      {"Zero", [](const char*, int) { return uint16_t{0}; }},
      {"FirstItemsPlace", [](const char* page, int) { return decodeU16(page + 2); }},
      {"OverlapsLastItem",
       [](const char* page, int) {
         return static_cast<uint16_t>(decodeU16(page + 2 + 2 * n) + 3);
       }},
      {"PastThePage", [](const char*, int) { return uint16_t{kNtxPageSize - 4}; }},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeyTable t(7);
    std::vector<std::string> keys;
    Model model;
    for (int i = 0; i < n; ++i) {
      keys.push_back("K" + std::to_string(100000 + 10 * i).substr(0, 6));
      model.emplace(keys.back(), static_cast<uint32_t>(i + 1));
    }
    t.build(keys).reset();
    {
      auto f = OsFile::open(t.ntx, true).value();
      std::string page(kNtxPageSize, '\0');
      const uint32_t root = kNtxPageSize;  // the only page after the header
      ASSERT_TRUE(f.readAt(root, page.size(), page.data()).ok());
      ASSERT_EQ(decodeU16(page.data()), n);
      for (int slot = n + 1; slot <= ntxMaxKeysPerPage(7); ++slot) {
        encodeU16(page.data() + 2 + 2 * slot, c.unusedSlot(page.data(), slot));
      }
      ASSERT_TRUE(f.writeAt(root, page.data(), page.size()).ok());
    }
    uint32_t recno = n + 1;
    for (ShareMode mode : {ShareMode::kShared, ShareMode::kExclusive}) {
      auto ix = NtxIndex::open(t.ntx, mode).value();
      // Before the first key, between keys, equal to a key, after the last: a page and a half.
      for (int i = 0; i < 45; ++i) {
        std::string k = "K" + std::to_string(100000 + (i * 37) % 97).substr(0, 6);
        ASSERT_TRUE(ix->insert(k, recno).ok());
        model.emplace(k, recno++);
      }
      ASSERT_NO_FATAL_FAILURE(expectMatchesModel(*ix, model));
      ASSERT_TRUE(ix->flush().ok());
    }
    for (ShareMode mode : {ShareMode::kShared, ShareMode::kExclusive}) {
      auto ix = NtxIndex::open(t.ntx, mode).value();
      ASSERT_NO_FATAL_FAILURE(expectMatchesModel(*ix, model));
    }
  }
}

TEST(NtxIndexTest, HeaderHoldsExpressionAndPageGeometry) {
  KeyTable t(7);
  t.build({"ABCDEFG"});
  std::string bytes;
  {
    auto f = OsFile::open(t.ntx, false).value();
    bytes.resize(kNtxPageSize);
    ASSERT_TRUE(f.readAt(0, bytes.size(), bytes.data()).ok());
  }
  EXPECT_EQ(decodeU16(bytes.data()), 6);           // signature
  EXPECT_EQ(decodeU16(bytes.data() + 12), 7 + 8);  // item size
  EXPECT_EQ(decodeU16(bytes.data() + 14), 7);      // key size
  EXPECT_EQ(decodeU16(bytes.data() + 18), 58);     // keys per page for key size 7
  EXPECT_EQ(decodeU16(bytes.data() + 20), 29);
  EXPECT_STREQ(bytes.data() + 22, "K");
}

TEST(NtxIndexTest, KeysPerPageMatchRealFiles) {
  const std::pair<int, int> cases[] = {{1, 90}, {4, 70}, {7, 58}, {15, 38}, {250, 2}};
  for (auto [keySize, maxKeys] : cases) {
    SCOPED_TRACE(keySize);
    EXPECT_EQ(ntxMaxKeysPerPage(keySize), maxKeys);
  }
}

}  // namespace
}  // namespace xbase
