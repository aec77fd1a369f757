/*
 * Checks the parameter tables at three levels: declaring them in a data dictionary, naming the
 * default raw-page folder, and seeding their files in a temporary folder. The fixture registers
 * the tables in the global dictionary before each test. It opens a table shared in that folder,
 * with an optional index that sets the order seek and skip follow. Seeding tests read the seeded
 * rows back. A byte snapshot of every file, taken before a second seed, shows whether that seed
 * wrote anything. Other cases cover rows the user changed, a deleted one-record table, and a table
 * another handle holds exclusively.
 */
#include "params/param_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace params {
namespace {

using namespace kit::literals;
using xbase::ShareMode;
using xbase::WorkArea;
namespace fs = std::filesystem;

// Strips blanks only, not tabs, because fixed-width fields come back padded. For "  ab ", first is
// 2 and the last non-blank is at 3, so substr(2, 2) gives "ab". An empty or all-blank text gives
// an empty string.
std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
  // Keyed by file name, so two snapshots compare equal only when the same files exist with the
  // same bytes. Subfolders are not entered.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

class ParamTablesTest : public ::testing::Test {
 protected:
  // Runs before every test against the same global dictionary, so registerTables must succeed when
  // its tables are already declared.
  void SetUp() override { ASSERT_TRUE(registerTables(xbase::DataDictionary::global()).ok()); }

  // Shared mode lets several handles to one table, and the seeding code, open it together within a
  // test. The index, when given, is added after the open.
  std::unique_ptr<WorkArea> open(const std::string& table, const std::string& index = {}) {
    auto a = WorkArea::open(dir_.file(table), ShareMode::kShared);
    EXPECT_TRUE(a.ok()) << a.status().toString();
    if (!index.empty()) {
      EXPECT_TRUE((*a)->addIndex(index).ok());
    }
    return std::move(a).value();
  }

  testing_support::TempDir dir_;
};

TEST_F(ParamTablesTest, RegisterDeclaresEachTableOnceAndSkipsTablesAlreadyDeclared) {
  xbase::DataDictionary dd;
  ASSERT_TRUE(registerTables(dd).ok());
  // The second call on the same dictionary succeeds and declares nothing new, so the count stays
  // at six tables.
  ASSERT_TRUE(registerTables(dd).ok());
  EXPECT_EQ(dd.tables().size(), 6u);
  const xbase::TableDecl* sttype = dd.find("STTYPE");
  ASSERT_NE(sttype, nullptr);
  EXPECT_EQ(sttype->alias, "StType");
  ASSERT_EQ(sttype->indexes.size(), 1u);
  // This key is compared without regard to case, while the keys checked below are compared
  // exactly.
  EXPECT_TRUE(xbase::equalsIgnoreCase(sttype->indexes[0].key, "TypeCode"));
  EXPECT_EQ(sttype->indexes[0].lookupWindow, "StTWin");
  ASSERT_NE(dd.find("RESTDAY"), nullptr);
  EXPECT_EQ(dd.find("RESTDAY")->indexes[0].key, "DESCEND(dtos(TxDate))");
  EXPECT_EQ(dd.find("SPREAD")->indexes[0].key, "str(SpreadFm,7,2)");
  EXPECT_TRUE(dd.find("STPARAM")->indexes.empty());
}

TEST(DefaultRawPageFolderTest, FullNameWhenItFitsElseRelativeToTheProgramsFolder) {
  // The deep folder is 55 characters, so its full name with RAWHTM/ is 62 and falls back to the
  // relative name. The first two cases give 28 characters and are kept in full; a folder without
  // its closing slash gets one.
  const std::string deep = "/" + std::string(40, 'd') + "/" + std::string(12, 'e') + "/";
  const std::pair<std::string, std::string> cases[] = {
      {"/home/user/stock/app/", "/home/user/stock/app/RAWHTM/"},
      {"/home/user/stock/app", "/home/user/stock/app/RAWHTM/"},
      {deep, "RAWHTM/"},
  };
  for (const auto& [programFolder, folder] : cases) {
    EXPECT_EQ(defaultRawPageFolder(programFolder), folder) << programFolder;
  }
}

TEST_F(ParamTablesTest, SeedFillsAnEmptyFolderAndASecondSeedChangesNothing) {
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());

  auto stparam = open("STPARAM");
  EXPECT_EQ(stparam->recCount().value(), 1u);
  EXPECT_EQ(stparam->field("SysLang")->text(), "ENG");
  EXPECT_EQ(stparam->field("BatRunBack")->text(), "N");
  // Fields keep their padding: the numeric one reads "0 " and an unset flag reads as a single
  // blank.
  EXPECT_EQ(stparam->field("MthCutDay")->text(), "0 ");
  EXPECT_EQ(stparam->field("NeedDetlDa")->text(), " ");
  // RAWHTM below the program's folder, named in full when the name fits the field.
  const std::string raw = trimmed(stparam->field("RawHtmPath")->text());
  // The stored name must match defaultRawPageFolder for this folder, and, joined to the folder,
  // reach RAWHTM below it. Joining with / keeps an absolute right side as it is, so both a full
  // and a relative name pass the second check.
  EXPECT_EQ(raw, defaultRawPageFolder(dir_.path().string()));
  EXPECT_EQ((dir_.path() / raw).lexically_normal(), (dir_.path() / "RAWHTM/").lexically_normal());
  EXPECT_FALSE(trimmed(stparam->field("SysVer")->text()).empty());

  auto url = open("HKEXURL");
  EXPECT_EQ(url->recCount().value(), 1u);
  // The address is rebuilt as the left part, a six-digit date in the YYMMDD format the row names,
  // and the right part.
  std::string main =
      trimmed(url->field("MUrlLeft")->text()) + "180928" + trimmed(url->field("MUrlRight")->text());
  EXPECT_EQ(main, "https://www.hkex.com.hk/chi/stat/smstat/dayquot/d180928c.htm");
  EXPECT_EQ(trimmed(url->field("MUrlFmt")->text()), "YYMMDD");
  EXPECT_EQ(trimmed(url->field("GUrlFmt")->text()), "YYMMDD");

  auto ftp = open("FTPSRV");
  EXPECT_EQ(ftp->recCount().value(), 1u);
  EXPECT_EQ(ftp->field("DlTime")->text(), "18:00:00");

  // STTYPE1 orders by type code, so seek finds a row by its code.
  auto types = open("STTYPE", "STTYPE1");
  for (const char* code : {"SEC", "GEM", "WAR"}) {
    ASSERT_TRUE(types->seek(code).ok());
    EXPECT_TRUE(types->found()) << code;
    EXPECT_FALSE(trimmed(types->field("TypeEng")->text()).empty());
    EXPECT_FALSE(trimmed(types->field("TypeChi")->text()).empty());
  }
  ASSERT_TRUE(types->seek("GEM").ok());
  EXPECT_EQ(trimmed(types->field("TypeChi")->text()), "創業板"_b5);

  // Each handle is closed first, so the second seed and the byte comparison run with no table of
  // the test open.
  stparam.reset();
  url.reset();
  ftp.reset();
  types.reset();
  auto before = snapshot(dir_.path());
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());
  // Equal maps mean no file was added, removed or rewritten with other bytes.
  EXPECT_EQ(snapshot(dir_.path()), before);
}

TEST_F(ParamTablesTest, SpreadBandsRunWithoutGapFromZeroTo9995WithTheExchangeTicks) {
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());
  auto spread = open("SPREAD", "SPREAD1");
  struct Band {
    double from, to, tick;
  };
  const std::vector<Band> expected = {
      {0, 0.25, 0.001}, {0.25, 0.5, 0.005}, {0.5, 10, 0.01}, {10, 20, 0.02},
      {20, 100, 0.05},  {100, 200, 0.1},    {200, 500, 0.2}, {500, 1000, 0.5},
      {1000, 2000, 1},  {2000, 5000, 2},    {5000, 9995, 5},
  };
  std::vector<Band> bands;
  // Rows are read in SPREAD1 order, by band start, so they line up with the expected list.
  ASSERT_TRUE(spread->goTop().ok());
  while (!spread->eof()) {
    bands.push_back({spread->field("SpreadFm")->number(), spread->field("SpreadTo")->number(),
                     spread->field("SpreadPr")->number()});
    ASSERT_TRUE(spread->skip().ok());
  }
  ASSERT_EQ(bands.size(), expected.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    EXPECT_DOUBLE_EQ(bands[i].from, expected[i].from) << i;
    EXPECT_DOUBLE_EQ(bands[i].to, expected[i].to) << i;
    EXPECT_DOUBLE_EQ(bands[i].tick, expected[i].tick) << i;
    if (i > 0) {
      // Each band starts where the one before ends; for example, band 1 starts at 0.25, the end of
      // band 0.
      EXPECT_DOUBLE_EQ(bands[i].from, bands[i - 1].to) << "gap before band " << i;
    }
  }
}

TEST_F(ParamTablesTest, SeedLeavesTablesThatHoldRowsAndReplacesOnlyAMissingRecord) {
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());
  {
    // The user's own types and settings stay as they are.
    auto types = open("STTYPE", "STTYPE1");
    // Every seeded type is marked deleted and a single ZZZ row is appended, so the table holds
    // rows but none of the seeded codes live.
    ASSERT_TRUE(types->goTop().ok());
    while (!types->eof()) {
      ASSERT_TRUE(types->deleteRecord().ok());
      ASSERT_TRUE(types->skip().ok());
    }
    ASSERT_TRUE(types->append().ok());
    ASSERT_TRUE(types->replace("TypeCode", "ZZZ").ok());
    auto stparam = open("STPARAM");
    ASSERT_TRUE(stparam->replace("SysLang", "CHI").ok());
    // A one-record table whose record was deleted gets a new one.
    auto ftp = open("FTPSRV");
    ASSERT_TRUE(ftp->deleteRecord().ok());
  }
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());
  auto types = open("STTYPE", "STTYPE1");
  int live = 0;
  ASSERT_TRUE(types->goTop().ok());
  while (!types->eof()) {
    // Skip still visits deleted rows, so only live ones are counted. One live row means the seed
    // restored none of the deleted types.
    live += types->deleted() ? 0 : 1;
    ASSERT_TRUE(types->skip().ok());
  }
  EXPECT_EQ(live, 1);
  EXPECT_EQ(open("STPARAM")->field("SysLang")->text(), "CHI");
  auto ftp = open("FTPSRV");
  // The deleted record stays as record 1, and the seed appends a fresh one as record 2 with the
  // default time.
  EXPECT_EQ(ftp->recCount().value(), 2u);
  ASSERT_TRUE(ftp->goTo(2).ok());
  EXPECT_EQ(ftp->field("DlTime")->text(), "18:00:00");
}

TEST_F(ParamTablesTest, SeedReportsATableThatAnotherCopyHoldsExclusively) {
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());
  // The exclusive handle stays open to the end of the test. The second seed meets it and must fail
  // with a locked status whose message names SPREAD.
  auto held = WorkArea::open(dir_.file("SPREAD"), ShareMode::kExclusive);
  ASSERT_TRUE(held.ok());
  xbase::Status s = seedTables(dir_.path().string());
  EXPECT_TRUE(s.isLocked()) << s.toString();
  EXPECT_NE(s.message().find("SPREAD"), std::string::npos);
}

}  // namespace
}  // namespace params
