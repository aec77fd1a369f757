// The runs of the download in process: the generation from raw pages (the pairing of the picked
// pages by trade date and board) and the download's hand-over to the import.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "download/data_files.h"
#include "download/download_forms.h"
#include "download/download_root.h"
#include "download/download_run.h"
#include "download/download_screens.h"
#include "download/generation_runs.h"
#include "download/import_handoff.h"
#include "download/loopback_server.h"
#include "download/run_support.h"
#include "download/sales_records.h"
#include "master/daily_tables.h"
#include "params/param_tables.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/os_file.h"
#include "table_folder_fixture.h"

namespace download {
namespace {

using namespace kit::literals;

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
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    ASSERT_TRUE(dd.create(folder(), "STM900").ok());
    ASSERT_TRUE(dd.create(folder(), "HSINDEX").ok());
    ASSERT_TRUE(dd.create(folder(), "RESTDAY").ok());
    ASSERT_TRUE(params::seedTables(folder()).ok());
    texts::KeyedTextRegistry shipped;
    ASSERT_TRUE(texts::registerKeyedTexts(shipped).ok());
    ASSERT_TRUE(download::registerKeyedTexts(shipped).ok());
    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(shipped));
    common::app().pExePath = folder() + "/";
    common::app().pDlyDatDir = folder() + "/";
    common::app().pErrorLogFile = folder() + "/AllError.log";
    raw_ = "raw/";  // below the current folder: a setting of any length of the temporary folder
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

  // The index table holds `day`, the newest day a download walks back to.
  void indexHolds(xbase::Date day) {
    auto hsindex = xbase::WorkArea::open(dir_.file("HSINDEX"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(hsindex.ok());
    ASSERT_TRUE((*hsindex)->append({{"TxDate", xbase::Value(day)}}).ok());
    ASSERT_TRUE((*hsindex)->commit().ok());
  }

  common::AppState saved_;
  std::filesystem::path cwd_;
  std::string raw_;
};

// A page that names both boards fills both places of its date (and a pair is then complete);
// the confirmation lists what was found, and Cancel ends the run without a data file.
TEST_F(GenerationRunTest, APageOfBothBoardsFillsBothPlacesOfItsDate) {
  std::string both = fixture("d240304c.htm");
  both.insert(both.find("MAIN BOARD"), "GROWTH ENTERPRISE MARKET\r\n");
  std::ofstream(raw_ + "both.htm", std::ios::binary) << both;
  std::ofstream(raw_ + "g240305.htm", std::ios::binary) << fixture("g240305.htm");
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

// The exchange's pages carry their date line after their "DAILY QUOTATIONS" title: each page is
// recognised with its board and date, and the confirmed pair gives its data files, its pages
// moved to the backup folder.
TEST_F(GenerationRunTest, PagesWithTheirDateLineAfterTheTitleGiveTheirDataFiles) {
  for (const char* name : {"d240304c.htm", "g240304.htm"}) {
    std::ofstream(raw_ + name, std::ios::binary) << fixture(name);
  }
  common::app().pNeedDetailData = true;
  ui_->answerPicks({{"d240304c.htm", "g240304.htm"}});
  kit::TestDriver driver;
  driver.script.act("wri");
  XSTM325();
  ASSERT_FALSE(driver.script.snapshots.empty()) << testing::PrintToString(boxTexts());
  EXPECT_EQ(driver.script.last().control("lsb0003"),
            "04/03/2024  d240304c.htm     g240304.htm      S240304.DAT D240304.DAT    ");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Generate daily data completed !"});
  auto summary = readSummaryFile(folder() + "/S240304.DAT");
  ASSERT_TRUE(summary.ok()) << summary.status().message();
  EXPECT_EQ(summary->stocks.size(), 10u);
  EXPECT_EQ(summary->shortSells.size(), 2u);
  auto detail = readDetailFile(folder() + "/D240304.DAT");
  ASSERT_TRUE(detail.ok()) << detail.status().message();
  EXPECT_EQ(detail->deals.size(), 14u);
  for (const char* name : {"d240304c.htm", "g240304.htm"}) {
    EXPECT_TRUE(std::filesystem::exists(folder() + "/syshtmbk/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(raw_ + name)) << name;
  }
}

// The import after a download takes a day at a time, its files told by name on the message line
// as its import begins.
TEST_F(GenerationRunTest, TheImportAfterADownloadTellsEachFileByName) {
  testing_support::LoopbackServer server(
      {{"/d240304c.htm", fixture("d240304c.htm")}, {"/g240304.htm", fixture("g240304.htm")}});
  ASSERT_NO_FATAL_FAILURE(testing_support::pointAddressesAt(folder() + "/", server.base()));
  ASSERT_NO_FATAL_FAILURE(indexHolds(xbase::Date::fromYmd(2024, 3, 1)));
  common::app().pNeedDetailData = true;
  std::vector<std::string> told;  // the message line as each import began
  std::vector<std::string> files;
  ImportAfterDownload saved =
      std::exchange(importAfterDownload(), [this, &told, &files](const DownloadedFiles& f) {
        told.push_back(ui_->messages.empty() ? "" : ui_->messages.back());
        for (const auto* list : {&f.summaryFiles, &f.detailFiles}) {
          for (const std::string& name : *list) {
            files.push_back(std::filesystem::path(name).filename().string());
          }
        }
        return true;
      });
  const RunClock clock{[] { return xbase::Date::fromYmd(2024, 3, 4); },
                       [] { return std::string("20:00:00"); }};
  const bool done = XSTM303(/*automatic=*/true, clock);
  importAfterDownload() = std::move(saved);
  EXPECT_TRUE(done) << testing::PrintToString(boxTexts());
  EXPECT_EQ(files, (std::vector<std::string>{"S240304.DAT", "D240304.DAT"}));
  EXPECT_EQ(told, (std::vector<std::string>{"Import S240304.DAT, D240304.DAT"}));
}

// The pages a download keeps in the backup folder, laid out as the exchange prints its report
// (every page repeating its headings among the rows), give Generate Daily Data the very data files
// the download wrote from them.
TEST_F(GenerationRunTest, KeptPagesOfADownloadGiveTheSameDataFiles) {
  testing_support::LoopbackServer server(
      {{"/d240311c.htm", fixture("d240311c.htm")}, {"/g240311.htm", fixture("g240311.htm")}});
  ASSERT_NO_FATAL_FAILURE(testing_support::pointAddressesAt(folder() + "/", server.base()));
  ASSERT_NO_FATAL_FAILURE(indexHolds(xbase::Date::fromYmd(2024, 3, 8)));
  common::app().pNeedDetailData = true;
  ImportAfterDownload saved =
      std::exchange(importAfterDownload(), [](const DownloadedFiles&) { return true; });
  const RunClock clock{[] { return xbase::Date::fromYmd(2024, 3, 11); },
                       [] { return std::string("20:00:00"); }};
  const bool done = XSTM303(/*automatic=*/true, clock);
  importAfterDownload() = std::move(saved);
  ASSERT_TRUE(done) << testing::PrintToString(boxTexts());
  const std::string summary = folder() + "/S240311.DAT";
  const std::string detail = folder() + "/D240311.DAT";
  auto downloadedSummary = restoreDataText(summary);
  auto downloadedDetail = restoreDataText(detail);
  ASSERT_TRUE(downloadedSummary.ok() && downloadedDetail.ok());
  auto read = readSummaryFile(summary);
  ASSERT_TRUE(read.ok()) << read.status().message();
  EXPECT_EQ(read->stocks.size(), 680u);

  // The kept pages back in the raw page folder, the data files gone.
  for (const char* name : {"M20240311.htm", "G20240311.htm"}) {
    std::filesystem::rename(folder() + "/syshtmbk/" + name, raw_ + name);
  }
  std::filesystem::remove(summary);
  std::filesystem::remove(detail);
  ui_->boxes.clear();
  ui_->answerPicks({{"M20240311.htm", "G20240311.htm"}});
  kit::TestDriver driver;
  driver.script.act("wri");
  XSTM325();
  // The deal written without its price, which the detail file cannot hold, is told.
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"11/03/2024: STM900 Error:deal 6 of 8009: the price "
                                      "20000.000 does not fit its field - left out of D240311.DAT",
                                      "Generate daily data completed !"}));
  auto generatedSummary = restoreDataText(summary);
  auto generatedDetail = restoreDataText(detail);
  ASSERT_TRUE(generatedSummary.ok() && generatedDetail.ok());
  EXPECT_TRUE(*generatedSummary == *downloadedSummary);
  EXPECT_TRUE(*generatedDetail == *downloadedDetail);
}

// While a download runs on the program's folder a second one is refused, in the user's language,
// before it opens a table; once the first has ended the next one runs.
TEST_F(GenerationRunTest, ASecondDownloadOnTheFolderIsRefusedInBothLanguages) {
  struct Case {
    const char* language;
    std::string refusal;
  } cases[] = {
      {"ENG",
       "Another copy of the program is downloading the daily reports into this folder. Please "
       "download again when it has finished !"},
      {"CHI", kit::utf8ToBig5("另一個程式正在此目錄下載日報表, 請待其完成後再下載 !")},
  };
  // The index table holds the day of the clock below: nothing to download.
  ASSERT_NO_FATAL_FAILURE(indexHolds(xbase::Date::fromYmd(2024, 3, 1)));
  for (const Case& c : cases) {
    common::app().pSysLang = c.language;
    ui_->boxes.clear();
    {
      auto running = xbase::OsFile::openOrCreate(folder() + "/DLRUN.LCK");
      ASSERT_TRUE(running.ok());
      ASSERT_TRUE(running->tryLock(0, 1, xbase::LockMode::kExclusive).ok());
      EXPECT_FALSE(XSTM303(/*automatic=*/true)) << c.language;
      EXPECT_EQ(boxTexts(), std::vector<std::string>{c.refusal}) << c.language;
    }
    ui_->boxes.clear();
    const RunClock clock{[] { return xbase::Date::fromYmd(2024, 3, 1); },
                         [] { return std::string("08:00:00"); }};
    EXPECT_TRUE(XSTM303(/*automatic=*/true, clock)) << c.language;
    EXPECT_TRUE(boxTexts().empty()) << c.language;
    EXPECT_EQ(ui_->messages.back(),
              c.language == std::string("ENG") ? "No need to download !" : "無需要下載 !"_b5);
  }
}

// A run by hand shows a single failure in its error box, more in one list at the end; an
// automatic run shows neither.
TEST_F(GenerationRunTest, ARunByHandShowsOneFailureInABoxAndMoreInOneList) {
  {
    RunReporter one(/*automatic=*/false);
    one.fail("Raw HTM file path empty, please enter the path !");
  }
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Raw HTM file path empty, please enter the path !"});
  EXPECT_TRUE(ui_->texts.empty());
  {
    RunReporter two(/*automatic=*/false);
    two.fail("first", "G20240305.htm has error, please download again !");
    two.note("second");
    EXPECT_TRUE(ui_->texts.empty());
  }
  ASSERT_EQ(ui_->texts.size(), 1u);
  EXPECT_EQ(ui_->texts[0].first, "Errors of this run ");
  EXPECT_EQ(ui_->texts[0].second,
            "first\r\nG20240305.htm has error, please download again !\r\nsecond\r\nTotal:2");
  {
    RunReporter automatic(/*automatic=*/true);
    automatic.fail("third");
    automatic.fail("fourth");
  }
  EXPECT_EQ(ui_->texts.size(), 1u);
  EXPECT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(ui_->messages.back(), "fourth");
}

}  // namespace
}  // namespace download
