// Unattended switches after a copy of the program was killed in the middle of a change: the start
// rebuilds the indexes it left marked before the job runs, or names the one it cannot rebuild.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "import/import_fixture.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/dbf_header.h"
#include "platform/xbase/work_area.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "test_support.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

constexpr int kStocks = 40;
const xbase::Date kFirstDay = xbase::Date::fromYmd(2024, 3, 4);
const xbase::Date kSecondDay = xbase::Date::fromYmd(2024, 3, 5);

class SwitchRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(registerAll().ok());
    fs::create_directories(data());
    writeDay(kFirstDay);
    std::string output;
    ASSERT_EQ(importNewest(&output), 0) << output;
    writeDay(kSecondDay);
  }

  std::string app() const { return root_.file("app") + "/"; }
  std::string data() const { return root_.file("DLYDAT") + "/"; }

  void writeDay(xbase::Date day) {
    download::SummaryData d;
    for (int code = 1; code <= kStocks; ++code) {
      d.stocks.push_back(import::stockOf(code, day, "STOCK " + std::to_string(code)));
    }
    d.market = download::MarketRecord{day, 16500, 16400, 80000, 9000, 1200};
    ASSERT_TRUE(download::writeSummaryFile(data(), day, d).ok());
  }

  // "/STM300 1" through the program: the newest summary data file imported.
  int importNewest(std::string* output) {
    return testing_support::runWithoutDisplay(
        TOLVO_PROGRAM, {"--root=" + root_.path().string(), "/STM300", "1"}, output);
  }

  std::string errorLog() const {
    std::ifstream in(app() + "AllError.log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Each index of `table` is sound and walks every row of it.
  void expectSound(const std::string& table) {
    const xbase::TableDecl* decl = xbase::DataDictionary::global().find(table);
    ASSERT_NE(decl, nullptr);
    for (const xbase::IndexDecl& index : decl->indexes) {
      SCOPED_TRACE(index.name);
      xbase::Status s = checkIndexFile(app(), *decl, index);
      EXPECT_TRUE(s.ok()) << s.toString();
      auto area = xbase::WorkArea::open(app() + table, xbase::ShareMode::kShared, true);
      ASSERT_TRUE(area.ok());
      ASSERT_TRUE((*area)->addIndex(app() + index.name).ok());
      uint32_t walked = 0;
      for (s = (*area)->goTop(); s.ok() && !(*area)->eof(); s = (*area)->skip()) {
        ++walked;
      }
      ASSERT_TRUE(s.ok()) << s.toString();
      EXPECT_EQ(walked, *(*area)->recCount());
    }
  }

  testing_support::TempDir root_;
};

TEST_F(SwitchRecoveryTest, IndexesLeftByAKillAreRebuiltBeforeTheJob) {
  testing_support::markIndexLeftMidChange(app() + "DLYSUMY1.NTX");
  testing_support::markIndexLeftMidChange(app() + "STMAST2.NTX");
  const xbase::TableDecl& dlysumy = *xbase::DataDictionary::global().find("DLYSUMY");
  ASSERT_FALSE(checkIndexFile(app(), dlysumy, dlysumy.indexes.at(0)).ok());

  std::string output;
  EXPECT_EQ(importNewest(&output), 0) << output;
  EXPECT_EQ(errorLog(), "");
  auto area = xbase::WorkArea::open(app() + "DLYSUMY", xbase::ShareMode::kShared, true);
  ASSERT_TRUE(area.ok());
  EXPECT_EQ(*(*area)->recCount(), 2u * kStocks);  // both days
  area->reset();
  expectSound("DLYSUMY");
  expectSound("STMAST");
}

// An index emptied beside its rows (its root an empty leaf, the other pages out of its reach)
// walks no row and no error: the start of the switch finds it short of its table and rebuilds it
// before the job.
TEST_F(SwitchRecoveryTest, AnIndexShortOfItsTableIsRebuiltBeforeTheJob) {
  {
    std::fstream ntx(app() + "HSINDEX1.NTX", std::ios::binary | std::ios::in | std::ios::out);
    char head[8];
    ntx.read(head, sizeof head);
    const uint32_t root = xbase::decodeU32(head + 4);
    char page[4];
    ntx.seekg(root);
    ntx.read(page, sizeof page);
    char empty[4] = {};
    ntx.seekp(root);
    ntx.write(empty, 2);  // no key
    ntx.seekp(root + xbase::decodeU16(page + 2));
    ntx.write(empty, 4);  // and no child
    ASSERT_TRUE(ntx.good());
  }
  const xbase::TableDecl& hsindex = *xbase::DataDictionary::global().find("HSINDEX");
  ASSERT_FALSE(checkIndexFile(app(), hsindex, hsindex.indexes.at(0)).ok());

  std::string output;
  EXPECT_EQ(importNewest(&output), 0) << output;
  EXPECT_EQ(errorLog(), "");
  expectSound("HSINDEX");
}

// Another copy holds the table, so the index cannot be rebuilt: the error log names it and says
// how to rebuild it, and the job that needs the table fails.
TEST_F(SwitchRecoveryTest, IndexThatCannotBeRebuiltIsNamedInTheErrorLog) {
  testing_support::markIndexLeftMidChange(app() + "DLYSUMY1.NTX");
  std::string output;
  {
    auto held = xbase::WorkArea::open(app() + "DLYSUMY", xbase::ShareMode::kExclusive);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(importNewest(&output), 1) << output;
  }
  const std::string log = errorLog();
  EXPECT_NE(log.find("The index DLYSUMY1.NTX of DLYSUMY.DBF must be rebuilt"), std::string::npos)
      << log;
  EXPECT_NE(log.find("start the program again (its start rebuilds the index) or choose G.About, "
                     "1.Reindex files."),
            std::string::npos)
      << log;
  // Once the other copy is gone, the next run rebuilds it and imports the day.
  EXPECT_EQ(importNewest(&output), 0) << output;
  expectSound("DLYSUMY");
}

}  // namespace
}  // namespace shell
