/*
 * Tests ZNQINDEX, which builds an NTX index on a table in the program folder while showing
 * progress, together with CLEARINDEXMARK and BUILDINDEX. makeTable writes a two-field DLYSUMY
 * table of scrambled stock codes and rising days. The tests then check the progress messages, the
 * key stored in the index header, the seek order, and that each failure shows one box and leaves
 * no index file. Opening the table exclusively after a call confirms that the builder released it.
 */
#include "common/index_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "platform/kit/scripted_ui.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "scripted_session.h"
#include "test_support.h"

namespace common {
namespace {

// The scrambled code comes first and the day is descending, so the rows of one stock come newest
// first.
const char kKey[] = "StCode2+DESCEND(dtos(TxDate))";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A daily-summary table DLYSUMY in the program's folder: row i (from 0) holds the scrambled code
// of stock i % 10 and the day 01/03/2019 + i.
class IndexBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = app();
    app().pExePath = dir_.path().string() + "/";
  }
  // Restores the whole app state, so the change of program folder does not leak into other tests.
  void TearDown() override { app() = saved_; }

  // deletedRow counts from 1, and 0 means none. Row i gets STENCODE(i % 10) and the first day plus
  // i, so with 30 rows stock 7 holds records 8, 18 and 28.
  void makeTable(int rows, int deletedRow = 0) {
    auto schema = xbase::Schema::make({{"STCODE2", xbase::FieldType::kCharacter, 7, 0},
                                       {"TXDATE", xbase::FieldType::kDate, 8, 0}});
    ASSERT_TRUE(schema.ok());
    ASSERT_TRUE(xbase::DbfFile::create(dir_.file("DLYSUMY.DBF"), *schema).ok());
    auto a = xbase::WorkArea::open(dir_.file("DLYSUMY"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(a.ok());
    const xbase::Date first = xbase::Date::fromYmd(2019, 3, 1);
    for (int i = 0; i < rows; ++i) {
      ASSERT_TRUE((*a)->append().ok());
      ASSERT_TRUE((*a)->replace("STCODE2", STENCODE(i % 10)).ok());
      ASSERT_TRUE((*a)->replace("TXDATE", first.addDays(i)).ok());
      // i + 1 is the record number of the row just appended.
      if (i + 1 == deletedRow) {
        ASSERT_TRUE((*a)->deleteRecord().ok());
      }
    }
  }

  // True when nothing else holds the table: an exclusive open succeeds.
  bool tableFree() {
    return xbase::WorkArea::open(dir_.file("DLYSUMY"), xbase::ShareMode::kExclusive).ok();
  }

  std::vector<std::string> expectedProgress(const std::string& msg,
                                            const std::vector<int>& percents) {
    // The expected list starts with one blank message, followed by one "msg N%" text for each
    // percent.
    std::vector<std::string> texts = {" "};
    for (int p : percents) {
      texts.push_back(msg + " " + std::to_string(p) + "%");
    }
    return texts;
  }

  testing_support::TempDir dir_;
  testing_support::ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
  AppState saved_;
};

TEST_F(IndexBuilderTest, ProgressChangesOncePerWholePercent) {
  std::vector<int> all;
  for (int p = 0; p <= 100; ++p) {
    all.push_back(p);
  }
  const struct {
    const char* name;
    int rows;
    int deletedRow;
    std::vector<int> percents;
  } cases[] = {
      {"ThousandRecords", 1000, 0, all},
      {"ThreeRecords", 3, 0, {33, 66, 100}},
      {"DeletedRecordsCount", 4, 2, {25, 50, 75, 100}},
      {"EmptyTable", 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeTable(c.rows, c.deletedRow);
    ui_->messages.clear();
    ZNQINDEX("Reindex 3/25 DLYSUMY1", "DLYSUMY", "DLYSUMY1", kKey);
    EXPECT_EQ(ui_->messages, expectedProgress("Reindex 3/25 DLYSUMY1", c.percents));
    EXPECT_EQ(ui_->openMessages, 0);
    EXPECT_TRUE(ui_->boxes.empty());
    // An exclusive open must succeed, which shows the builder closed the table.
    EXPECT_TRUE(tableFree());
    EXPECT_TRUE(std::filesystem::exists(dir_.file("DLYSUMY1.NTX")));
  }
}

TEST_F(IndexBuilderTest, BuiltIndexHoldsTheKeyAloneAndSeeks) {
  makeTable(30);
  ZNQINDEX("Rebuild NTX", "DlySumy", "DlySumy1", kKey);
  ASSERT_TRUE(ui_->boxes.empty());

  // Header bytes 22.. hold the key expression: the key (29 characters) and 13 blanks where
  // "+BuildIndex()" was, then the NUL.
  const std::string ntx = readFile(dir_.file("DLYSUMY1.NTX"));
  // The header must reach byte 64, where the NUL after the stored expression sits.
  ASSERT_GT(ntx.size(), 64u);
  EXPECT_EQ(ntx.substr(22, 29), kKey);
  EXPECT_EQ(ntx.substr(51, 13), std::string(13, ' '));
  EXPECT_EQ(ntx[64], '\0');

  auto a = xbase::WorkArea::open(dir_.file("DLYSUMY"), xbase::ShareMode::kShared);
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE((*a)->addIndex("DLYSUMY1").ok());
  // The engine reports the key without the blanks that follow it in the header.
  EXPECT_EQ((*a)->indexKey(1).text(), kKey);
  // Stock 7: rows 8, 18 and 28 (days 08/03, 18/03, 28/03); newest first.
  ASSERT_TRUE((*a)->seek(STENCODE(7)).ok());
  ASSERT_TRUE((*a)->found());
  std::vector<uint32_t> recnos;
  while (!(*a)->eof() && (*a)->field("STCODE2")->text() == STENCODE(7)) {
    recnos.push_back((*a)->recno());
    ASSERT_TRUE((*a)->skip().ok());
  }
  // The descending day puts record 28 first, then 18 and 8.
  EXPECT_EQ(recnos, (std::vector<uint32_t>{28, 18, 8}));
}

// An index whose mark could not be cleared after its build keeps "+BuildIndex()" in its stored
// key expression: it still opens, seeks, and takes new records with the key alone.
TEST_F(IndexBuilderTest, IndexWithItsBuildMarkLeftStillOpensAndIsKept) {
  makeTable(30);
  ZNQINDEX("Rebuild NTX", "DlySumy", "DlySumy1", kKey);
  ASSERT_TRUE(ui_->boxes.empty());
  {
    // Writes the 13-character mark over the blanks at byte 51, leaving the header as a build whose
    // mark was never cleared.
    std::fstream ntx(dir_.file("DLYSUMY1.NTX"), std::ios::in | std::ios::out | std::ios::binary);
    ntx.seekp(51);
    ntx.write("+BuildIndex()", 13);
    ASSERT_TRUE(ntx.good());
  }
  ui_->messages.clear();

  auto a = xbase::WorkArea::open(dir_.file("DLYSUMY"), xbase::ShareMode::kShared);
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE((*a)->addIndex("DLYSUMY1").ok());
  // The stored expression is reported with its mark still attached.
  EXPECT_EQ((*a)->indexKey(1).text(), std::string(kKey) + "+BuildIndex()");
  ASSERT_TRUE((*a)->append().ok());
  ASSERT_TRUE((*a)->replace("STCODE2", STENCODE(7)).ok());
  ASSERT_TRUE((*a)->replace("TXDATE", xbase::Date::fromYmd(2019, 4, 30)).ok());
  ASSERT_TRUE((*a)->commit().ok());
  ASSERT_TRUE((*a)->seek(STENCODE(7)).ok());
  std::vector<uint32_t> recnos;
  while (!(*a)->eof() && (*a)->field("STCODE2")->text() == STENCODE(7)) {
    recnos.push_back((*a)->recno());
    ASSERT_TRUE((*a)->skip().ok());
  }
  // Record 31 has the latest day, so the descending key puts it first; this shows the index was
  // updated as new records came in.
  EXPECT_EQ(recnos, (std::vector<uint32_t>{31, 28, 18, 8}));
  EXPECT_TRUE(ui_->messages.empty());  // no build runs: nothing counts
}

TEST_F(IndexBuilderTest, IndexNameWithExtensionIsRefused) {
  makeTable(5);
  // The box names the index exactly as it was given, and nothing is built.
  ZNQINDEX("Reindex", "DLYSUMY", "DLYSUMY1.NTX", kKey);
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
  EXPECT_EQ(ui_->boxes[0].text, "Index parameter error DLYSUMY1.NTX");
  EXPECT_TRUE(ui_->messages.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("DLYSUMY1.NTX")));
  EXPECT_TRUE(tableFree());
}

TEST_F(IndexBuilderTest, TableHeldElsewhereCannotBeLocked) {
  makeTable(5);
  // A shared open held here keeps the builder from locking the table.
  auto holder = xbase::WorkArea::open(dir_.file("DLYSUMY"), xbase::ShareMode::kShared);
  ASSERT_TRUE(holder.ok());
  ZNQINDEX("Reindex", "DlySumy", "DLYSUMY1", kKey);
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
  // The box names the table as the caller spelled it, not as stored on disk.
  EXPECT_EQ(ui_->boxes[0].text, "Cannot lock file DlySumy");
  EXPECT_TRUE(ui_->messages.empty());
  // This failure sounds no tone.
  EXPECT_EQ(ui_->tones, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("DLYSUMY1.NTX")));
}

TEST_F(IndexBuilderTest, KeyTheEngineRefusesIsReportedAndTheTableClosed) {
  makeTable(5);
  // The box text must name the field that the engine refused.
  ZNQINDEX("Reindex", "DLYSUMY", "DLYSUMY1", "NoSuchField+StCode2");
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_NE(ui_->boxes[0].text.find("NoSuchField"), std::string::npos) << ui_->boxes[0].text;
  EXPECT_EQ(ui_->openMessages, 0);
  EXPECT_TRUE(tableFree());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("DLYSUMY1.NTX")));
}

TEST_F(IndexBuilderTest, ClearIndexMarkFailures) {
  // With no NOFILE.NTX in the folder, the box reports DOS error 2.
  CLEARINDEXMARK("NOFILE", 29);
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "Cannot open index, DOS error=2");

  // An index file on which every write fails.
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  // The symlink gives an index name on which every write fails, so the write error can be checked.
  std::filesystem::create_symlink("/dev/full", dir_.file("FULL1.NTX"));
  ui_->boxes.clear();
  CLEARINDEXMARK("FULL1", 29);
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "Cannot write index !");
}

TEST_F(IndexBuilderTest, BuildIndexOutsideABuildDoesNothing) {
  // Called with no build running, it returns an empty text and adds no progress message.
  EXPECT_EQ(BUILDINDEX(), "");
  EXPECT_TRUE(ui_->messages.empty());
}

}  // namespace
}  // namespace common
