// Damaged tables and indexes: each fault gives an error that names the damaged file (never a
// crash, never rows read silently wrong), through the API and through xbtool dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/ntx_page.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace xbase {
namespace {

using testing_support::runProgram;
using testing_support::TempDir;

const char* const kXbtool = TOLVO_XBTOOL;

// STOCK.DBF: NAME C10, CODE N5. Names count down, so that the NAME index walks the records
// backwards.
constexpr int kRows = 200;
constexpr int kRecordLength = 1 + 10 + 5;
constexpr int kHeaderLength = 32 + 2 * 32 + 1;

Schema stockSchema() {
  auto schema = Schema::make(
      {{"NAME", FieldType::kCharacter, 10, 0, 0}, {"CODE", FieldType::kNumeric, 5, 0, 0}});
  EXPECT_TRUE(schema.ok()) << schema.status().toString();
  return schema.ok() ? schema.value() : Schema();
}

void writeTable(const std::string& path, int rows) {
  ASSERT_TRUE(DbfFile::create(path, stockSchema()).ok());
  auto area = WorkArea::open(path, ShareMode::kExclusive);
  ASSERT_TRUE(area.ok()) << area.status().toString();
  for (int i = 1; i <= rows; ++i) {
    ASSERT_TRUE((*area)->append().ok());
    ASSERT_TRUE((*area)->replace("NAME", "N" + std::to_string(1000 - i)).ok());
    ASSERT_TRUE((*area)->replace("CODE", i).ok());
  }
  ASSERT_TRUE((*area)->commit().ok());
}

std::string u16(uint16_t v) {
  std::string out(2, '\0');
  encodeU16(out.data(), v);
  return out;
}

std::string u32(uint32_t v) {
  std::string out(4, '\0');
  encodeU32(out.data(), v);
  return out;
}

void patch(const std::string& path, uint64_t offset, std::string_view bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(f.is_open()) << path;
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good()) << path;
}

uint64_t fileSize(const std::string& path) {
  return std::filesystem::file_size(path);
}

class DamagedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeTable(table_, kRows);
    auto area = WorkArea::open(table_, ShareMode::kExclusive);
    ASSERT_TRUE(area.ok()) << area.status().toString();
    ASSERT_TRUE((*area)->createIndex(index_, "NAME").ok());
  }

  // Opens the table shared and read-only with its index and walks it in index order: the first
  // failure, or OK. `seen` gets the record numbers read before it. The walk gives up (with OK)
  // after more rows than any table here has, so that an index that loops cannot hang the test.
  Status readThrough(const std::string& table, const std::string& index,
                     std::vector<uint32_t>* seen = nullptr) {
    auto area = WorkArea::open(table, ShareMode::kShared, /*readOnly=*/true);
    if (!area.ok()) {
      return area.status();
    }
    WorkArea& wa = **area;
    if (Status s = wa.addIndex(index); !s.ok()) {
      return s;
    }
    int rows = 0;
    for (Status s = wa.goTop(); !wa.eof(); s = wa.skip(1)) {
      if (!s.ok()) {
        return s;
      }
      if (seen != nullptr) {
        seen->push_back(wa.recno());
      }
      if (++rows > 4 * kRows) {
        break;
      }
    }
    return Status::Ok();
  }

  // The fault is reported with `code`, naming `file`, through the API and through xbtool (exit
  // code 1 and no rows written).
  void expectReported(Status::Code code, const std::string& file, const std::string& table,
                      const std::string& index) {
    Status s = readThrough(table, index);
    EXPECT_EQ(s.code(), code) << s.toString();
    EXPECT_NE(s.message().find(file), std::string::npos) << s.toString();
    std::string out;
    EXPECT_EQ(runProgram({kXbtool, "dump", table, "--index", index}, &out), 1);
    EXPECT_EQ(out, "");
  }
  void expectReported(Status::Code code, const std::string& file) {
    expectReported(code, file, table_, index_);
  }

  // Seeking the name of every record lands on that record, or reports Corruption.
  void expectSeeksRightOrReported() {
    auto area = WorkArea::open(table_, ShareMode::kShared, /*readOnly=*/true);
    ASSERT_TRUE(area.ok()) << area.status().toString();
    Status s = (*area)->addIndex(index_);
    for (uint32_t recno = 1; s.ok() && recno <= kRows; ++recno) {
      s = (*area)->seek("N" + std::to_string(1000 - recno));
      if (s.ok()) {
        EXPECT_TRUE((*area)->found()) << recno;
        EXPECT_EQ((*area)->recno(), recno);
      }
    }
    EXPECT_TRUE(s.ok() || s.isCorruption()) << s.toString();
  }

  NtxHeader indexHeader() {
    std::ifstream in(index_, std::ios::binary);
    std::string page(kNtxPageSize, '\0');
    in.read(page.data(), kNtxPageSize);
    auto header = decodeNtxHeader(page.data(), fileSize(index_), index_);
    EXPECT_TRUE(header.ok()) << header.status().toString();
    return header.ok() ? header.value() : NtxHeader();
  }

  TempDir dir_;
  const std::string table_ = dir_.file("STOCK.DBF");
  const std::string index_ = dir_.file("STOCK1.NTX");
};

TEST_F(DamagedFilesTest, UndamagedFilesReadInFull) {
  std::vector<uint32_t> seen;
  ASSERT_TRUE(readThrough(table_, index_, &seen).ok());
  ASSERT_EQ(seen.size(), static_cast<size_t>(kRows));
  EXPECT_EQ(seen.front(), static_cast<uint32_t>(kRows));
  EXPECT_EQ(seen.back(), 1u);
}

TEST_F(DamagedFilesTest, TruncatedTableWithRecordCountPastTheEnd) {
  std::filesystem::resize_file(table_, kHeaderLength + kRecordLength * (kRows / 2) + 3);
  expectReported(Status::Code::kCorruption, table_);
}

TEST_F(DamagedFilesTest, BadVersionByte) {
  patch(table_, 0, "\x30");
  expectReported(Status::Code::kCorruption, table_);
}

TEST_F(DamagedFilesTest, HeaderLengthLargerThanTheFile) {
  patch(table_, 8, u16(static_cast<uint16_t>(fileSize(table_) + 1)));
  expectReported(Status::Code::kCorruption, table_);
}

TEST_F(DamagedFilesTest, RecordLengthNotMatchingTheFields) {
  patch(table_, 10, u16(kRecordLength + 1));
  expectReported(Status::Code::kCorruption, table_);
}

TEST_F(DamagedFilesTest, IndexWithBadSignature) {
  patch(index_, 0, u16(0x1234));
  expectReported(Status::Code::kCorruption, index_);
}

TEST_F(DamagedFilesTest, IndexRootPastTheEnd) {
  patch(index_, 4, u32(static_cast<uint32_t>(fileSize(index_) + 4 * kNtxPageSize)));
  expectReported(Status::Code::kCorruption, index_);
}

TEST_F(DamagedFilesTest, IndexPageWithMoreKeysThanTheMaximum) {
  // 200 keys of 10 bytes take two levels; pages are written children first, so the second page
  // is the second leaf and the walk meets it after the first leaf's rows.
  NtxHeader header = indexHeader();
  ASSERT_NE(header.root, 2u * kNtxPageSize);
  patch(index_, 2 * kNtxPageSize, u16(static_cast<uint16_t>(header.maxKeys + 1)));
  std::vector<uint32_t> seen;
  Status s = readThrough(table_, index_, &seen);
  EXPECT_TRUE(s.isCorruption()) << s.toString();
  EXPECT_LT(seen.size(), static_cast<size_t>(kRows));
  expectReported(Status::Code::kCorruption, index_);
}

TEST_F(DamagedFilesTest, IndexPageThatIsItsOwnDescendant) {
  // The root's second child pointer leads back to the root: a walk that followed it would give
  // the first leaf's rows again and again.
  NtxHeader header = indexHeader();
  std::string root(kNtxPageSize, '\0');
  {
    std::ifstream in(index_, std::ios::binary);
    in.seekg(header.root);
    in.read(root.data(), kNtxPageSize);
  }
  ASSERT_GE(decodeU16(root.data()), 2);
  uint16_t secondItem = decodeU16(root.data() + 2 + 2 * 1);
  patch(index_, header.root + secondItem, u32(header.root));
  std::vector<uint32_t> seen;
  Status s = readThrough(table_, index_, &seen);
  EXPECT_TRUE(s.isCorruption()) << s.toString();
  EXPECT_NE(s.message().find(index_), std::string::npos) << s.toString();
  EXPECT_LE(seen.size(), static_cast<size_t>(kRows));
}

// One damaged page of the NAME index. Pages are written children first, so the page at 1024 is
// the first leaf (the last records, whose names are the smallest) and the page at 2048 the next.
struct PageFault {
  const char* name;
  void (*damage)(const std::string& index, const NtxHeader& header);
};

uint16_t slotOffset(const std::string& index, uint32_t page, int slot) {
  std::ifstream in(index, std::ios::binary);
  in.seekg(page + 2 + 2 * slot);
  char b[2] = {0, 0};
  in.read(b, 2);
  return decodeU16(b);
}

// Points every child of `page` at `child`: the page becomes an interior page over `child` alone.
void pointChildrenAt(const std::string& index, const NtxHeader& header, uint32_t page,
                     uint32_t child) {
  std::ifstream in(index, std::ios::binary);
  in.seekg(page);
  char b[2] = {0, 0};
  in.read(b, 2);
  for (int slot = 0; slot <= decodeU16(b); ++slot) {
    patch(index, page + slotOffset(index, page, slot), u32(child));
  }
  (void)header;
}

const PageFault kPageFaults[] = {
    {"KeysOutOfOrder",
     [](const std::string& ix, const NtxHeader&) {
       // Swapping the first two slot offsets swaps the first two keys of the leaf.
       uint16_t a = slotOffset(ix, 1024, 0);
       uint16_t b = slotOffset(ix, 1024, 1);
       patch(ix, 1024 + 2, u16(b) + u16(a));
     }},
    {"RecordNumberPastTheTable",
     [](const std::string& ix, const NtxHeader&) {
       patch(ix, 2048 + slotOffset(ix, 2048, 3) + 4, u32(kRows + 7));
     }},
    {"RecordNumberOfAnotherRow",
     [](const std::string& ix, const NtxHeader&) {
       patch(ix, 2048 + slotOffset(ix, 2048, 3) + 4, u32(kRows / 2));
     }},
    {"KeyChangedInOrder",
     [](const std::string& ix, const NtxHeader&) {
       // The last blank of "N8xx      " becomes '!': the keys stay in order.
       patch(ix, 2048 + slotOffset(ix, 2048, 3) + 8 + 9, "!");
     }},
    {"ChildOffsetOutsideTheFile",
     [](const std::string& ix, const NtxHeader& h) {
       patch(ix, h.root + slotOffset(ix, h.root, 1), u32(h.root + 64 * kNtxPageSize));
     }},
    {"ChildOffsetNotOnAPage",
     [](const std::string& ix, const NtxHeader& h) {
       patch(ix, h.root + slotOffset(ix, h.root, 1), u32(2048 + 10));
     }},
    {"TwoPagesPointingAtEachOther",
     [](const std::string& ix, const NtxHeader& h) {
       pointChildrenAt(ix, h, 1024, 2048);
       pointChildrenAt(ix, h, 2048, 1024);
     }},
    {"EveryChildIsTheNextPage",
     [](const std::string& ix, const NtxHeader& h) {
       for (uint32_t page = 1024; page + kNtxPageSize < h.root; page += kNtxPageSize) {
         pointChildrenAt(ix, h, page, page + kNtxPageSize);
       }
     }},
};

TEST_F(DamagedFilesTest, DamagedIndexPagesAreReportedBeforeAnyWrongRow) {
  std::vector<uint32_t> right;
  ASSERT_TRUE(readThrough(table_, index_, &right).ok());
  const std::string undamaged = dir_.file("UNDAMAGED.NTX");
  std::filesystem::copy_file(index_, undamaged);
  for (const PageFault& fault : kPageFaults) {
    SCOPED_TRACE(fault.name);
    std::filesystem::copy_file(undamaged, index_,
                               std::filesystem::copy_options::overwrite_existing);
    fault.damage(index_, indexHeader());
    std::vector<uint32_t> seen;
    Status s = readThrough(table_, index_, &seen);
    EXPECT_TRUE(s.isCorruption()) << s.toString();
    EXPECT_NE(s.message().find(index_), std::string::npos) << s.toString();
    // Every row read before the fault was found is the right row.
    ASSERT_LE(seen.size(), right.size());
    EXPECT_TRUE(std::equal(seen.begin(), seen.end(), right.begin()));
    expectReported(Status::Code::kCorruption, index_);
    expectSeeksRightOrReported();
  }
}

TEST_F(DamagedFilesTest, IndexOfAnotherTableWhoseFieldThisTableLacks) {
  const std::string other = dir_.file("OTHER.DBF");
  auto schema = Schema::make(
      {{"TITLE", FieldType::kCharacter, 10, 0, 0}, {"CODE", FieldType::kNumeric, 5, 0, 0}});
  ASSERT_TRUE(schema.ok());
  ASSERT_TRUE(DbfFile::create(other, *schema).ok());
  const std::string otherIndex = dir_.file("OTHER1.NTX");
  std::filesystem::copy_file(index_, otherIndex);
  expectReported(Status::Code::kCorruption, otherIndex, other, otherIndex);
}

TEST_F(DamagedFilesTest, IndexEntriesPastTheEndOfTheTable) {
  // The table is written again with fewer records under the same index.
  writeTable(table_, 5);
  std::vector<uint32_t> seen;
  Status s = readThrough(table_, index_, &seen);
  EXPECT_TRUE(s.isCorruption()) << s.toString();
  for (uint32_t recno : seen) {
    EXPECT_LE(recno, 5u);
  }
  expectReported(Status::Code::kCorruption, index_);
}

TEST_F(DamagedFilesTest, KeyTooLongToBuild) {
  const std::string wide = dir_.file("WIDE.DBF");
  auto schema = Schema::make(
      {{"A", FieldType::kCharacter, 200, 0, 0}, {"B", FieldType::kCharacter, 51, 0, 0}});
  ASSERT_TRUE(schema.ok());
  ASSERT_TRUE(DbfFile::create(wide, *schema).ok());
  const std::string wideIndex = dir_.file("WIDE1.NTX");
  {
    auto area = WorkArea::open(wide, ShareMode::kExclusive);
    ASSERT_TRUE(area.ok()) << area.status().toString();
    ASSERT_TRUE((*area)->createIndex(wideIndex, "A+left(B,50)").ok());
    Status s = (*area)->createIndex(wideIndex, "A+B");
    EXPECT_TRUE(s.isInvalidArgument()) << s.toString();
    EXPECT_NE(s.message().find(wideIndex), std::string::npos) << s.toString();
  }
  // The refused build leaves the index that was there.
  auto index = NtxIndex::open(wideIndex, ShareMode::kShared, /*readOnly=*/true);
  ASSERT_TRUE(index.ok()) << index.status().toString();
  EXPECT_EQ((*index)->keySize(), kNtxMaxKeySize);
  EXPECT_EQ(runProgram({kXbtool, "index", wide, "WIDE2", "A+B"}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("WIDE2.NTX")));
}

}  // namespace
}  // namespace xbase
