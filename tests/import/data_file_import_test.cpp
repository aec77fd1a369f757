// The summary and detail imports over data files written by the download's writer.
#include "import/data_file_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

// Three weekdays of one week; one test makes Wednesday a rest day.
const Date kMonday = Date::fromYmd(2024, 3, 4);
const Date kTuesday = Date::fromYmd(2024, 3, 5);
const Date kWednesday = Date::fromYmd(2024, 3, 6);

// The numbers follow from the sequence: deal(5, kMonday, 2, 10.5) has 200 shares and a turnover of
// 200 × 10.5 = 2100.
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
    // The files are written by the download's own writer, so the import reads the format it meets
    // in use.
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
      // Blank lines stay as they are, and so do lines starting "CHECKSUM," but only in a summary
      // file. A detail file's checksum line goes through DFDECODE like a record.
      const bool plain = l.empty() || (summary && l.rfind("CHECKSUM,", 0) == 0);
      text += (plain ? l : common::DFDECODE(l, common::app().pDecodeSeed)) + "\r\n";
    }
    std::ofstream(folder() + "plain.txt", std::ios::binary) << text;
    // The text is first written to plain.txt in the folder, then compressed by MYZIP under name
    // into the data folder.
    ASSERT_TRUE(common::MYZIP(folder() + "plain.txt", dataFolder() + name));
  }
  static std::string line(xbase::Result<std::string> formatted) {
    // A failed format is recorded by EXPECT and gives an empty line, so the case still runs.
    EXPECT_TRUE(formatted.ok());
    return formatted.ok() ? *formatted : std::string();
  }
  // Empty tables, an empty daily data folder and no error log, for the next case of a table.
  void startAfresh() {
    // Open tables are closed before each table in kTables is created again empty.
    context_.workspace().closeAll();
    for (const char* t : kTables) {
      ASSERT_TRUE(xbase::DataDictionary::global().create(folder(), t).ok()) << t;
    }
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    // Removing the log lets the next case's checks see only its own lines.
    std::filesystem::remove(common::app().pErrorLogFile);
  }
  // The lines of the error log, without their date and time.
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    std::istringstream in(errorLog());
    // Splits errorLog() at each '\n' with std::getline.
    for (std::string l; std::getline(in, l);) {
      out.push_back(l);
    }
    return out;
  }
};

// `text` put over `line` at the 0-based place `at`.
std::string over(std::string line, size_t at, const std::string& text) {
  // Overwrites text.size() characters from at; for example over(s2, 70, "1a") replaces characters
  // 70 and 71 of s2. An at beyond the line's length throws std::out_of_range.
  return line.replace(at, text.size(), text);
}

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
  // Stock 1 changes only its Chinese name, stock 5 both names, and stock 700 is new on the board
  // "GEM".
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
  // Two Monday rows and three Tuesday rows give five. Row [1] is stock 5 on Monday.
  EXPECT_EQ(rowCount("DLYSUMY"), 5u);
  EXPECT_EQ(rows("DLYSUMY", {"StCode2", "TxDate", "DlyClo", "PreClo", "ShaTrade"})[1],
            five + "|20240304|10|9.5|5000");
  // Stock 1 keeps its English name and its Monday start, because a Chinese-only change is no
  // rename. Stock 5's name starts on Tuesday.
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
  // Percent is the short turnover over the market turnover, times 100: Monday 3000 / 80000 × 100 =
  // 3.75, Tuesday 2000 / 100000 × 100 = 2.
  EXPECT_EQ(rows("HSINDEX", {"TxDate", "DlyHsi", "ShortTurn", "Percent"}),
            (std::vector<std::string>{"20240304|16500|3000|3.75", "20240305|16600|2000|2"}));
  EXPECT_EQ(rows("DLYDETL", {"StCode2", "TxDate", "Seq2", "StPrice"}),
            (std::vector<std::string>{common::STENCODE(1) + "|20240305|1|20",
                                      common::STENCODE(700) + "|20240305|1|300",
                                      common::STENCODE(700) + "|20240305|2|301",
                                      five + "|20240304|1|10", five + "|20240304|2|10.5"}));

  // Importing the same two days a second time must leave every table exactly as the first run did.
  const std::vector<std::string> once = snapshot();
  ASSERT_TRUE(XSTM300(true, std::string("2")));
  ASSERT_TRUE(XSTM301(true, std::string("2")));
  EXPECT_EQ(snapshot(), once);
  EXPECT_TRUE(ui().boxes.empty());
}

TEST_F(DataFileImportTest, AnOlderDayAfterANewerRenamesNothing) {
  writeSummary(kTuesday, tuesdayData());
  // Tuesday is imported first; Monday then goes in through the unit's calls on one file.
  ASSERT_TRUE(XSTM300(true, std::string("1")));
  writeSummary(kMonday, mondayData());
  SummaryImport unit(true);
  ASSERT_TRUE(unit.OPENDBF300());
  unit.OPENNTX300();
  EXPECT_TRUE(unit.DODLYSUMY300("S240304.DAT", false, false));
  unit.CLODBF300();
  // The stock master keeps Tuesday's names and starts, and no former name is made. Monday's two
  // daily rows still join Tuesday's three.
  EXPECT_EQ(rows("STMAST", {"StCode", "StEngName", "NameStart"}),
            (std::vector<std::string>{"1|CKH HOLDINGS|20240305", "5|HSBC BANK|20240305",
                                      "700|TENCENT|20240305"}));
  EXPECT_EQ(rowCount("B4NAME"), 0u);
  EXPECT_EQ(rowCount("DLYSUMY"), 5u);
}

// A day imported again with fewer deals of a stock keeps only the file's deals of that stock.
TEST_F(DataFileImportTest, ReimportedDayReplacesTheDealsOfTheFilesStocks) {
  // The first file has three deals of stock 5 and one of stock 1. The second has only two of stock
  // 5, so stock 5's deal 3 goes. Stock 1, absent from the second file, keeps its deal.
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
  // 6 March is made a rest day and 9 March is a Saturday, so both detail files are passed over
  // without a log line.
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
  const std::string s7 = line(download::formatStockRecord(stockOf(7, kMonday, "G")));
  std::string negative = s1;
  // "   -1" is written over the first five characters, where the stock code stands.
  negative.replace(0, 5, "   -1");
  download::StockRecord controlName = stockOf(2, kMonday, "B\x01");
  const std::string market =
      line(download::formatMarketRecord({kMonday, 16500, 16400, 80000, 9000, 1200}));
  const std::string d1 = line(download::formatDealRecord(deal(5, kMonday, 1, 10)));
  const std::string d2 = line(download::formatDealRecord(deal(5, kMonday, 2, 10)));
  const std::string wrongYear =
      line(download::formatDealRecord(deal(5, kMonday.addDays(-36525), 3, 10)));
  auto checksum = [](int n) {
    // A detail checksum line whose count n fills a 12-place field.
    return "CHECKSUM,20060322,   0," + xbase::str(n, 12, 0) + ",  0.000,           0,--,0";
  };
  struct Case {
    const char* what;
    bool summary;
    std::vector<std::string> lines;
    bool accepted;
    const char* reason = "";  // what the log says of the record
  };
  // The last CHECKSUM line decides a summary, so a wrong count followed by a right one is
  // accepted. Blank lines are not counted. A line whose code cannot be read is passed over yet
  // still counted, so its case states 2.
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
      {"summary with a close above the high (judged per row)",
       true,
       {s1, s3, "CHECKSUM,000002"},
       true},
      {"summary with another day's record",
       true,
       {s1, otherDay, "CHECKSUM,000002"},
       false,
       "stock 4 carries another day"},
      {"summary with a negative code", true, {negative, "CHECKSUM,000001"}, false},
      {"summary with a line whose stock code cannot be read (passed over)",
       true,
       {over(s2, 0, "  x02"), s7, "CHECKSUM,000002"},
       true},
      {"summary whose code came twice", true, {s1, s1, "CHECKSUM,000002"}, false, "comes twice"},
      {"summary with shares that are no number",
       true,
       {s1, over(s2, 70, "1a"), "CHECKSUM,000002"},
       false,
       "record line 2 (stock 2) field 10 is no number"},
      {"summary with a record cut short",
       true,
       {s1, s2.substr(0, 40), "CHECKSUM,000002"},
       false,
       "record line 2 (stock 2) holds 6 fields of 14"},
      {"summary with a control character in a name",
       true,
       {s1, line(download::formatStockRecord(controlName)), "CHECKSUM,000002"},
       false,
       "stock 2: its name or board holds a control character"},
      {"summary with two market records",
       true,
       {s1, market, market, "CHECKSUM,000003"},
       false,
       "record line 3 (market) is a second market record"},
      {"detail with deals and no checksum", false, {d1, d2}, false},
      {"detail one deal more than its checksum", false, {d1, d2, checksum(1)}, false},
      {"detail whose checksum says one more", false, {d1, checksum(2 + 1)}, false},
      {"detail with a deal of 1924", false, {d1, wrongYear, checksum(2)}, false},
      {"detail with blank lines", false, {d1, "", d2, "", checksum(2)}, true},
      {"detail whose deal came twice",
       false,
       {d1, d2, d1, checksum(3)},
       false,
       "deal 1 of stock 5 comes twice"},
      {"detail with a sequence that is no number",
       false,
       {d1, over(d2, 15, "  2x"), checksum(2)},
       false,
       "deal record 2 (5) field 3 is no number"},
      {"detail with a sequence of 0", false, {d1, over(d2, 15, "   0"), checksum(2)}, false},
      {"detail with a control character in the mark",
       false,
       {d1, over(d2, 54, "a\x02"), checksum(2)},
       false,
       "deal 2 of stock 5: its time-of-day mark"},
      {"detail with an unknown mark", false, {d1, over(d2, 54, "zz"), checksum(2)}, false},
      {"detail with negative shares",
       false,
       {d1, over(d2, 20, "        -200"), checksum(2)},
       false,
       "deal record 2 (5) its shares -200 are not above 0"},
      {"detail with a deal cut short",
       false,
       {d1, d2.substr(0, 30), checksum(2)},
       false,
       "deal record 2 (5) holds 4 fields of 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh data folder and log. Only the tables carry over, and a refused case
    // must leave them unchanged.
    std::filesystem::remove_all(dataFolder());
    std::filesystem::create_directories(dataFolder());
    std::filesystem::remove(common::app().pErrorLogFile);
    writeRaw(c.summary ? "S240304.DAT" : "D240304.DAT", c.lines, c.summary);
    const std::vector<std::string> before = snapshot();
    const bool done = c.summary ? XSTM300(true, std::string("1")) : XSTM301(true, std::string("1"));
    EXPECT_EQ(done, c.accepted);
    if (c.accepted) {
      EXPECT_NE(snapshot(), before);
    } else {
      EXPECT_EQ(snapshot(), before);
      // Every refusal writes the same sentence with the file's full path, then the case's own
      // reason.
      EXPECT_NE(errorLog().find(dataFolder() + (c.summary ? "S" : "D") +
                                "240304.DAT has error, please download again !"),
                std::string::npos)
          << errorLog();
      EXPECT_NE(errorLog().find(c.reason), std::string::npos) << errorLog();
    }
    // An unattended run never shows a box, whether the file is accepted or refused.
    EXPECT_TRUE(ui().boxes.empty());
  }
}

// A sound summary file with one odd row: the day goes in, the row as the table allows, and the
// error log holds one line that names the stock and the reason.
TEST_F(DataFileImportTest, OneOddStockRowNeverCostsTheDay) {
  const std::string s1 = line(download::formatStockRecord(stockOf(1, kMonday, "A")));
  const std::string s2 = line(download::formatStockRecord(stockOf(2, kMonday, "B")));
  const std::string s3 = line(download::formatStockRecord(stockOf(3, kMonday, "C")));
  download::StockRecord above = stockOf(2, kMonday, "B");
  above.close = 12;
  download::StockRecord noLow = stockOf(2, kMonday, "B");
  noLow.low = 0;
  // Stock 3's short turnover of 90 gives Percent 90 / 80000 × 100 = 0.1125, stored as 0.11.
  // Against tinyMarket's turnover 1 it gives 9000, which does not fit and is written as 0.
  const std::string shortSell = line(download::formatShortSellRecord({3, kMonday, 1, 90, 1, 1, 1}));
  const std::string market =
      line(download::formatMarketRecord({kMonday, 16500, 16400, 80000, 9000, 1200}));
  const std::string tinyMarket =
      line(download::formatMarketRecord({kMonday, 16500, 16400, 1, 9000, 1200}));
  // The daily codes expected when stock 2 is kept; a left-out stock 2 gives "1 3".
  const std::string all = "1 2 3";
  struct Case {
    const char* what;
    std::string stock2;
    std::string market;
    std::string daily;    // the codes in DLYSUMY
    std::string hsindex;  // TxDate|DlyHsi|Percent
    std::string note;
  } cases[] = {
      {"a close above the high", line(download::formatStockRecord(above)), market, all,
       "20240304|16500|0.11",
       "S240304.DAT: stock 2: the close 12.000 lies outside the low 9.000 "
       "and the high 11.000; imported as read"},
      {"a stock that traded without a low", line(download::formatStockRecord(noLow)), market, all,
       "20240304|16500|0.11", "stock 2: the close 10.000 lies outside the low 0.000"},
      {"a high too wide for its field", over(s2, 33, "9999999"), market, "1 3",
       "20240304|16500|0.11",
       "S240304.DAT: stock 2 left out: its DlyHigh 9999999.000 does not fit DLYSUMY"},
      {"a negative close", over(s2, 49, "-10.000"), market, "1 3", "20240304|16500|0.11",
       "S240304.DAT: stock 2 left out: its DlyClo -10.000 is negative"},
      {"a short-selling share of the market too large for its field", s2, tinyMarket, all,
       "20240304|16500|0",
       "S240304.DAT: the market row of 04/03/2024: its Percent 9000.000 does not fit HSINDEX; "
       "written as 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startAfresh();
    // Five records before the checksum: three stocks, the short sell and the market row.
    writeRaw("S240304.DAT", {s1, c.stock2, s3, shortSell, c.market, "CHECKSUM,000005"}, true);
    EXPECT_TRUE(XSTM300(true, std::string("1")));
    std::string daily;
    for (const std::string& code : rows("DLYSUMY", {"StCode2"})) {
      // Each StCode2 is decoded with STDECODE and written as plain digits, the codes joined by
      // blanks.
      daily += (daily.empty() ? "" : " ") + xbase::str(common::STDECODE(code), 1, 0);
    }
    EXPECT_EQ(daily, c.daily);
    EXPECT_EQ(rows("HSINDEX", {"TxDate", "DlyHsi", "Percent"}),
              std::vector<std::string>{c.hsindex});
    // Stock 2 stays in the stock master even when its daily row is left out.
    EXPECT_EQ(rowCount("STMAST"), 3u);
    EXPECT_EQ(rows("SHORTSL", {"StCode", "ShortTurn"}), std::vector<std::string>{"3|90"});
    const std::vector<std::string> log = logLines();
    // Exactly one log line: the odd row is told once, and nothing else is logged.
    ASSERT_EQ(log.size(), 1u) << errorLog();
    EXPECT_NE(log[0].find(c.note), std::string::npos) << log[0];
    EXPECT_TRUE(ui().boxes.empty());
  }
}

// A deal that cannot be written (its sequence beyond the field's four places) is left out with
// one log line; the other deals of the day go in.
TEST_F(DataFileImportTest, ADealThatCannotBeWrittenIsLeftOutAlone) {
  const std::string d1 = line(download::formatDealRecord(deal(5, kMonday, 1, 10)));
  const std::string d2 = line(download::formatDealRecord(deal(5, kMonday, 2, 10)));
  const std::string d6 = line(download::formatDealRecord(deal(6, kMonday, 1, 10)));
  const std::string d7 = line(download::formatDealRecord(deal(7, kMonday, 1, 10)));
  std::string wideSequence = d2;
  // Five characters replace the four of the sequence, so the line grows by one and reads sequence
  // 10000.
  wideSequence.replace(15, 4, "10000");
  // The checksum counts 4, the left-out deal included.
  writeRaw(
      "D240304.DAT",
      {d1, wideSequence, d6, d7, "CHECKSUM,20060322,   0,           4,  0.000,           0,--,0"},
      false);
  EXPECT_TRUE(XSTM301(true, std::string("1")));
  EXPECT_EQ(rows("DLYDETL", {"StCode2", "Seq2"}),
            (std::vector<std::string>{common::STENCODE(5) + "|1", common::STENCODE(6) + "|1",
                                      common::STENCODE(7) + "|1"}));
  const std::vector<std::string> log = logLines();
  ASSERT_EQ(log.size(), 1u) << errorLog();
  EXPECT_NE(log[0].find("D240304.DAT: deal 10000 of stock 5 left out: its Seq2 10000.000 does "
                        "not fit DLYDETL"),
            std::string::npos)
      << log[0];
}

// An empty detail file is "no data": logged, nothing written, and no wait in an unattended run.
TEST_F(DataFileImportTest, EmptyDetailFileIsNoDataWithoutWaiting) {
  // With no lines, the compressed file holds empty text.
  writeRaw("D240304.DAT", {}, false);
  EXPECT_TRUE(XSTM301(true, std::string("1")));
  EXPECT_NE(errorLog().find("No data on D240304.DAT"), std::string::npos) << errorLog();
  EXPECT_EQ(rowCount("DLYDETL"), 0u);
  // In the unattended run the "no data" note goes only to the log, with no wait.
  EXPECT_TRUE(ui().waits.empty());

  // By hand the message shows and the run waits for a key.
  DetailImport unit(false);
  ASSERT_TRUE(unit.OPENDBF301());
  unit.OPENNTX301();
  EXPECT_TRUE(unit.DODLYDETL301("D240304.DAT", false, false));
  unit.CLODBF301();
  // By hand the same file makes the run record two waits.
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
    // Ok unchanged takes only the newest summary file, S240305.DAT, so HSINDEX holds 5 March
    // alone.
    EXPECT_TRUE(XSTM300());
  }
  EXPECT_EQ(rows("HSINDEX", {"TxDate"}), std::vector<std::string>{"20240305"});
  {
    kit::TestDriver driver;
    // "2" takes the two newest detail files, 5 March first, numbered 0002 then 0001.
    driver.script.type("sTotImp", "2");
    driver.script.press("but0001");
    EXPECT_TRUE(XSTM301());
  }
  EXPECT_EQ(rowCount("DLYDETL"), 2u);
  const std::vector<std::string> expected = {
      "STM300 Process",      "Import Summary S240305.DAT",     "STM300 finished !  ",
      "STM301 Process",      "Import Detail 0002 D240305.DAT", "Import Detail 0001 D240304.DAT",
      "Stm301 finished !   "};
  // The messages must match exactly, trailing blanks of the two finished messages included.
  EXPECT_EQ(ui().messages, expected);
}

// A download hands over what it wrote: the summary files first, then the detail files, each
// kind through one open of its tables; a missing file makes the answer false, in the log only.
TEST_F(DataFileImportTest, DownloadHandOverImportsWhatItWrote) {
  // The registration of the import must have set the hand-over before it is called below.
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
  // The summary files go in their given order, Monday before Tuesday, so stock 5's rename is
  // recorded once.
  EXPECT_EQ(rows("B4NAME", {"StCode"}), std::vector<std::string>{"5"});  // in date order
  EXPECT_EQ(rowCount("DLYDETL"), 1u);

  files.detailFiles = {dataFolder() + "D240304.DAT"};
  // A detail file that is not there makes the hand-over return false and writes "Cannot find" with
  // its path to the log.
  EXPECT_FALSE(download::importAfterDownload()(files));
  EXPECT_NE(errorLog().find("Cannot find " + dataFolder() + "D240304.DAT"), std::string::npos);
  EXPECT_TRUE(ui().boxes.empty());
}

// The runs' own refusals, automatic: each logged, no box, nothing imported.
TEST_F(DataFileImportTest, AutomaticRunsTellTheirRefusalsInTheLogOnly) {
  // An empty data folder gives "No data in" and false.
  EXPECT_FALSE(XSTM300(true, std::string("1")));
  EXPECT_NE(errorLog().find("No data in " + dataFolder()), std::string::npos);
  writeSummary(kMonday, mondayData());
  // An empty parameter is refused with "STM300 No Parameter !".
  EXPECT_FALSE(XSTM300(true, std::string("")));
  EXPECT_NE(errorLog().find("STM300 No Parameter !"), std::string::npos);
  // Asking for 9 files when the folder holds 1 is refused, and the log gives the count.
  EXPECT_FALSE(XSTM300(true, std::string("9")));
  EXPECT_NE(errorLog().find("The folder has only files:1"), std::string::npos);
  // "0" takes no file: the run succeeds and writes nothing.
  EXPECT_TRUE(XSTM300(true, std::string("0")));  // takes no file
  EXPECT_EQ(rowCount("DLYSUMY"), 0u);
  EXPECT_TRUE(ui().boxes.empty());
  EXPECT_TRUE(ui().waits.empty());
}

}  // namespace
}  // namespace import
