// The summary and detail imports over data files written by the download's writer.
#include "import/data_file_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/file_compression.h"
#include "common/stock_code_scrambler.h"
#include "import/import_fixture.h"
#include "import/import_runs.h"
#include "import/import_screens.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"

namespace import {
namespace {

using download::DealRecord;
using download::SummaryData;
using namespace kit::literals;
using xbase::Date;

const Date kMonday = Date::fromYmd(2024, 3, 4);
const Date kTuesday = Date::fromYmd(2024, 3, 5);
const Date kWednesday = Date::fromYmd(2024, 3, 6);

DealRecord deal(int code, Date day, int sequence, double price) {
  DealRecord d;
  d.code = code;
  d.day = day;
  d.sequence = sequence;
  d.shares = 100 * sequence;
  d.price = price;
  d.turnover = d.shares * price;
  d.mark = "am";
  d.type = " ";
  return d;
}

class DataFileImportTest : public ImportFixture {
 protected:
  void writeSummary(Date day, const SummaryData& data) {
    ASSERT_TRUE(download::writeSummaryFile(dataFolder(), day, data).ok());
  }
  void writeDetail(Date day, const std::vector<DealRecord>& deals) {
    ASSERT_TRUE(download::writeDetailFile(dataFolder(), day, deals).ok());
  }
  // A data file of raw lines: each plain record line scrambled, a line starting "CHECKSUM," of
  // the summary kept plain, "" a blank line; every line ended by CR LF.
  void writeRaw(const std::string& name, const std::vector<std::string>& lines, bool summary) {
    std::string text;
    for (const std::string& l : lines) {
      const bool plain = l.empty() || (summary && l.rfind("CHECKSUM,", 0) == 0);
      text += (plain ? l : common::DFDECODE(l, common::app().pDecodeSeed)) + "\r\n";
    }
    std::ofstream(folder() + "plain.txt", std::ios::binary) << text;
    ASSERT_TRUE(common::MYZIP(folder() + "plain.txt", dataFolder() + name));
  }
  static std::string line(xbase::Result<std::string> formatted) {
    EXPECT_TRUE(formatted.ok());
    return formatted.ok() ? *formatted : std::string();
  }
};

SummaryData mondayData() {
  SummaryData d;
  d.stocks = {stockOf(1, kMonday, "CKH HOLDINGS", "長和"_b5),
              stockOf(5, kMonday, "HSBC HOLDINGS", "匯豐控股"_b5)};
  d.shortSells = {{5, kMonday, 300, 3000, 5000, 50000, 6}};
  d.market = download::MarketRecord{kMonday, 16500, 16400, 80000, 9000, 1200};
  return d;
}

SummaryData tuesdayData() {
  SummaryData d;
  d.stocks = {stockOf(1, kTuesday, "CKH HOLDINGS", "長江和記"_b5),   // Chinese name alone
              stockOf(5, kTuesday, "HSBC BANK", "匯豐銀行"_b5),      // renamed
              stockOf(700, kTuesday, "TENCENT", "騰訊"_b5, "GEM")};  // new
  d.shortSells = {{700, kTuesday, 100, 2000, 7000, 70000, 2.86}};
  d.market = download::MarketRecord{kTuesday, 16600, 16500, 100000, 9500, 1300};
  return d;
}

TEST_F(DataFileImportTest, TwoDaysOfBothKindsThenTheSameDaysAgainChangeNothing) {
  writeSummary(kMonday, mondayData());
  writeSummary(kTuesday, tuesdayData());
  writeDetail(kMonday, {deal(5, kMonday, 1, 10), deal(5, kMonday, 2, 10.5)});
  writeDetail(kTuesday,
              {deal(1, kTuesday, 1, 20), deal(700, kTuesday, 1, 300), deal(700, kTuesday, 2, 301)});

  ASSERT_TRUE(XSTM300(true, std::string("2")));
  ASSERT_TRUE(XSTM301(true, std::string("2")));
  const std::string five = common::STENCODE(5);
  EXPECT_EQ(rowCount("DLYSUMY"), 5u);
  EXPECT_EQ(rows("DLYSUMY", {"StCode2", "TxDate", "DlyClo", "PreClo", "ShaTrade"})[1],
            five + "|20240304|10|9.5|5000");
  EXPECT_EQ(rows("STMAST", {"StCode", "StEngName", "StChiName", "TypeCode", "NameStart"}),
            (std::vector<std::string>{"1|CKH HOLDINGS|" + "長和"_b5 + "|SEC|20240304",
                                      "5|HSBC BANK|" + "匯豐銀行"_b5 + "|SEC|20240305",
                                      "700|TENCENT|" + "騰訊"_b5 + "|GEM|20240305"}));
  // The replaced name with the day it began; the Chinese-only change made no rename.
  EXPECT_EQ(rows("B4NAME", {"StCode", "NameStart", "StEngName", "StChiName"}),
            (std::vector<std::string>{"5|20240304|HSBC HOLDINGS|" + "匯豐控股"_b5}));
  // Short selling with the day's prices just imported; the market row with the short turnover.
  EXPECT_EQ(rows("SHORTSL", {"StCode", "TxDate", "ShortTurn", "DlyHigh", "DlyClo"}),
            (std::vector<std::string>{"5|20240304|3000|11|10", "700|20240305|2000|11|10"}));
  EXPECT_EQ(rows("HSINDEX", {"TxDate", "DlyHsi", "ShortTurn", "Percent"}),
            (std::vector<std::string>{"20240304|16500|3000|3.75", "20240305|16600|2000|2"}));
  EXPECT_EQ(rows("DLYDETL", {"StCode2", "TxDate", "Seq2", "StPrice"}),
            (std::vector<std::string>{common::STENCODE(1) + "|20240305|1|20",
                                      common::STENCODE(700) + "|20240305|1|300",
                                      common::STENCODE(700) + "|20240305|2|301",
                                      five + "|20240304|1|10", five + "|20240304|2|10.5"}));

  const std::vector<std::string> once = snapshot();
  ASSERT_TRUE(XSTM300(true, std::string("2")));
  ASSERT_TRUE(XSTM301(true, std::string("2")));
  EXPECT_EQ(snapshot(), once);
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(DataFileImportTest, AnOlderDayAfterANewerRenamesNothing) {
  writeSummary(kTuesday, tuesdayData());
  ASSERT_TRUE(XSTM300(true, std::string("1")));
  writeSummary(kMonday, mondayData());
  SummaryImport unit(true);
  ASSERT_TRUE(unit.OPENDBF300());
  unit.OPENNTX300();
  EXPECT_TRUE(unit.DODLYSUMY300("S240304.DAT", false, false));
  unit.CLODBF300();
  EXPECT_EQ(rows("STMAST", {"StCode", "StEngName", "NameStart"}),
            (std::vector<std::string>{"1|CKH HOLDINGS|20240305", "5|HSBC BANK|20240305",
                                      "700|TENCENT|20240305"}));
  EXPECT_EQ(rowCount("B4NAME"), 0u);
  EXPECT_EQ(rowCount("DLYSUMY"), 5u);
}

// A day imported again with fewer deals of a stock keeps only the file's deals of that stock.
TEST_F(DataFileImportTest, ReimportedDayReplacesTheDealsOfTheFilesStocks) {
  writeDetail(kMonday, {deal(5, kMonday, 1, 10), deal(5, kMonday, 2, 11), deal(5, kMonday, 3, 12),
                        deal(1, kMonday, 1, 30)});
  ASSERT_TRUE(XSTM301(true, std::string("1")));
  writeDetail(kMonday, {deal(5, kMonday, 1, 10.2), deal(5, kMonday, 2, 11.2)});
  ASSERT_TRUE(XSTM301(true, std::string("1")));
  EXPECT_EQ(
      rows("DLYDETL", {"StCode2", "Seq2", "StPrice"}),
      (std::vector<std::string>{common::STENCODE(5) + "|1|10.2", common::STENCODE(5) + "|2|11.2",
                                common::STENCODE(1) + "|1|30"}));
}

// The year of a detail file is 20yy: a file of a holiday of 2024 is left out without a word,
// also though its day in 1924 was an ordinary Thursday.
TEST_F(DataFileImportTest, DetailFileOfANonTradeDayIsLeftOutSilently) {
  addRow("RESTDAY", {"RESTDAY1"}, {{"TxDate", kWednesday}});
  writeDetail(kWednesday, {deal(5, kWednesday, 1, 10)});
  writeDetail(Date::fromYmd(2024, 3, 9), {deal(5, Date::fromYmd(2024, 3, 9), 1, 10)});  // Sat
  EXPECT_TRUE(XSTM301(true, std::string("2")));
  EXPECT_EQ(rowCount("DLYDETL"), 0u);
  EXPECT_EQ(errorLog(), "");
}

// Files that break the count rule or carry records that cannot be true: refused whole, nothing
// written to any table, the reason in the error log.
TEST_F(DataFileImportTest, RefusedFilesWriteNothing) {
  const std::string s1 = line(download::formatStockRecord(stockOf(1, kMonday, "A")));
  const std::string s2 = line(download::formatStockRecord(stockOf(2, kMonday, "B")));
  download::StockRecord badPrices = stockOf(3, kMonday, "C");
  badPrices.close = 12;  // above the high
  const std::string s3 = line(download::formatStockRecord(badPrices));
  const std::string otherDay = line(download::formatStockRecord(stockOf(4, kTuesday, "D")));
  std::string negative = s1;
  negative.replace(0, 5, "   -1");
  const std::string d1 = line(download::formatDealRecord(deal(5, kMonday, 1, 10)));
  const std::string d2 = line(download::formatDealRecord(deal(5, kMonday, 2, 10)));
  const std::string wrongYear =
      line(download::formatDealRecord(deal(5, kMonday.addDays(-36525), 3, 10)));
  auto checksum = [](int n) {
    return "CHECKSUM,20060322,   0," + xbase::str(n, 12, 0) + ",  0.000,           0,--,0";
  };
  struct Case {
    const char* what;
    bool summary;
    std::vector<std::string> lines;
    bool accepted;
  };
  const Case cases[] = {
      {"summary one record fewer than its checksum", true, {s1, "CHECKSUM,000002"}, false},
      {"summary one record more", true, {s1, s2, "CHECKSUM,000001"}, false},
      {"summary without checksum", true, {s1, s2}, false},
      {"summary whose last checksum is wrong",
       true,
       {s1, "CHECKSUM,000001", "CHECKSUM,000002"},
       false},
      {"summary whose last checksum is right",
       true,
       {s1, "CHECKSUM,000002", "CHECKSUM,000001"},
       true},
      {"summary with blank lines", true, {"", s1, "", s2, "", "CHECKSUM,000002"}, true},
      {"summary with a close above the high", true, {s1, s3, "CHECKSUM,000002"}, false},
      {"summary with another day's record", true, {s1, otherDay, "CHECKSUM,000002"}, false},
      {"summary with a negative code", true, {negative, "CHECKSUM,000001"}, false},
      {"detail with deals and no checksum", false, {d1, d2}, false},
      {"detail one deal more than its checksum", false, {d1, d2, checksum(1)}, false},
      {"detail whose checksum says one more", false, {d1, checksum(2 + 1)}, false},
      {"detail with a deal of 1924", false, {d1, wrongYear, checksum(2)}, false},
      {"detail with blank lines", false, {d1, "", d2, "", checksum(2)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    std::filesystem::remove(common::app().pErrorLogFile);
    writeRaw(c.summary ? "S240304.DAT" : "D240304.DAT", c.lines, c.summary);
    const std::vector<std::string> before = snapshot();
    const bool done = c.summary ? XSTM300(true, std::string("1")) : XSTM301(true, std::string("1"));
    EXPECT_EQ(done, c.accepted);
    if (c.accepted) {
      EXPECT_NE(snapshot(), before);
      EXPECT_EQ(errorLog(), "");
    } else {
      EXPECT_EQ(snapshot(), before);
      EXPECT_NE(errorLog().find(dataFolder() + (c.summary ? "S" : "D") +
                                "240304.DAT has error, please download again !"),
                std::string::npos)
          << errorLog();
    }
    EXPECT_TRUE(ui().boxes.empty());
  }
}

// An empty detail file is "no data": logged, nothing written, and no wait in an unattended run.
TEST_F(DataFileImportTest, EmptyDetailFileIsNoDataWithoutWaiting) {
  writeRaw("D240304.DAT", {}, false);
  EXPECT_TRUE(XSTM301(true, std::string("1")));
  EXPECT_NE(errorLog().find("No data on D240304.DAT"), std::string::npos) << errorLog();
  EXPECT_EQ(rowCount("DLYDETL"), 0u);
  EXPECT_TRUE(ui().waits.empty());

  // By hand the message shows and the run waits for a key.
  DetailImport unit(false);
  ASSERT_TRUE(unit.OPENDBF301());
  unit.OPENNTX301();
  EXPECT_TRUE(unit.DODLYDETL301("D240304.DAT", false, false));
  unit.CLODBF301();
  EXPECT_EQ(ui().waits, (std::vector<double>{5, 300}));
}

// By hand: Ok unchanged imports the newest summary file; the detail run with "No. of import" 2
// imports the two newest, newest first, counting down; the messages show the files.
TEST_F(DataFileImportTest, RunsByHandTakeTheNewestFiles) {
  writeSummary(kMonday, mondayData());
  writeSummary(kTuesday, tuesdayData());
  writeDetail(kMonday, {deal(5, kMonday, 1, 10)});
  writeDetail(kTuesday, {deal(5, kTuesday, 1, 11)});
  {
    kit::TestDriver driver;
    driver.script.press("but0001");
    EXPECT_TRUE(XSTM300());
  }
  EXPECT_EQ(rows("HSINDEX", {"TxDate"}), std::vector<std::string>{"20240305"});
  {
    kit::TestDriver driver;
    driver.script.type("sTotImp", "2");
    driver.script.press("but0001");
    EXPECT_TRUE(XSTM301());
  }
  EXPECT_EQ(rowCount("DLYDETL"), 2u);
  const std::vector<std::string> expected = {
      "STM300 Process",      "Import Summary S240305.DAT",     "STM300 finished !  ",
      "STM301 Process",      "Import Detail 0002 D240305.DAT", "Import Detail 0001 D240304.DAT",
      "Stm301 finished !   "};
  EXPECT_EQ(ui().messages, expected);
}

// A download hands over what it wrote: the summary files first, then the detail files, each
// kind through one open of its tables; a missing file makes the answer false, in the log only.
TEST_F(DataFileImportTest, DownloadHandOverImportsWhatItWrote) {
  ASSERT_TRUE(download::importAfterDownload());  // set by the import's registration
  writeSummary(kMonday, mondayData());
  writeSummary(kTuesday, tuesdayData());
  writeDetail(kTuesday, {deal(700, kTuesday, 1, 300)});
  download::DownloadedFiles files;
  files.summaryFiles = {dataFolder() + "S240304.DAT", dataFolder() + "S240305.DAT"};
  files.detailFiles = {dataFolder() + "D240305.DAT"};
  files.unattended = true;
  EXPECT_TRUE(download::importAfterDownload()(files));
  EXPECT_EQ(rows("HSINDEX", {"TxDate"}), (std::vector<std::string>{"20240304", "20240305"}));
  EXPECT_EQ(rows("B4NAME", {"StCode"}), std::vector<std::string>{"5"});  // in date order
  EXPECT_EQ(rowCount("DLYDETL"), 1u);

  files.detailFiles = {dataFolder() + "D240304.DAT"};
  EXPECT_FALSE(download::importAfterDownload()(files));
  EXPECT_NE(errorLog().find("Cannot find " + dataFolder() + "D240304.DAT"), std::string::npos);
  EXPECT_TRUE(ui().boxes.empty());
}

// The runs' own refusals, automatic: each logged, no box, nothing imported.
TEST_F(DataFileImportTest, AutomaticRunsTellTheirRefusalsInTheLogOnly) {
  EXPECT_FALSE(XSTM300(true, std::string("1")));
  EXPECT_NE(errorLog().find("No data in " + dataFolder()), std::string::npos);
  writeSummary(kMonday, mondayData());
  EXPECT_FALSE(XSTM300(true, std::string("")));
  EXPECT_NE(errorLog().find("STM300 No Parameter !"), std::string::npos);
  EXPECT_FALSE(XSTM300(true, std::string("9")));
  EXPECT_NE(errorLog().find("The folder has only files:1"), std::string::npos);
  EXPECT_TRUE(XSTM300(true, std::string("0")));  // takes no file
  EXPECT_EQ(rowCount("DLYSUMY"), 0u);
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_TRUE(ui().waits.empty());
}

}  // namespace
}  // namespace import
