/*
 * Checks the download data files: record lines of fixed width for stocks, short selling, the
 * market and deals, which are scrambled line by line and gathered into gzip-compressed summary and
 * detail files closed by a checksum. The fixture gives each test a temporary folder. makeFile
 * builds a file by hand through MYZIP, and plainLines restores a written file and unscrambles its
 * lines. The tests cover the shapes of the lines, number text against xbase::str, refusal of
 * values too wide for their fields, round trips through the readers, writes that skip bad records,
 * and cleanup after a failed write. They also cover the readers' count and integrity checks, the
 * old summary layout, and a detail file compressed in several pieces that must still read as one
 * gzip member.
 */
#include "download/data_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/file_compression.h"
#include "common/stock_code_scrambler.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"
#include "test_support.h"

namespace download {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Status;

// The file names the tests expect, S240305.DAT and D240305.DAT, are built from this day's
// two-digit year, month and day.
const Date kDay = Date::fromYmd(2024, 3, 5);

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string scramble(const std::string& line) {
  // The same call both scrambles and restores a line: plainLines applies it to lines read back,
  // and it yields the plain record again.
  return common::DFDECODE(line, common::app().pDecodeSeed);
}

class DataFilesTest : public ::testing::Test {
 protected:
  // app() is state shared by all tests, so the language is set the same way before each one.
  void SetUp() override { common::app().pSysLang = "ENG"; }

  // The writers take the folder as a prefix that ends in '/'.
  std::string folder() const { return dir_.path().string() + "/"; }

  // A data file whose text is the given raw lines (already scrambled where wanted), each ended by
  // CR LF, compressed as the writer does it.
  std::string makeFile(const std::string& name, const std::vector<std::string>& rawLines) {
    std::string text;
    for (const std::string& l : rawLines) {
      text += l + "\r\n";
    }
    // plain.txt is reused on every call, so a loop over cases overwrites both it and the named
    // output each time.
    writeBytes(dir_.file("plain.txt"), text);
    EXPECT_TRUE(common::MYZIP(dir_.file("plain.txt"), dir_.file(name)));
    return dir_.file(name);
  }

  // The plain lines of a written data file.
  std::vector<std::string> plainLines(const std::string& path) {
    auto text = restoreDataText(path);
    EXPECT_TRUE(text.ok()) << text.status().message();
    std::vector<std::string> lines;
    size_t from = 0;
    while (text.ok() && from < text->size()) {
      size_t end = text->find("\r\n", from);
      std::string raw = text->substr(from, end - from);
      // The summary's checksum line is the one line stored plain.
      const bool plain = raw.size() == 15 && raw.rfind("CHECKSUM,", 0) == 0;
      lines.push_back(plain ? raw : scramble(raw));
      // Written files end each line with CR LF, so the last line's end is always found and the
      // loop stops at the text's size.
      from = end + 2;
    }
    return lines;
  }

  testing_support::TempDir dir_;
};

StockRecord stock(int code, const std::string& board) {
  StockRecord r;
  r.code = code;
  r.day = kDay;
  r.preClose = 1.2;
  r.bid = 1.23;
  r.ask = 1.24;
  r.high = 1.3;
  r.low = 1.19;
  r.close = 1.25;
  r.shares = 1234567;
  r.turnover = 1543210;
  r.engName = "ALPHA HLDGS";
  r.chiName = "甲乙控股"_b5;
  r.board = board;
  return r;
}

DealRecord deal(int code, int seq, double shares, double price, const std::string& type) {
  DealRecord d;
  d.code = code;
  d.day = kDay;
  d.sequence = seq;
  d.shares = shares;
  d.price = price;
  // Turnover follows from shares times price, so the deal's fields agree; for example, 2000 at
  // 0.25 gives 500.
  d.turnover = shares * price;
  d.mark = "am";
  d.type = type;
  return d;
}

TEST_F(DataFilesTest, RecordLinesHaveTheirFixedShapes) {
  StockRecord susp = stock(99999, "SEC");
  susp.suspended = true;
  susp.engName = "BETA";
  susp.chiName = "";
  // The code comes first, then the day, four amounts and the percent, which comes back as percent
  // on reading.
  ShortSellRecord ss{5, kDay, 20000, 25000, 1234567, 1543210, 1.62};
  // A nonzero index as the second field; the test at the summary without a market shows that index
  // 0 drops the record.
  MarketRecord m{kDay, 16595.97, 16589.1, 90123456789, 12345678901, 1234567};
  struct Case {
    xbase::Result<std::string> got;
    std::string want;
  } cases[] = {
      {formatStockRecord(stock(5, "SEC")),
       "    5,20240305, ,  1.230,  1.240,  1.300,  1.190,  1.250,  1.200,     1234567,     1543210,"
       "ALPHA HLDGS    ," +
           "甲乙控股"_b5 + "        ,SEC"},
      {formatStockRecord(susp),
       "99999,20240305,Y,  0.000,  0.000,  0.000,  0.000,  0.000,  0.000,           0,           0,"
       "BETA           ,                ,SEC"},
      {formatShortSellRecord(ss),
       "SHORTSELL,    5,20240305,       20000,       25000,     1234567,     1543210,  1.62"},
      {formatMarketRecord(m),
       "HSIDATA ,20240305,16595.97,16589.10, 90123456789, 12345678901,1234567"},
      {formatDealRecord(deal(5, 7, 2000, 0.25, " ")),
       "    5,20240305,   7,        2000,  0.250,         500,am,0"},
      {formatDealRecord(deal(388, 12, 100, 65.5, "Y")),
       "  388,20240305,  12,         100, 65.500,        6550,am,Y"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.got.ok()) << c.got.status().message();
    EXPECT_EQ(c.got.value(), c.want);
  }
  // The stock line adds up to 127 bytes: code 5, date 8, flag 1, six prices of 7, shares and
  // turnover of 12, English name 15, Chinese name 16 and board 3, with 14 commas. A suspended
  // stock writes Y and zero values, and an empty Chinese name becomes 16 spaces.
  EXPECT_EQ(formatStockRecord(stock(5, "SEC"))->size(), 127u);
  EXPECT_EQ(formatShortSellRecord(ss)->size(), 83u);
  EXPECT_EQ(formatMarketRecord(m)->size(), 69u);
  // The deal line adds up to 58 bytes: code 5, date 8, sequence 4, shares 12, price 7, turnover
  // 12, mark 2 and type 1, with 7 commas. The type " " is written as 0, while Y stays Y.
  EXPECT_EQ(formatDealRecord(deal(5, 7, 2000, 0.25, " "))->size(), 58u);
}

// A number in a record line reads as STR() writes it, whatever way the line took to write it:
// whole and scaled values, halves and values just off a whole number, negatives, the widest.
TEST_F(DataFilesTest, NumbersAreWrittenAsStrWritesThem) {
  const double prices[] = {0,         0.001, 0.0005,   1.2345,   999.999,    9.9995,
                           0.1 + 0.2, -1.5,  -0.0004,  -0.0006,  12.3456,    123.4565,
                           1e-7,      65.5,  99.99949, 99.99951, 0.010000001};
  for (double price : prices) {
    SCOPED_TRACE(price);
    auto line = formatDealRecord(deal(5, 7, 2000, price, " "));
    ASSERT_TRUE(line.ok()) << line.status().message();
    // The price starts at byte 33, after the code, date, sequence and shares fields and their
    // commas (5+1+8+1+4+1+12+1), and is 7 wide with 3 decimals.
    EXPECT_EQ(line->substr(33, 7), xbase::str(price, 7, 3));
  }
  const double shares[] = {0, 1, 7, 10, 99, 100, 123456789012, 999999999999, 2.5, 3.5, -42, -0.4};
  for (double n : shares) {
    SCOPED_TRACE(n);
    auto line = formatDealRecord(deal(5, 7, n, 1, " "));
    ASSERT_TRUE(line.ok()) << line.status().message();
    // The shares field starts at byte 20 and is 12 wide with no decimals.
    EXPECT_EQ(line->substr(20, 12), xbase::str(n, 12, 0));
  }
}

TEST_F(DataFilesTest, ValuesWiderThanTheirFieldAreRefused) {
  auto withPrice = [](double p) {
    StockRecord r = stock(5, "SEC");
    r.close = p;
    return formatStockRecord(r).ok();
  };
  auto withEng = [](const std::string& n) {
    StockRecord r = stock(5, "SEC");
    r.engName = n;
    return formatStockRecord(r).ok();
  };
  auto withChi = [](const std::string& n) {
    StockRecord r = stock(5, "SEC");
    r.chiName = n;
    return formatStockRecord(r).ok();
  };
  struct Case {
    const char* what;
    bool ok;
    bool want;
  } cases[] = {
      {"price 999.999 fits", withPrice(999.999), true},
      {"price 1000", withPrice(1000), false},
      {"code 100000", formatStockRecord(stock(100000, "SEC")).ok(), false},
      {"code 0", formatStockRecord(stock(0, "SEC")).ok(), false},
      {"board XYZ", formatStockRecord(stock(5, "XYZ")).ok(), false},
      {"English name of 15", withEng("ABCDEFGHIJKLMNO"), true},
      {"English name of 16", withEng("ABCDEFGHIJKLMNOP"), false},
      {"Chinese name of 8 characters", withChi("一二三四五六七八"_b5), true},
      {"Chinese name of 9 characters", withChi("一二三四五六七八九"_b5), false},
      {"Chinese name ending in half a character", withChi(("一二"_b5).substr(0, 3)), false},
      {"sequence 9999", formatDealRecord(deal(5, 9999, 1, 1, " ")).ok(), true},
      {"sequence 10000", formatDealRecord(deal(5, 10000, 1, 1, " ")).ok(), false},
      {"shares of 13 digits", formatDealRecord(deal(5, 1, 1e12, 0.001, " ")).ok(), false},
      {"unknown trade type", formatDealRecord(deal(5, 1, 1, 1, "Q")).ok(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.ok, c.want) << c.what;
  }
}

TEST_F(DataFilesTest, SummaryFileRoundTripsInBoardOrder) {
  SummaryData in;
  in.stocks.push_back(stock(8001, "GEM"));
  in.stocks.push_back(stock(5, "SEC"));
  StockRecord war = stock(12345, "WAR");
  war.engName = "XX@EC 2406A";
  war.chiName = "";
  in.stocks.push_back(war);
  StockRecord comma = stock(77, "SEC");
  comma.engName = "A,B CO";  // a comma in a name never moves the fields behind it
  in.stocks.push_back(comma);
  in.shortSells.push_back({5, kDay, 20000, 25000, 1234567, 1543210, 1.62});
  in.market = MarketRecord{kDay, 16595.97, 16589.1, 90123456789, 12345678901, 1234567};
  ASSERT_TRUE(writeSummaryFile(folder(), kDay, in).ok());

  // The work text named .TXT does not remain after a good write.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("S240305.TXT")));
  const std::string path = dir_.file("S240305.DAT");
  std::vector<std::string> lines = plainLines(path);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].substr(0, 5), "    5");
  EXPECT_EQ(lines[1].substr(0, 5), "12345");
  EXPECT_EQ(lines[2].substr(0, 5), "   77");
  EXPECT_EQ(lines[3].substr(0, 9), "SHORTSELL");
  EXPECT_EQ(lines[4].substr(0, 7), "HSIDATA");
  EXPECT_EQ(lines[5].substr(0, 5), " 8001");
  EXPECT_EQ(lines[6], "CHECKSUM,000006");
  // Record lines are stored scrambled, the checksum line plain.
  std::string raw = *restoreDataText(path);
  // The record lines are scrambled, so the plain word HSIDATA does not appear in the restored
  // text.
  EXPECT_EQ(raw.find("HSIDATA"), std::string::npos);
  EXPECT_NE(raw.find("CHECKSUM,000006\r\n"), std::string::npos);

  auto out = readSummaryFile(path);
  ASSERT_TRUE(out.ok()) << out.status().message();
  EXPECT_FALSE(out->oldLayout);
  ASSERT_EQ(out->stocks.size(), 4u);
  const StockRecord& s = out->stocks[0];
  EXPECT_EQ(s.code, 5);
  EXPECT_EQ(s.day, kDay);
  EXPECT_FALSE(s.suspended);
  EXPECT_DOUBLE_EQ(s.preClose, 1.2);
  EXPECT_DOUBLE_EQ(s.bid, 1.23);
  EXPECT_DOUBLE_EQ(s.close, 1.25);
  EXPECT_DOUBLE_EQ(s.shares, 1234567);
  EXPECT_DOUBLE_EQ(s.turnover, 1543210);
  // Names come back padded to their field widths of 15 and 16 bytes.
  EXPECT_EQ(s.engName, "ALPHA HLDGS    ");
  EXPECT_EQ(s.chiName, "甲乙控股"_b5 + "        ");
  EXPECT_EQ(s.board, "SEC");
  EXPECT_EQ(out->stocks[1].board, "WAR");
  EXPECT_EQ(out->stocks[2].engName, "A,B CO         ");
  EXPECT_DOUBLE_EQ(out->stocks[2].turnover, 1543210);
  EXPECT_EQ(out->stocks[3].board, "GEM");
  ASSERT_EQ(out->shortSells.size(), 1u);
  EXPECT_EQ(out->shortSells[0].code, 5);
  EXPECT_DOUBLE_EQ(out->shortSells[0].percent, 1.62);
  ASSERT_TRUE(out->market.has_value());
  EXPECT_DOUBLE_EQ(out->market->index, 16595.97);
  EXPECT_DOUBLE_EQ(out->market->deals, 1234567);
}

TEST_F(DataFilesTest, SummaryWithoutMarketOrShortSellingCountsOnlyItsRecords) {
  SummaryData in;
  in.stocks.push_back(stock(5, "SEC"));
  in.market = MarketRecord{kDay, 0, 100, 1, 1, 1};  // index 0: no market record
  ASSERT_TRUE(writeSummaryFile(folder(), kDay, in).ok());
  std::vector<std::string> lines = plainLines(dir_.file("S240305.DAT"));
  ASSERT_EQ(lines.size(), 2u);
  // Only the one stock line is counted, so the checksum is 1.
  EXPECT_EQ(lines[1], "CHECKSUM,000001");
  auto out = readSummaryFile(dir_.file("S240305.DAT"));
  ASSERT_TRUE(out.ok());
  EXPECT_FALSE(out->market.has_value());
}

// A record that does not fit its fields is left out and told; the rest of the day is written
// and counted.
TEST_F(DataFilesTest, ARecordThatDoesNotFitIsLeftOutAndTheRestWritten) {
  SummaryData in;
  in.stocks.push_back(stock(5, "SEC"));
  in.stocks.push_back(stock(6, "SEC"));
  in.stocks.push_back(stock(7, "GEM"));
  in.stocks[1].close = 1300;                             // too wide for 7,3
  in.shortSells.push_back({8, kDay, 1e13, 1, 1, 1, 1});  // short shares too wide
  in.market = MarketRecord{kDay, 16000, 15900, 1, 1, 1};
  std::vector<std::string> told;
  auto tell = [&told](const std::string& why) { told.push_back(why); };
  ASSERT_TRUE(writeSummaryFile(folder(), kDay, in, tell).ok());
  ASSERT_EQ(told.size(), 2u);
  // The close 1300 prints as 1300.000, too wide for its 7-wide field with 3 decimals, so stock 6
  // is told and left out.
  EXPECT_EQ(told[0], "stock 6: the close 1300.000 does not fit its field");
  EXPECT_NE(told[1].find("short selling of 8: an amount"), std::string::npos) << told[1];
  auto out = readSummaryFile(dir_.file("S240305.DAT"));
  ASSERT_TRUE(out.ok()) << out.status().message();
  ASSERT_EQ(out->stocks.size(), 2u);
  EXPECT_EQ(out->stocks[0].code, 5);
  EXPECT_EQ(out->stocks[1].code, 7);
  EXPECT_TRUE(out->shortSells.empty());
  EXPECT_TRUE(out->market.has_value());
  // Stocks 5 and 7 plus the market line make three records; the skipped stock and short selling
  // line are not counted.
  EXPECT_EQ(plainLines(dir_.file("S240305.DAT")).back(), "CHECKSUM,000003");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("S240305.TXT")));

  // A deal that does not fit, behind pieces of the text still being compressed: left out, the
  // deals before and after it written and counted.
  std::vector<DealRecord> deals;
  for (int i = 0; i < 60000; ++i) {
    // Codes run from 1 to 7 and sequences from 1 to 9000, enough text to span more than one
    // compressed piece before the bad deals come.
    deals.push_back(deal(1 + i / 9000, 1 + i % 9000, 100, 1, " "));
  }
  deals.push_back(deal(8, 1, 1, 100000, " "));  // the price is too wide
  deals.push_back(deal(8, 2, 1, 1, " "));
  deals.push_back(deal(9, 10000, 1, 1, " "));  // the sequence is too wide
  deals.push_back(deal(9, 1, 0, 1.5, " "));    // a price without shares
  told.clear();
  ASSERT_TRUE(writeDetailFile(folder(), kDay, deals, tell).ok());
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0], "deal 1 of 8: the price 100000.000 does not fit its field");
  EXPECT_EQ(told[1], "deal 10000 of 9: the sequence does not fit its field");
  // The three refusals come in input order; the second deal of code 8 fits and is kept.
  EXPECT_EQ(told[2], "deal 1 of 9: its shares 0 are not above 0");
  auto detail = readDetailFile(dir_.file("D240305.DAT"));
  ASSERT_TRUE(detail.ok()) << detail.status().message();
  // The 60000 filler deals plus deal 2 of code 8 give 60001.
  ASSERT_EQ(detail->deals.size(), 60001u);
  EXPECT_EQ(detail->deals.back().code, 8);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("D240305.TXT")));
}

// A data file that cannot be completed leaves neither a data file nor its work text.
TEST_F(DataFilesTest, AFailedWriteLeavesNoDataFileAndNoWorkText) {
  SummaryData in;
  in.stocks.push_back(stock(5, "SEC"));
  // The folder does not exist, so the write fails and no data file is left there.
  EXPECT_FALSE(writeSummaryFile(dir_.file("none") + "/", kDay, in).ok());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("none/S240305.DAT")));
  DataFileWriter w(DataFileWriter::Kind::kSummary, dir_.file("S240305.TXT"),
                   dir_.file("S240305.DAT"));
  ASSERT_TRUE(w.open().ok());
  ASSERT_TRUE(w.addLine("x").ok());
  EXPECT_FALSE(w.failed());
  // A non-empty folder at the data file's name makes the last step of finish fail.
  std::filesystem::create_directory(dir_.file("S240305.DAT"));  // the rename cannot replace it
  std::ofstream(dir_.file("S240305.DAT/blocker")) << "x";
  EXPECT_FALSE(w.finish().ok());
  // The failed finish removes the work text and leaves the folder in its place.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("S240305.TXT")));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("S240305.DAT")));
}

TEST_F(DataFilesTest, SummaryReaderJudgesTheCountAndTheFile) {
  const std::string rec = scramble(*formatStockRecord(stock(5, "SEC")));
  const std::string rec2 = scramble(*formatStockRecord(stock(6, "SEC")));
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool accepted;
  } cases[] = {
      {"count right", {rec, rec2, "CHECKSUM,000002"}, true},
      {"blank lines between records are not counted",
       {rec, "", "     ", rec2, "CHECKSUM,000002"},
       true},
      {"one record more than the checksum", {rec, rec2, "CHECKSUM,000001"}, false},
      {"one record fewer than the checksum", {rec, rec2, "CHECKSUM,000003"}, false},
      {"no checksum line", {rec, rec2}, false},
      {"the last of two checksum lines counts",
       {rec, "CHECKSUM,000005", rec2, "CHECKSUM,000002"},
       true},
  };
  for (const Case& c : cases) {
    auto got = readSummaryFile(makeFile("S240305.DAT", c.lines));
    EXPECT_EQ(got.ok(), c.accepted) << c.what << ": " << got.status().message();
  }
}

TEST_F(DataFilesTest, OldLayoutTakesTheMarketValuesFromItsStockRecords) {
  // Fields 1 to 11 as today, then index, previous index, turnover, shares, deals: 136 bytes.
  std::string old =
      "    5,20050103, ,  1.230,  1.240,  1.300,  1.190,  1.250,  1.200,     1234567,     1543210,"
      "14230.14,14200.00,  9000000000,  800000000,1000";
  // The line is brought to the 136 bytes of the old layout described above.
  old.resize(136, ' ');
  old.back() = '9';
  auto got = readSummaryFile(makeFile("S050103.DAT", {scramble(old), "CHECKSUM,000001"}));
  ASSERT_TRUE(got.ok()) << got.status().message();
  EXPECT_TRUE(got->oldLayout);
  ASSERT_EQ(got->stocks.size(), 1u);
  ASSERT_TRUE(got->stocks[0].oldMarketValues.has_value());
  // The first of the market values read from the old line is the index.
  EXPECT_DOUBLE_EQ((*got->stocks[0].oldMarketValues)[0], 14230.14);
  EXPECT_DOUBLE_EQ(got->stocks[0].turnover, 1543210);
  // The old line holds market values where the names now stand, so the English name comes back
  // empty.
  EXPECT_TRUE(got->stocks[0].engName.empty());
}

TEST_F(DataFilesTest, DetailFileRoundTripsWithItsChecksumRecord) {
  std::vector<DealRecord> in = {deal(5, 1, 2000, 0.25, " "), deal(5, 2, 100, 0.26, "Y"),
                                deal(9997, 1, 500, 1.5, "X")};
  ASSERT_TRUE(writeDetailFile(folder(), kDay, in).ok());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("D240305.TXT")));
  std::vector<std::string> lines = plainLines(dir_.file("D240305.DAT"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].substr(0, 6), " 9997,");
  // In the detail file the checksum is a full record: the fixed tag and day, with the count of
  // deals, 3, in the shares field.
  EXPECT_EQ(lines[3], "CHECKSUM,20060322,   0,           3,  0.000,           0,--,0");
  // The checksum record is scrambled like the deals.
  EXPECT_EQ(restoreDataText(dir_.file("D240305.DAT"))->find("CHECKSUM,2006"), std::string::npos);

  auto out = readDetailFile(dir_.file("D240305.DAT"));
  ASSERT_TRUE(out.ok()) << out.status().message();
  EXPECT_TRUE(out->hasData);
  ASSERT_EQ(out->deals.size(), 3u);
  EXPECT_EQ(out->deals[0].type, " ");
  EXPECT_DOUBLE_EQ(out->deals[0].turnover, 500);
  EXPECT_EQ(out->deals[1].type, "Y");
  EXPECT_EQ(out->deals[2].code, 9997);
  EXPECT_EQ(out->deals[2].mark, "am");
}

TEST_F(DataFilesTest, DayWithoutDealsGivesAnEmptyFileWithNoData) {
  ASSERT_TRUE(writeDetailFile(folder(), kDay, {}).ok());
  // With no deals, not even a checksum record is written, so the restored text is empty.
  EXPECT_EQ(*restoreDataText(dir_.file("D240305.DAT")), "");
  auto out = readDetailFile(dir_.file("D240305.DAT"));
  ASSERT_TRUE(out.ok());
  // An empty file is accepted and marked as holding no data.
  EXPECT_FALSE(out->hasData);
}

TEST_F(DataFilesTest, DetailReaderJudgesTheCountAndTheOldChecksum) {
  auto rec = [](int code, const Date& day) {
    DealRecord d = deal(code, 1, 100, 1, " ");
    d.day = day;
    return scramble(*formatDealRecord(d));
  };
  auto sum = [](const std::string& code, const std::string& day, int n) {
    return scramble(code + "," + day + ",   0," + xbase::str(n, 12, 0) +
                    ",  0.000,           0,--,0");
  };
  const Date early = Date::fromYmd(2006, 3, 22);
  const Date late = Date::fromYmd(2006, 3, 23);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool accepted;
    size_t deals;
  } cases[] = {
      {"count right", {rec(5, kDay), rec(6, kDay), sum("CHECKSUM", "20060322", 2)}, true, 2},
      {"checksum 0, no deal", {sum("CHECKSUM", "20060322", 0)}, true, 0},
      {"one deal more", {rec(5, kDay), rec(6, kDay), sum("CHECKSUM", "20060322", 1)}, false, 0},
      {"one deal fewer", {rec(5, kDay), sum("CHECKSUM", "20060322", 2)}, false, 0},
      {"deals without a checksum", {rec(5, kDay)}, false, 0},
      {"blank lines are not counted",
       {rec(5, kDay), "    ", sum("CHECKSUM", "20060322", 1)},
       true,
       1},
      {"old checksum 9997 up to 22/03/2006", {rec(5, early), sum("9997", "20060322", 1)}, true, 1},
      {"9997 dated 23/03/2006 is a deal", {rec(5, late), sum("9997", "20060323", 1)}, false, 0},
      {"stock 9997 is a deal", {rec(9997, early), sum("CHECKSUM", "20060322", 1)}, true, 1},
  };
  for (const Case& c : cases) {
    auto got = readDetailFile(makeFile("D240305.DAT", c.lines));
    EXPECT_EQ(got.ok(), c.accepted) << c.what << ": " << got.status().message();
    if (got.ok()) {
      EXPECT_EQ(got->deals.size(), c.deals) << c.what;
      // Any accepted file here has at least a checksum line, so hasData holds even when the count
      // is 0.
      EXPECT_TRUE(got->hasData) << c.what;
    }
  }
}

TEST_F(DataFilesTest, DamagedOrOversizedCompressedFilesAreRefused) {
  SummaryData in;
  // 200 stock lines make a compressed file long enough to be cut and altered at byte 40.
  for (int code = 1; code <= 200; ++code) {
    in.stocks.push_back(stock(code, "SEC"));
  }
  ASSERT_TRUE(writeSummaryFile(folder(), kDay, in).ok());
  const std::string good = readBytes(dir_.file("S240305.DAT"));
  ASSERT_TRUE(readSummaryFile(dir_.file("S240305.DAT")).ok());

  const std::string path = dir_.file("bad.DAT");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut in half", good.substr(0, good.size() / 2)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"bytes after the end", good + "x"},
      {"a changed byte inside", good.substr(0, 40) + char(good[40] ^ 0x55) + good.substr(41)},
      {"empty file", ""},
      {"not compressed", "CHECKSUM,000000\r\n"},
  };
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    EXPECT_FALSE(readSummaryFile(path).ok()) << c.what;
    EXPECT_FALSE(readDetailFile(path).ok()) << c.what;
  }
  EXPECT_FALSE(readSummaryFile(dir_.file("missing.DAT")).ok());
  // The restored text is capped: a file that restores to more than the limit is refused.
  const size_t size = restoreDataText(dir_.file("S240305.DAT"))->size();
  // The limit is inclusive: a limit equal to the restored size passes, and one byte less is
  // refused.
  EXPECT_TRUE(restoreDataText(dir_.file("S240305.DAT"), size).ok());
  EXPECT_FALSE(restoreDataText(dir_.file("S240305.DAT"), size - 1).ok());
}

// The text of a gzip file as zlib's own gzip reader gives it.
std::string gzipText(const std::string& path) {
  std::string text;
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) {
    return "(cannot open)";
  }
  char buf[64 * 1024];
  int got = 0;
  while ((got = gzread(in, buf, sizeof buf)) > 0) {
    text.append(buf, static_cast<size_t>(got));
  }
  const bool clean = got == 0 && gzclose(in) == Z_OK;
  return clean ? text : "(damaged)";
}

TEST_F(DataFilesTest, DetailFileOfManyPiecesIsOneGzipMemberOfTheWholeText) {
  std::vector<DealRecord> in;
  std::string expected;
  for (int i = 0; i < 45000; ++i) {
    // Codes run from 1 to 12 and sequences from 1 to 4000; prices, share counts and types vary so
    // the text is not uniform.
    in.push_back(deal(1 + i / 4000, 1 + i % 4000, 1000 * (1 + i % 9), 0.25 + (i % 50) * 0.5,
                      i % 17 == 5 ? "Y" : " "));
    expected += scramble(*formatDealRecord(in.back())) + "\r\n";
  }
  expected += scramble("CHECKSUM,20060322,   0,       45000,  0.000,           0,--,0") + "\r\n";
  // Text longer than two pieces makes the writer compress at least three pieces into the one file.
  ASSERT_GT(expected.size(), 2 * DataFileWriter::kPieceSize);
  ASSERT_TRUE(writeDetailFile(folder(), kDay, in).ok());
  const std::string path = dir_.file("D240305.DAT");

  // zlib's gzip reader and ours (which refuses anything behind the first member) restore the
  // very text, and the same text as a file compressed in one go.
  EXPECT_TRUE(gzipText(path) == expected);
  auto restored = restoreDataText(path);
  ASSERT_TRUE(restored.ok()) << restored.status().message();
  EXPECT_TRUE(*restored == expected);
  writeBytes(dir_.file("whole.txt"), expected);
  ASSERT_TRUE(common::MYZIP(dir_.file("whole.txt"), dir_.file("whole.gz")));
  // Restoring this file must give the same text as a file compressed in one go from the whole
  // text.
  EXPECT_TRUE(*restoreDataText(dir_.file("whole.gz")) == *restored);
  auto out = readDetailFile(path);
  ASSERT_TRUE(out.ok()) << out.status().message();
  ASSERT_EQ(out->deals.size(), in.size());
  // The last index, 44999, gives code 1 + 44999/4000 = 12 and sequence 1 + 44999%4000 = 1000.
  EXPECT_EQ(out->deals[44999].code, 12);
  EXPECT_EQ(out->deals[44999].sequence, 1000);

  const std::string good = readBytes(path);
  const std::string bad = dir_.file("bad.DAT");
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut after the first piece", good.substr(0, good.size() / 3)},
      {"trailer missing", good.substr(0, good.size() - 8)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"length in the trailer changed", good.substr(0, good.size() - 1) + char(good.back() ^ 1)},
      {"check value in the trailer changed", good.substr(0, good.size() - 8) +
                                                 char(good[good.size() - 8] ^ 1) +
                                                 good.substr(good.size() - 7)},
  };
  for (const Case& c : cases) {
    writeBytes(bad, c.bytes);
    EXPECT_FALSE(restoreDataText(bad).ok()) << c.what;
    EXPECT_FALSE(readDetailFile(bad).ok()) << c.what;
  }
}

}  // namespace
}  // namespace download
