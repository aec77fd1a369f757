// A write that the disk refuses half-way (a full disk) leaves the table as its header counts it:
// a reader that ignores the count and reads records up to the end marker, or to the end of the
// file, finds exactly the rows the header counts, and the rows not written stay with the open
// for the next try.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/test_faults.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "test_support.h"

namespace xbase {
namespace {

struct TableOnDisk {
  uint32_t counted = 0;  // the header's record count
  uint32_t read = 0;     // records a reader finds before the end marker or the end of the file
};

// Reads the table as readers that trust the end marker do: records of the header's length from
// the header's end on, until a record starts with the marker or the file ends (a record cut short
// by the end of the file still counts as one shown).
TableOnDisk readToEndMarker(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TableOnDisk t;
  if (bytes.size() < 32) {
    ADD_FAILURE() << path << ": no header";
    return t;
  }
  t.counted = decodeU32(bytes.data() + 4);
  const size_t headerLength = decodeU16(bytes.data() + 8);
  const size_t recordLength = decodeU16(bytes.data() + 10);
  for (size_t at = headerLength; at < bytes.size() && bytes[at] != kDbfEndOfFile;
       at += recordLength) {
    ++t.read;
  }
  return t;
}

class FailedWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto schema = Schema::make(
        {{"CODE", FieldType::kCharacter, 5, 0}, {"PERCENT", FieldType::kNumeric, 8, 2}});
    ASSERT_TRUE(schema.ok());
    ASSERT_TRUE(DbfFile::create(path(), *schema).ok());
    auto a = WorkArea::open(path(), ShareMode::kExclusive);
    ASSERT_TRUE(a.ok());
    for (int i = 1; i <= kKept; ++i) {
      ASSERT_TRUE((*a)->append({{"CODE", std::to_string(i)}, {"PERCENT", 1.5}}).ok());
    }
    ASSERT_TRUE((*a)->commit().ok());
  }

  std::string path() const { return dir_.file("PRN602A.DBF"); }

  static constexpr int kKept = 5;
  testing_support::TempDir dir_;
};

TEST_F(FailedWritesTest, ARefusedWriteLeavesTheEndMarkerAfterTheCountedRows) {
  struct Case {
    const char* name;
    ShareMode mode;
    int rows;          // appended before the commit
    int failingWrite;  // the write the disk refuses: 1 the records, 2 the header's count
  };
  const Case cases[] = {
      {"exclusive, the rows' write", ShareMode::kExclusive, 30, 1},
      {"exclusive, the count's write", ShareMode::kExclusive, 30, 2},
      {"shared, the row's write", ShareMode::kShared, 1, 1},
      {"shared, the count's write", ShareMode::kShared, 1, 2},
  };
  int stored = kKept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws;
    auto a = ws.open(path(), c.mode);
    ASSERT_TRUE(a.ok()) << a.status().toString();
    Status failed;
    {
      ScopedFault full("PRN602A", FaultOp::kWrite, c.failingWrite);
      for (int i = 0; i < c.rows && failed.ok(); ++i) {
        failed = (*a)->append({{"CODE", "X" + std::to_string(i)}, {"PERCENT", 2.25}});
      }
      if (failed.ok()) {
        failed = (*a)->commit();
      }
      EXPECT_TRUE(full.fired());
    }
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("No space left on device"), std::string::npos)
        << failed.toString();
    TableOnDisk after = readToEndMarker(path());
    EXPECT_EQ(after.counted, static_cast<uint32_t>(stored));
    EXPECT_EQ(after.read, after.counted);

    if (c.mode == ShareMode::kExclusive) {
      // The rows stay with the open: once the disk takes them, the next commit stores them all.
      ASSERT_TRUE((*a)->commit().ok());
      stored += c.rows;
    } else {
      ASSERT_TRUE((*a)->append({{"CODE", "Y"}}).ok());
      stored += 1;
    }
    after = readToEndMarker(path());
    EXPECT_EQ(after.counted, static_cast<uint32_t>(stored));
    EXPECT_EQ(after.read, after.counted);
  }
}

}  // namespace
}  // namespace xbase
