// What a copy of the program killed while it appends leaves behind, and the start-up test that
// tells which indexes must be rebuilt.
#include "platform/xbase/index_check.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/ntx_page.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace xbase {
namespace {

using testing_support::TempDir;

constexpr const char* kIndexes[] = {"T1", "T2"};
constexpr const char* kKeys[] = {"CODE", "DESCEND(CODE)"};

std::string code(uint32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08u", n);
  return buf;
}

class IndexCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto schema = Schema::make({{"CODE", FieldType::kCharacter, 8, 0, 0}});
    ASSERT_TRUE(schema.ok());
    ASSERT_TRUE(DbfFile::create(table(), *schema).ok());
    auto area = WorkArea::open(table(), ShareMode::kExclusive);
    ASSERT_TRUE(area.ok());
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE((*area)->createIndex(index(i), kKeys[i]).ok());
    }
  }

  std::string table() const { return dir_.file("T.DBF"); }
  std::string index(int i) const { return dir_.file(std::string(kIndexes[i]) + ".NTX"); }

  // Appends rows numbered on from the table's last ("00000001", "00000002"...) in batches of
  // `batch` through an exclusive open with both indexes, committing after each batch and writing
  // the committed count to `report`. After `batches` batches it appends half a batch more, reports
  // 0 and waits to be killed.
  [[noreturn]] void appendInChild(int report, uint32_t batch, int batches) {
    auto area = WorkArea::open(table(), ShareMode::kExclusive);
    bool ok = area.ok() && (*area)->addIndex("T1").ok() && (*area)->addIndex("T2").ok();
    uint32_t n = ok ? *(*area)->recCount() : 0;
    for (int b = 0; ok; ++b) {
      uint32_t rows = b == batches ? batch / 2 : batch;
      for (uint32_t i = 0; ok && i < rows; ++i) {
        ok = (*area)->append().ok() && (*area)->replace("CODE", code(++n)).ok();
      }
      uint32_t committed = b == batches ? 0 : n;
      ok = ok && (b == batches || (*area)->commit().ok());
      ok = ok && write(report, &committed, sizeof committed) == sizeof committed;
      if (b == batches) {
        pause();
      }
    }
    _exit(1);
  }

  // Starts the appender, kills it with SIGKILL once it has reported `reports` times and returns
  // the count of rows of its last commit.
  uint32_t killAppender(uint32_t batch, int batches, int reports) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      appendInChild(fds[1], batch, batches);
    }
    close(fds[1]);
    uint32_t committed = 0;
    for (int i = 0; i < reports; ++i) {
      uint32_t got = 0;
      EXPECT_EQ(read(fds[0], &got, sizeof got), static_cast<ssize_t>(sizeof got));
      committed = got == 0 ? committed : got;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status));
    return committed;
  }

  // Rebuilds each index the start-up test names; returns how many.
  int rebuildWhereNeeded() {
    std::vector<int> needed;
    for (int i = 0; i < 2; ++i) {
      auto needs = indexNeedsRebuild(index(i), table());
      EXPECT_TRUE(needs.ok()) << needs.status().toString();
      if (needs.ok() && *needs) {
        needed.push_back(i);
      }
    }
    auto area = WorkArea::open(table(), ShareMode::kExclusive);
    EXPECT_TRUE(area.ok()) << area.status().toString();
    for (int i : needed) {
      EXPECT_TRUE(area.ok() && (*area)->createIndex(index(i), kKeys[i]).ok());
    }
    return static_cast<int>(needed.size());
  }

  // Each index walks every row of the table once, in order, with no error, and the rows
  // 1..committed are there.
  void expectWholeTable(uint32_t committed) {
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(kIndexes[i]);
      EXPECT_FALSE(indexNeedsRebuild(index(i), table()).value());
      auto area = WorkArea::open(table(), ShareMode::kShared, /*readOnly=*/true);
      ASSERT_TRUE(area.ok()) << area.status().toString();
      WorkArea& wa = **area;
      ASSERT_TRUE(wa.addIndex(index(i)).ok());
      std::set<std::string> codes;
      std::string previous = i == 0 ? "" : "99999999";
      Status s = wa.goTop();
      for (; s.ok() && !wa.eof(); s = wa.skip()) {
        std::string c(wa.fieldBytes(0));
        EXPECT_TRUE(i == 0 ? previous < c : c < previous) << previous << " then " << c;
        previous = c;
        codes.insert(c);
      }
      ASSERT_TRUE(s.ok()) << s.toString();
      uint32_t count = *wa.recCount();
      EXPECT_EQ(codes.size(), count);
      EXPECT_GE(count, committed);
      for (uint32_t n = 1; n <= committed; ++n) {
        EXPECT_EQ(codes.count(code(n)), 1u) << n;
      }
    }
  }

  TempDir dir_;
};

TEST_F(IndexCheckTest, KilledInTheMiddleOfABatchItsIndexesAreRebuiltAndLoseNoCommittedRow) {
  // The third batch is half appended: its rows are still in memory and its keys in the indexes.
  uint32_t committed = killAppender(/*batch=*/4000, /*batches=*/2, /*reports=*/3);
  ASSERT_EQ(committed, 8000u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(indexNeedsRebuild(index(i), table()).value());
    auto area = WorkArea::open(table(), ShareMode::kShared, /*readOnly=*/true);
    ASSERT_TRUE(area.ok());
    Status s = (*area)->addIndex(index(i));
    EXPECT_TRUE(s.isCorruption()) << s.toString();
    EXPECT_NE(s.message().find(index(i)), std::string::npos) << s.toString();
  }
  EXPECT_EQ(rebuildWhereNeeded(), 2);
  expectWholeTable(committed);
}

TEST_F(IndexCheckTest, KilledAtAnyMomentTheFilesRecover) {
  // The kill lands wherever the appender happens to be: in a batch, in a commit, between them.
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    uint32_t committed = killAppender(/*batch=*/1500, /*batches=*/100, /*reports=*/round);
    rebuildWhereNeeded();
    expectWholeTable(committed);
  }
}

// An index that holds fewer entries than its table (its root names a page inside the tree, or it
// was emptied beside its rows) must be rebuilt, and xbtool refuses to walk it; another program's
// index whose writer left pages unused, and which holds every row, needs nothing.
TEST_F(IndexCheckTest, AnIndexShortOfItsTableIsFound) {
  constexpr uint32_t kRows = 8200;
  {
    auto area = WorkArea::open(table(), ShareMode::kExclusive).value();
    ASSERT_TRUE(area->addIndex("T1").ok());
    for (uint32_t n = 1; n <= kRows; ++n) {
      ASSERT_TRUE(area->append({{"CODE", code(n)}}).ok());
    }
  }
  std::string built;
  {
    std::ifstream in(index(0), std::ios::binary);
    built.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The page at `offset` of `bytes`, and the child left of its first entry.
  auto firstChild = [](const std::string& bytes, uint32_t offset) {
    const char* page = bytes.data() + offset;
    return decodeU32(page + decodeU16(page + 2));
  };
  const uint32_t root = decodeU32(built.data() + 4);
  const uint32_t inner = firstChild(built, root);
  const uint32_t leaf = firstChild(built, inner);
  ASSERT_NE(leaf, 0u) << "the tree must have three levels";
  ASSERT_EQ(firstChild(built, leaf), 0u);

  struct Case {
    const char* name;
    std::function<void(std::string&)> change;
    bool needsRebuild;
  };
  const Case cases[] = {
      {"as built", [](std::string&) {}, false},
      {"root names an inner page", [&](std::string& b) { encodeU32(b.data() + 4, inner); }, true},
      {"root names a leaf", [&](std::string& b) { encodeU32(b.data() + 4, leaf); }, true},
      {"emptied",
       [&](std::string& b) {
         char* page = b.data() + root;
         encodeU16(page, 0);
         encodeU32(page + decodeU16(page + 2), 0);
       },
       true},
      {"pages left unused by another writer",
       [](std::string& b) { b.append(3 * kNtxPageSize, '\0'); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = built;
    c.change(bytes);
    std::ofstream(index(0), std::ios::binary | std::ios::trunc) << bytes;
    auto needs = indexNeedsRebuild(index(0), table());
    ASSERT_TRUE(needs.ok()) << needs.status().toString();
    EXPECT_EQ(*needs, c.needsRebuild);
    std::string out;
    EXPECT_EQ(
        testing_support::runWithoutDisplay(TOLVO_XBTOOL, {"dump", table(), "--index", "T1"}, &out),
        c.needsRebuild ? 1 : 0);
    if (c.needsRebuild) {
      EXPECT_NE(out.find("Corruption"), std::string::npos) << out;
      EXPECT_NE(out.find("entries for 8200 records"), std::string::npos) << out;
    } else {
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), kRows + 1);  // the field names, the rows
    }
  }
}

TEST_F(IndexCheckTest, SoundIndexesNeedNoRebuild) {
  {
    auto area = WorkArea::open(table(), ShareMode::kExclusive).value();
    ASSERT_TRUE(area->addIndex("T1").ok());
    ASSERT_TRUE(area->addIndex("T2").ok());
    for (uint32_t n = 1; n <= 300; ++n) {
      ASSERT_TRUE(area->append().ok());
      ASSERT_TRUE(area->replace("CODE", code(n)).ok());
    }
  }
  EXPECT_EQ(rebuildWhereNeeded(), 0);
  expectWholeTable(300);
}

// Other xBase programs leave the update counter odd or even as their changes fall: an index opens,
// walks and takes changes whatever the counter holds, and only the engine's own mark of a change
// under way, left with nobody holding the index, makes it one to rebuild.
TEST_F(IndexCheckTest, IndexesOpenWhateverTheirUpdateCounterHolds) {
  auto setCounter = [](const std::string& path, uint16_t value) {
    std::fstream ntx(path, std::ios::binary | std::ios::in | std::ios::out);
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    ntx.seekp(2);
    ntx.write(bytes, 2);
    ASSERT_TRUE(ntx.good());
  };
  auto appendRow = [this](ShareMode mode, uint32_t n) {
    auto area = WorkArea::open(table(), mode);
    ASSERT_TRUE(area.ok()) << area.status().toString();
    ASSERT_TRUE((*area)->addIndex("T1").ok());
    ASSERT_TRUE((*area)->addIndex("T2").ok());
    ASSERT_TRUE((*area)->append({{"CODE", code(n)}}).ok());
    ASSERT_TRUE((*area)->commit().ok());
  };
  uint32_t rows = 0;
  for (uint16_t counter : {uint16_t{1}, uint16_t{4321}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE(counter);
    for (int i = 0; i < 2; ++i) {
      setCounter(index(i), counter);
    }
    expectWholeTable(rows);
    // A reader that has the index open sees what another open adds after it, through a shared
    // and through an exclusive open.
    auto reader = WorkArea::open(table(), ShareMode::kShared, /*readOnly=*/true);
    ASSERT_TRUE(reader.ok());
    ASSERT_TRUE((*reader)->addIndex("T1").ok());
    ASSERT_TRUE((*reader)->goTop().ok());
    appendRow(ShareMode::kShared, ++rows);
    ASSERT_TRUE((*reader)->seek(code(rows)).ok());
    EXPECT_TRUE((*reader)->found());
    reader->reset();
    appendRow(ShareMode::kExclusive, ++rows);
    expectWholeTable(rows);
  }
  testing_support::markIndexLeftMidChange(index(1));
  EXPECT_FALSE(indexNeedsRebuild(index(0), table()).value());
  EXPECT_TRUE(indexNeedsRebuild(index(1), table()).value());
}

TEST_F(IndexCheckTest, IndexesThatCannotServeTheTableNeedARebuild) {
  {
    auto area = WorkArea::open(table(), ShareMode::kExclusive).value();
    ASSERT_TRUE(area->addIndex("T1").ok());
    for (uint32_t n = 1; n <= 300; ++n) {
      ASSERT_TRUE(area->append().ok());
      ASSERT_TRUE(area->replace("CODE", code(n)).ok());
    }
  }
  // The table is emptied behind the index's back: its entries name records that are gone.
  auto schema = Schema::make({{"CODE", FieldType::kCharacter, 8, 0, 0}});
  ASSERT_TRUE(DbfFile::create(table(), *schema).ok());
  EXPECT_TRUE(indexNeedsRebuild(index(0), table()).value());
  // A missing index, and a file that is no index.
  EXPECT_TRUE(indexNeedsRebuild(dir_.file("NONE.NTX"), table()).value());
  std::filesystem::copy_file(table(), dir_.file("BAD.NTX"));
  EXPECT_TRUE(indexNeedsRebuild(dir_.file("BAD.NTX"), table()).value());
  // Without a table there is nothing to rebuild from.
  EXPECT_FALSE(indexNeedsRebuild(index(0), dir_.file("NONE.DBF")).ok());
}

}  // namespace
}  // namespace xbase
