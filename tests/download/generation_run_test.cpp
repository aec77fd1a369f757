// The generation from raw pages: the pairing of the picked pages by trade date and board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "download/download_forms.h"
#include "download/download_screens.h"
#include "download/generation_runs.h"
#include "download/sales_records.h"
#include "params/param_tables.h"
#include "platform/kit/test_driver.h"
#include "table_folder_fixture.h"

namespace download {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TOLVO_TEST_FIXTURES) + "/download/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GenerationRunTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    saved_ = common::app();
    // The program's folder is the current folder of a run.
    cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(registerWorkTable(dd).ok());
    ASSERT_TRUE(params::registerTables(dd).ok());
    ASSERT_TRUE(dd.create(folder(), "STM900").ok());
    ASSERT_TRUE(params::seedTables(folder()).ok());
    texts::KeyedTextRegistry shipped;
    ASSERT_TRUE(texts::registerKeyedTexts(shipped).ok());
    ASSERT_TRUE(download::registerKeyedTexts(shipped).ok());
    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(shipped));
    common::app().pExePath = folder() + "/";
    common::app().pDlyDatDir = folder() + "/";
    common::app().pErrorLogFile = folder() + "/AllError.log";
    raw_ = folder() + "/raw/";
    std::filesystem::create_directories(raw_);
    auto stparam = xbase::WorkArea::open(dir_.file("STPARAM"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(stparam.ok());
    ASSERT_TRUE((*stparam)->goTop().ok());
    ASSERT_TRUE((*stparam)->replace("RawHtmPath", xbase::Value(raw_)).ok());
    ASSERT_TRUE((*stparam)->commit().ok());
  }
  void TearDown() override {
    STM325F().oWin.reset();
    common::app() = saved_;
    std::filesystem::current_path(cwd_);
    TableFolderFixture::TearDown();
  }

  common::AppState saved_;
  std::filesystem::path cwd_;
  std::string raw_;
};

// The page with its date line before its "DAILY QUOTATIONS" line, where the recognition of a
// picked page looks for it.
std::string dateFirst(std::string page) {
  const std::string daily = "DAILY QUOTATIONS\r\n";
  const size_t at = page.find(daily);
  EXPECT_NE(at, std::string::npos);
  page.erase(at, daily.size());
  const size_t dateLine = page.find("\r\n", page.find("DATE"));
  page.insert(dateLine + 2, daily);
  return page;
}

// A page that names both boards fills both places of its date (and a pair is then complete);
// the confirmation lists what was found, and Cancel ends the run without a data file.
TEST_F(GenerationRunTest, APageOfBothBoardsFillsBothPlacesOfItsDate) {
  std::string both = dateFirst(fixture("d240304c.htm"));
  both.insert(both.find("MAIN BOARD"), "GROWTH ENTERPRISE MARKET\r\n");
  std::ofstream(raw_ + "both.htm", std::ios::binary) << both;
  std::ofstream(raw_ + "g240305.htm", std::ios::binary) << dateFirst(fixture("g240305.htm"));
  ui_->answerPicks({{"both.htm", "g240305.htm"}});
  kit::TestDriver driver;
  driver.script.act("esc");
  XSTM325();
  ASSERT_FALSE(driver.script.snapshots.empty())
      << boxTexts().size() << " " << (boxTexts().empty() ? "" : boxTexts()[0]);
  EXPECT_EQ(driver.script.last().control("lsb0003"),
            "05/03/2024                   g240305.htm      S240305.DAT D240305.DAT    \r\n"
            "04/03/2024  both.htm         both.htm         S240304.DAT D240304.DAT    ");
  EXPECT_FALSE(std::filesystem::exists(folder() + "/S240304.DAT"));
  EXPECT_TRUE(std::filesystem::exists(raw_ + "both.htm"));
}

}  // namespace
}  // namespace download
