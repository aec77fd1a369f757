#include "download/report_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "download/page_converter.h"
#include "download/paged_day.h"
#include "download/report_text.h"
#include "download/sales_records.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"
#include "table_folder_fixture.h"

namespace download {
namespace {

using namespace kit::literals;
using xbase::Date;

const Date kDay1 = Date::fromYmd(2024, 3, 4);
const Date kDay2 = Date::fromYmd(2024, 3, 5);

std::string fixture(const std::string& name) {
  return std::string(TOLVO_TEST_FIXTURES) + "/download/" + name;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a hand-written UTF-8 fixture, in Big5.
std::vector<std::string> expectedLines(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(fixture(name), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(kit::utf8ToBig5(line));
  }
  return lines;
}

// The plain lines of a data file.
std::vector<std::string> plainLines(const std::string& path) {
  std::vector<std::string> lines;
  auto text = restoreDataText(path);
  EXPECT_TRUE(text.ok()) << path;
  if (!text.ok()) {
    return lines;
  }
  size_t from = 0;
  while (from < text->size()) {
    const size_t end = text->find("\r\n", from);
    const std::string raw = text->substr(from, end - from);
    const bool plain = raw.size() == 15 && raw.rfind("CHECKSUM,", 0) == 0;
    lines.push_back(plain ? raw : common::DFDECODE(raw, common::app().pDecodeSeed));
    from = end + 2;
  }
  return lines;
}

class ReportParserTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    TableFolderFixture::SetUp();
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(registerWorkTable(dd).ok());
    ASSERT_TRUE(dd.create(folder(), "STM900").ok());
    // The program's folder is the current folder of a run.
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    common::app().pErrorLogFile = dir_.file("AllError.log");
    std::filesystem::create_directories(dir_.file("dat"));
    run_.dataFolder = dir_.file("dat") + "/";
    run_.needDetail = true;
    run_.unattended = true;
    ASSERT_TRUE(table_.open());
  }
  void TearDown() override {
    table_.close();
    std::filesystem::current_path(before_);
    TableFolderFixture::TearDown();
  }

  // The fixture page converted into a text file of the folder; its full name.
  std::string text(const std::string& page) {
    const std::string out = dir_.file(page + ".txt");
    EXPECT_TRUE(convertPage(fixture(page), out).ok());
    return out;
  }

  std::string log() const { return readBytes(dir_.file("AllError.log")); }

  bool day(Date date, const std::string& mainPage, const std::string& gemPage) {
    run_.tradeDate = date;
    return generateDay(table_, run_, text(mainPage), text(gemPage));
  }

  // `text` with `with` put before (or after) the first `at`.
  static std::string inserted(std::string text, const std::string& at, const std::string& with,
                              bool before = true) {
    const size_t p = text.find(at);
    EXPECT_NE(p, std::string::npos) << at;
    return p == std::string::npos ? text : text.insert(before ? p : p + at.size(), with);
  }
  // `text` with the first `from` of each change replaced by its `to`, in turn.
  static std::string replaced(std::string text,
                              const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [from, to] : changes) {
      const size_t p = text.find(from);
      EXPECT_NE(p, std::string::npos) << from;
      if (p != std::string::npos) {
        text.replace(p, from.size(), to);
      }
    }
    return text;
  }

  // A page changed as markup may break it, and what its day must give: refused (the reason
  // logged and kept as the day's failure, no data file) or written (rows left out and told).
  struct BrokenCase {
    const char* what;
    std::string page;  // the main board's page
    bool written;
    std::string logged;
    bool cut;
    size_t leftOut = 0;
    size_t rows = 0;          // stock and short-selling records written
    std::string growth = {};  // the growth board's page, when it is the one broken
  };

  // Runs the day of each case from its pages and checks what it gave.
  void expectBrokenDays(const std::vector<BrokenCase>& cases, Date date,
                        const std::string& growthPage) {
    const std::string yymmdd = date.dtos().substr(2);
    const std::string summary = run_.dataFolder + "S" + yymmdd + ".DAT";
    const std::string detail = run_.dataFolder + "D" + yymmdd + ".DAT";
    const std::string intactGrowth = text(growthPage);
    for (const BrokenCase& c : cases) {
      std::filesystem::remove(dir_.file("AllError.log"));
      std::filesystem::remove(summary);
      std::filesystem::remove(detail);
      // A page whose markup takes lines of its report away is refused as it is converted.
      std::ofstream(dir_.file("broken.htm"), std::ios::binary | std::ios::trunc) << c.page;
      xbase::Status converted = convertPage(dir_.file("broken.htm"), dir_.file("broken.txt"));
      std::string gemText = intactGrowth;
      if (!c.growth.empty() && converted.ok()) {
        std::ofstream(dir_.file("brokeng.htm"), std::ios::binary | std::ios::trunc) << c.growth;
        gemText = dir_.file("brokeng.txt");
        converted = convertPage(dir_.file("brokeng.htm"), gemText);
      }
      if (!converted.ok()) {
        EXPECT_FALSE(c.written) << c.what << ": " << converted.message();
        EXPECT_TRUE(converted.isCorruption()) << c.what << ": " << converted.message();
        EXPECT_NE(converted.message().find(c.logged), std::string::npos)
            << c.what << ": " << converted.message();
        continue;
      }
      run_.tradeDate = date;
      run_.leftOut.clear();
      EXPECT_EQ(generateDay(table_, run_, dir_.file("broken.txt"), gemText), c.written) << c.what;
      EXPECT_EQ(std::filesystem::exists(summary), c.written) << c.what;
      EXPECT_EQ(std::filesystem::exists(detail), c.written) << c.what;
      EXPECT_NE(log().find(c.logged), std::string::npos) << c.what << "\n" << log();
      EXPECT_EQ(run_.cutShort, c.cut) << c.what;
      if (c.written) {
        EXPECT_EQ(run_.leftOut.size(), c.leftOut) << c.what << "\n" << log();
        auto written = readSummaryFile(summary);
        ASSERT_TRUE(written.ok()) << c.what;
        EXPECT_EQ(written->stocks.size() + written->shortSells.size(), c.rows) << c.what;
      } else {
        EXPECT_EQ(run_.failure.rfind(c.logged, 0), 0u) << c.what << ": " << run_.failure;
      }
    }
  }

  ReportRun run_;
  SalesWorkTable table_;
  std::filesystem::path before_;
};

TEST_F(ReportParserTest, ConvertedMainPageIsTheHandWrittenText) {
  std::string want;
  for (const std::string& line : expectedLines("d240304c.expected.txt")) {
    want += line + "\r\n";
  }
  EXPECT_EQ(readBytes(text("d240304c.htm")), want);
}

TEST_F(ReportParserTest, TradingDayGivesTheHandWrittenRecordLines) {
  ASSERT_TRUE(day(kDay1, "d240304c.htm", "g240304.htm"));
  EXPECT_EQ(plainLines(run_.dataFolder + "S240304.DAT"), expectedLines("S240304.expected"));
  EXPECT_EQ(plainLines(run_.dataFolder + "D240304.DAT"), expectedLines("D240304.expected"));
  EXPECT_FALSE(std::filesystem::exists(run_.dataFolder + "S240304.TXT"));
  EXPECT_FALSE(std::filesystem::exists(run_.dataFolder + "D240304.TXT"));
  // Few rows are warned about, but the files are written.
  EXPECT_NE(log().find("Summary checksum too small today"), std::string::npos);
  EXPECT_NE(log().find("Detail checksum too small today"), std::string::npos);

  // The second day brings a new stock and a stock under its new names.
  ASSERT_TRUE(day(kDay2, "d240305c.htm", "g240305.htm"));
  auto second = readSummaryFile(run_.dataFolder + "S240305.DAT");
  ASSERT_TRUE(second.ok()) << second.status().message();
  ASSERT_EQ(second->stocks.size(), 4u);
  EXPECT_EQ(second->stocks[1].code, 5);
  EXPECT_EQ(second->stocks[1].engName, "BETA FIN GROUP ");
  EXPECT_EQ(second->stocks[1].chiName, "丙丁金融"_b5 + "        ");
  EXPECT_EQ(second->stocks[2].code, 9);
  EXPECT_EQ(second->stocks[2].engName, "NEWCO LTD      ");
  auto deals = readDetailFile(run_.dataFolder + "D240305.DAT");
  ASSERT_TRUE(deals.ok());
  ASSERT_EQ(deals->deals.size(), 1u);
  EXPECT_DOUBLE_EQ(deals->deals[0].turnover, 1025000);
}

TEST_F(ReportParserTest, HolidayPairGivesNoFileAndNoMessage) {
  EXPECT_FALSE(day(Date::fromYmd(2024, 3, 6), "d240306c.htm", "g240306.htm"));
  EXPECT_FALSE(std::filesystem::exists(run_.dataFolder + "S240306.DAT"));
  EXPECT_EQ(log(), "");
}

TEST_F(ReportParserTest, PagesOfAnotherDayAreRefused) {
  EXPECT_FALSE(day(kDay2, "d240304c.htm", "g240304.htm"));
  EXPECT_FALSE(std::filesystem::exists(run_.dataFolder + "S240305.DAT"));
  EXPECT_FALSE(std::filesystem::exists(run_.dataFolder + "S240304.DAT"));
  EXPECT_NE(log().find("is not of 05/03/2024"), std::string::npos);
}

TEST_F(ReportParserTest, DetailNotWantedWritesOnlyTheSummary) {
  run_.needDetail = false;
  ASSERT_TRUE(day(kDay1, "d240304c.htm", "g240304.htm"));
  EXPECT_TRUE(std::filesystem::exists(run_.dataFolder + "S240304.DAT"));
  EXPECT_FALSE(std::filesystem::exists(run_.dataFolder + "D240304.DAT"));
}

// Pages laid out as the exchange prints its report: every turning page repeats its section's
// title with its page number and the column headings, page-break markup stands before rows and
// after headings, blank lines among the rows, and the sales records and the short selling turn
// pages too. The day is read whole: every row the pages hold, and nothing else. A deal written
// without its price is read as the reading of a deal token gives it (no shares), so it is left
// out of the detail file and told.
TEST_F(ReportParserTest, PagedReportsGiveEveryRowTheyHold) {
  const testing_support::PagedDay want = testing_support::pagedDay();
  ASSERT_EQ(want.stocks.size(), 680u);
  ASSERT_TRUE(day(testing_support::kPagedDay, "d240311c.htm", "g240311.htm")) << log();
  auto summary = readSummaryFile(run_.dataFolder + "S240311.DAT");
  ASSERT_TRUE(summary.ok()) << summary.status().message();
  using testing_support::describeAll;
  using testing_support::expectSameRows;
  expectSameRows(describeAll(summary->stocks), describeAll(want.stocks), "stock records");
  expectSameRows(describeAll(summary->shortSells), describeAll(want.shortSells),
                 "short-selling records");
  ASSERT_TRUE(summary->market.has_value());
  EXPECT_EQ(testing_support::describe(*summary->market), testing_support::describe(want.market));
  auto detail = readDetailFile(run_.dataFolder + "D240311.DAT");
  ASSERT_TRUE(detail.ok()) << detail.status().message();
  expectSameRows(describeAll(detail->deals), describeAll(want.deals), "deal records");
  const std::string text = log();
  EXPECT_EQ(text.find("Damaged"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("the price 20000.000 does not fit its field - left out of D240311.DAT"),
            std::string::npos)
      << text;
}

// Deals that do not fit their record are left out, each told once in the log; the day's other
// deals are written: a value too wide, a price without shares, and the deals of a stock beyond the
// 9999 its sequence can number.
TEST_F(ReportParserTest, DealsThatDoNotFitAreLeftOutAndTheRestWritten) {
  run_.tradeDate = kDay1;
  ASSERT_TRUE(table_.zap().ok());
  for (const char* token : {"<", "1,000-1.25", "2,000-100000.5", "3,000-1.30"}) {
    ASSERT_TRUE(table_.append(5, token).ok());
  }
  ASSERT_TRUE(table_.append(6, "<").ok());
  for (int i = 0; i < kMaxDealsOfStock + 2; ++i) {
    ASSERT_TRUE(table_.append(6, "100-2.00").ok());
  }
  ASSERT_TRUE(table_.append(7, "<").ok());
  ASSERT_TRUE(table_.append(7, "500-3.00").ok());
  ASSERT_TRUE(table_.append(7, "3.05").ok());
  EXPECT_TRUE(generateDetail(table_, run_, "M240304.TXT"));
  auto deals = readDetailFile(run_.dataFolder + "D240304.DAT");
  ASSERT_TRUE(deals.ok()) << deals.status().message();
  ASSERT_EQ(deals->deals.size(), 2u + kMaxDealsOfStock + 1);
  EXPECT_EQ(deals->deals[0].sequence, 1);
  EXPECT_EQ(deals->deals[1].sequence, 2);  // the deal behind the one left out
  EXPECT_DOUBLE_EQ(deals->deals[1].price, 1.30);
  EXPECT_EQ(deals->deals[1 + kMaxDealsOfStock].code, 6);
  EXPECT_EQ(deals->deals[1 + kMaxDealsOfStock].sequence, kMaxDealsOfStock);
  EXPECT_EQ(deals->deals.back().code, 7);
  const std::string text = log();
  EXPECT_NE(text.find("STM900 Error:deal 2 of 5: the price 100000.500 does not fit its field - "
                      "left out of D240304.DAT"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("STM900 Error:stock 6: more than 9999 deals in the day, those after the "
                      "9999th - left out of D240304.DAT"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("STM900 Error:deal 2 of 7: its shares 0 are not above 0 - left out of "
                      "D240304.DAT"),
            std::string::npos)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  EXPECT_EQ(run_.leftOut.size(), 3u);
}

// A report text cut or changed so that a section the day needs is missing: no data file.
TEST_F(ReportParserTest, IncompleteReportsFailTheDayWithAReason) {
  const std::string mainText = readBytes(text("d240304c.htm"));
  const std::string gemText = text("g240304.htm");
  auto without = [&](const std::string& from, const std::string& to) {
    const size_t a = mainText.find(from);
    const size_t b = mainText.find(to, a);
    return mainText.substr(0, a) + mainText.substr(b);
  };
  const std::string dashes = "-------------------------------------------------------------------";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"no index row", without("  " + "恆生指數"_b5, "\r\n"), "xDlyHsiPt    is empty"},
      {"no second quotation heading", without("  " + "代號"_b5, "\r\n"),
       "Cannot find second close rate tag"},
      {"no quotation rows", without("*    1", dashes), "No quotation row"},
      {"the quotations never end",
       mainText.substr(0, mainText.find(dashes)) + "其他資料 END\r\n"_b5,
       "The quotations have no end"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_.file("cut.txt"), std::ios::binary | std::ios::trunc) << c.text;
    run_.tradeDate = kDay1;
    EXPECT_FALSE(generateDay(table_, run_, dir_.file("cut.txt"), gemText)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(run_.dataFolder + "S240304.DAT")) << c.what;
    EXPECT_NE(log().find(c.reason), std::string::npos) << c.what;
  }
}

// Pages broken inside their report. Where the report text shows that markup broke its layout (a
// line among the rows that is no row, a section's closing line run together with other text, a
// stock seen a second time, a closing heading that no longer follows the sections), the day is
// refused, so that a new download may mend it; a line with the shape of a row that cannot be
// read is left out, told in the log, and the day is written without it.
TEST_F(ReportParserTest, BrokenPagesAreRefusedAsDamagedOrTheirUnreadableRowsTold) {
  const std::string page = readBytes(fixture("d240304c.htm"));
  auto changed = [&page](const std::string& at, const std::string& with, bool before = true) {
    return inserted(page, at, with, before);
  };
  auto replacedIn = [&page](const std::vector<std::pair<std::string, std::string>>& changes) {
    return replaced(page, changes);
  };
  const std::string row23 = "    23 DELTA PPTY";
  const size_t at5 = page.find("%    5 BETA BANK");
  ASSERT_NE(at5, std::string::npos);
  const std::string row5 = page.substr(at5, page.find("\r\n", at5) + 2 - at5);
  const std::string short388 = "   388  EXCH";
  const size_t sales1 = page.find("    1 ALPHA HOLDINGS  <");
  ASSERT_NE(sales1, std::string::npos);
  const size_t sales5 = page.find("    5 BETA BANK       <");
  const std::string alphaSales = page.substr(sales1, sales5 - sales1);  // its two lines
  const std::string damaged = "STM900 Error:Damaged page, ";
  const std::string tagLeftOpen = "damaged page, a tag left open in its report";
  const std::vector<BrokenCase> cases = {
      {"pre-formatted text closed early", changed(row23, "</pre>"), false,
       damaged + "the quotations end in a line run together with other text", true},
      {"a tag left open in the quotations", changed(row23, "<b "), false, tagLeftOpen, true},
      {"a tag left open inside a quotation row", changed("10.10   10.12", "<b ", false), false,
       tagLeftOpen, true},
      {"a comment left open in the quotations", changed(row23, "<!-- "), false,
       "STM900 Error:Raw file error, check ", true},
      {"a comment left open in the short-selling list", changed(short388, "<!-- "), false,
       "STM900 Error:Raw file error, check ", true},
      {"pre-formatted text closed in the short-selling list", changed(short388, "</pre>"), false,
       damaged + "the short-selling rows end in a line run together with other text", true},
      {"a quotation row broken over two lines", changed("10.10   300,000", "\r\n", false), false,
       damaged + "a line that is no quotation among the quotations", true},
      {"a table opened inside a sales-record line", changed("X1,000-41.05", "<table><tr><td>"),
       false, damaged + "the sales records end in a line run together with other text", true},
      {"a stock quoted twice", changed(row23, row5), false,
       damaged + "stock 5 is quoted a second time", true},
      {"a stock listed twice for short selling",
       changed(short388,
               "   388  EXCH      10,000      3,000,000        300,000       90,000,000\r\n"),
       false, damaged + "stock 388 is listed a second time", true},
      {"a deal broken over two lines", replacedIn({{"// 1,000-41.20", "// 1,0\r\n00-41.20"}}),
       false, damaged + "a sales-record line broken", true},
      {"the first short-selling row broken over two lines",
       changed("     1  ALPHA    200,000", "\r\n", false), false,
       damaged + "a line that is no short-selling row among the short-selling rows", true},
      {"a stock's sales records again after another stock's",
       changed("-------------------------------------------------------------------\r\n\r\n",
               alphaSales),
       false, damaged + "the sales records of stock 1 come a second time", true},
      {"a stock's sales records again right after its own", changed(alphaSales, alphaSales), false,
       damaged + "the sales records of stock 1 come a second time", true},
      {"no short-selling row",
       replacedIn(
           {{"     1  ALPHA    200,000      8,200,000      5,123,456      210,345,678\r\n", ""},
            {"   388  EXCH      10,000      3,000,000        300,000       90,000,000\r\n", ""}}),
       false, "STM900 Error:no short sell today, check ", true},
      {"a quotation row short of values",
       replacedIn({{"9.98    10.10   300,000     3,030,000", "9.98    10.10"}}), true,
       "STM900 Error:quotation line of ", false, 1, 11},
      {"codes that read as no number",
       replacedIn({{"   23 DELTA", "  X13 DELTA"},
                   {"   388 EXCH", " ABCDE EXCH"},
                   {" 12345 XY#EC", " $2088 XY#EC"},
                   {" 13579 AB@EC", "     0 AB@EC"},
                   {"   388  EXCH", "  X388  EXCH"}}),
       true, "its code is no stock code: X13 DELTA PPTY", false, 5, 7},
      {"a quotation row cut short before its values",
       replacedIn(
           {{"HKD  10.00   10.10   10.12   10.20   9.98    10.10   300,000     3,030,000", ""}}),
       true, "it holds fewer values than a quotation: 23 DELTA PPTY", false, 1, 11},
      {"headings of a new page among the quotation rows",
       changed(row23, "收市報價(續) CLOSING QUOTATIONS (CONT'D)      第 2 頁 PAGE 2\r\n"_b5 +
                          "   CODE NAME OF STOCK       CUR  PRV.CLO.   BID   ASK   HIGH\r\n"),
       true, "Detail checksum too small today", false, 0, 12},
      // The tokens of the sales records that their reading passes over or takes as it can.
      {"a trade-type letter standing alone before its deal",
       replacedIn({{"X1,000-41.05", "X 1,000-41.05"}}), true, "Detail checksum too small today",
       false, 0, 12},
      {"a word among the deals", replacedIn({{"X1,000-41.05", "LATE X1,000-41.05"}}), true,
       "Detail checksum too small today", false, 0, 12},
      {"a deal written without its price", replacedIn({{"X1,000-41.05", "C20,000 X1,000-41.05"}}),
       true, "the price 20000.000 does not fit its field - left out of D240304.DAT", false, 1, 12},
  };
  expectBrokenDays(cases, kDay1, "g240304.htm");
}

// The damage of the cases above, and more, in pages laid out as the exchange prints its report:
// each is refused, although every page repeats its headings among the rows; rows cut short are
// left out and told, and the rest of the day is written.
TEST_F(ReportParserTest, DamageToPagedReportsIsRefusedAndRowsCutShortAreToldAndLeftOut) {
  const std::string page = readBytes(fixture("d240311c.htm"));
  const std::string growth = readBytes(fixture("g240311.htm"));
  auto changed = [&page](const std::string& at, const std::string& with, bool before = true) {
    return inserted(page, at, with, before);
  };
  auto replacedIn = [&page](const std::string& from, const std::string& to) {
    return replaced(page, {{from, to}});
  };
  auto lineOf = [&page](const std::string& start) {
    const size_t p = page.find(start);
    EXPECT_NE(p, std::string::npos) << start;
    return p == std::string::npos ? std::string() : page.substr(p, page.find("\r\n", p) + 2 - p);
  };
  // Rows on the third and fourth pages of the quotations, the sales records just after a page
  // turn, a stock's sales records of one line, short-selling rows after a page turn.
  const std::string row1429 = "  1429 BETA GAS";
  const std::string row1473 = "  1473 SUMMIT SHIP";
  const std::string row2223 = "  2223 PORT RES";
  const std::string sales340 = "  340 GAMMA POWER      &lt; 196,000-268.190";
  const std::string sales852 = lineOf("  852 ALPHA TECH       &lt;");
  const std::string short211 = "    211  PORT         1,540,700";
  const std::string short2001 = "   2001  GAMMA        1,495,400";
  std::string noShortRows = page;
  {
    const size_t from = noShortRows.find("SHORT SELLING TURNOVER - DAILY REPORT\r\n");
    const size_t to = noShortRows.find("---------------\r\n", from);
    std::string list = noShortRows.substr(from, to - from);
    std::string kept;
    for (size_t at = 0; at < list.size();) {
      const size_t end = list.find("\r\n", at);
      const std::string line = list.substr(at, end == std::string::npos ? end : end + 2 - at);
      // A row may stand right behind the markup of a page break: the markup stays.
      const std::string pageBreak = "</font></pre><pre><font size='1'>";
      const size_t body = line.rfind(pageBreak, 0) == 0 ? pageBreak.size() : 0;
      const size_t first = line.find_first_not_of(' ', body);
      if (first == std::string::npos || line[first] < '0' || line[first] > '9') {
        kept += line;
      } else {
        kept += line.substr(0, body) + "\r\n";
      }
      at = end == std::string::npos ? list.size() : end + 2;
    }
    noShortRows.replace(from, to - from, kept);
  }
  const std::string damaged = "STM900 Error:Damaged page, ";
  const std::string tagLeftOpen = "damaged page, a tag left open in its report";
  const std::vector<BrokenCase> cases = {
      {"pre-formatted text closed early", changed(row1473, "</pre>"), false,
       damaged + "quotation rows run together in one line", true},
      {"a tag left open in the quotations", changed(row1473, "<b "), false, tagLeftOpen, true},
      {"a tag left open inside a quotation row", changed("0.872     0.873", "<b ", false), false,
       tagLeftOpen, true},
      {"a comment left open in the quotations", changed(row1473, "<!-- "), false,
       "STM900 Error:Raw file error, check ", true},
      {"a comment left open in the short-selling list", changed(short2001, "<!-- "), false,
       "STM900 Error:Raw file error, check ", true},
      {"pre-formatted text closed in the short-selling list", changed(short2001, "</pre>"), false,
       damaged + "a line that is no short-selling row among the short-selling rows", true},
      {"short-selling rows run into one line",
       replacedIn("298,790,820\r\n   2068", "298,790,820   2068"), false,
       damaged + "short-selling rows run together in one line", true},
      {"a quotation row broken over two lines", changed("0.872     0.873", "\r\n", false), false,
       damaged + "a line that is no quotation among the quotations", true},
      // Inside the page's font element the parser keeps a table within the report's text: no
      // line is lost, and the day is whole.
      {"a table opened inside a sales-record line", changed("P200-271.983", "<table><tr><td>"),
       true, "left out of D240311.DAT", false, 1, 830},
      {"a stock quoted again on a later page", changed(row2223, lineOf(row1429)), false,
       damaged + "stock 1429 is quoted a second time", true},
      {"a stock listed again for short selling after a page turn",
       changed(short2001, lineOf("   1966  BETA")), false,
       damaged + "stock 1966 is listed a second time", true},
      {"a deal broken over two lines", replacedIn("122,000-0.954", "122,0\r\n00-0.954"), false,
       damaged + "a sales-record line broken", true},
      {"a deal broken at its dash", replacedIn("196,000-268.190", "196,000-\r\n268.190"), false,
       damaged + "a sales-record line broken", true},
      {"a stock's first line broken before its records", changed("&lt; 196,000-268.190", "\r\n"),
       false, damaged + "a sales-record line broken", true},
      {"two stocks' sales records run into one line",
       replacedIn("9,000-19.544\r\n  945 ORIENT", "9,000-19.544  945 ORIENT"), false,
       damaged + "sales-record lines run together", true},
      {"the first short-selling row of a page broken over two lines",
       changed(short211, "\r\n", false), false,
       damaged + "a line that is no short-selling row among the short-selling rows", true},
      {"a stock's sales records again after another's", changed(sales340, sales852), false,
       damaged + "the sales records of stock 852 come a second time", true},
      {"a stock's sales records again right after its own", changed(sales852, sales852), false,
       damaged + "the sales records of stock 852 come a second time", true},
      {"no short-selling row", noShortRows, false, "STM900 Error:no short sell today, check ",
       true},
      {"the pre-formatted block of the sales records opened no more",
       changed(" 代號  股票名稱          成交紀錄 SALES RECORDS"_b5, "</pre>"), false,
       damaged + "a sales record before the first stock of the sales records", true},
      {"pre-formatted text closed among the growth board's quotations", page, false,
       damaged + "quotation rows run together in one line", true, 0, 0,
       inserted(growth, "  8173 OMEGA MED", "</pre>")},
      {"a tag left open in a growth-board row", page, false, tagLeftOpen, true, 0, 0,
       inserted(growth, "14.105    14.106", "<b ", false)},
      {"a growth-board quotation row broken over two lines", page, false,
       damaged + "a line that is no quotation among the quotations", true, 0, 0,
       inserted(growth, "14.105    14.106", "\r\n", false)},
      {"a quotation row cut short before its values",
       replacedIn("HKD     0.905     0.872     0.873     0.890     0.860     0.873         65,500"
                  "          57,181",
                  ""),
       true, "it holds fewer values than a quotation: 1429 BETA GAS", false, 2, 829},
      {"a short-selling row cut short before its values",
       replacedIn(
           "   2006  OMEGA          153,500        49,798,470        921,000        298,790,820",
           "   2006  OMEGA"),
       true, "its values do not read as a short-selling row: 2006  OMEGA", false, 2, 829},
  };
  expectBrokenDays(cases, testing_support::kPagedDay, "g240311.htm");
}

TEST(ReportRowsTest, QuotationRowsAreCutByTheirColumns) {
  const Date day = kDay1;
  const Date before = Date::fromYmd(2011, 4, 1);
  struct Case {
    const char* what;
    std::string line;
    std::string board;
    Date date;
    int code;
    std::string board2;
    double preClose, close, shares, turnover;
    std::string chi;
  } cases[] = {
      {"a row of today skips the currency",
       "   5 BETA BANK      " + "丙丁銀行"_b5 +
           "        HKD 1.20 1.23 1.24 1.26 1.19 1.25 1,234,567 1,543,210",
       "SEC", day, 5, "SEC", 1.20, 1.25, 1234567, 1543210, "丙丁銀行"_b5},
      {"a row before 04/04/2011 has no currency",
       "   5 BETA BANK      " + "丙丁銀行"_b5 +
           "        1.20 1.23 1.24 1.26 1.19 1.25 1,234,567 1,543,210",
       "SEC", before, 5, "SEC", 1.20, 1.25, 1234567, 1543210, "丙丁銀行"_b5},
      {"a price with a thousands comma keeps all its digits",
       "  99 BIG PRICE      " + std::string(16, ' ') + "HKD 1,234.5 1 1 1 1 1,300.25 10 20", "SEC",
       day, 99, "SEC", 1234.5, 1300.25, 10, 20, ""},
      {"a suspended warrant keeps the board passed in",
       "  77 XY@EC 2406A    " + std::string(16, ' ') + "HKD TRADING SUSPENDED", "SEC", day, 77,
       "SEC", 0, 0, 0, 0, ""},
      {"a growth-board warrant stays GEM",
       "8002 ZETA@GEM WT    " + std::string(16, ' ') + "HKD 1 1 1 1 1 1 1 1", "GEM", day, 8002,
       "GEM", 1, 1, 1, 1, ""},
      {"an @ in a Chinese character's trail byte makes no warrant",
       "  12 GAMMA CO       " + "一二三"_b5 + "          HKD 1 1 1 1 1 1 1 1", "SEC", day, 12,
       "SEC", 1, 1, 1, 1, "一二三"_b5},
      {"ideographic blanks leave the Chinese name",
       " 388 EXCH           " + "交　易　所"_b5 + "      HKD 1 1 1 1 1 1 1 1", "SEC", day, 388,
       "SEC", 1, 1, 1, 1, "交易所"_b5},
      {"a row without a code is not taken", "CODE NAME OF STOCK " + std::string(20, ' '), "SEC",
       day, 0, "", 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    StockRecord r = cutQuotationRow(c.line, c.board, c.date);
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.board, c.board2) << c.what;
    EXPECT_DOUBLE_EQ(r.preClose, c.preClose) << c.what;
    EXPECT_DOUBLE_EQ(r.close, c.close) << c.what;
    EXPECT_DOUBLE_EQ(r.shares, c.shares) << c.what;
    EXPECT_DOUBLE_EQ(r.turnover, c.turnover) << c.what;
    if (c.code > 0) {
      EXPECT_EQ(r.chiName, c.chi) << c.what;
    }
  }
  EXPECT_EQ(blankRowMarks("#  388 A#B"), "   388 A#B");
  EXPECT_EQ(blankRowMarks("   12345 #X"), "   12345 #X");
}

TEST(ReportRowsTest, DateLinesAndBig5SearchesReadByCharacters) {
  struct Case {
    std::string line;
    Date want;
  } cases[] = {
      {"日期 DATE: 04 MAR 2024   星期"_b5, kDay1},
      {"日期 DATE : 04 mar 2024"_b5, kDay1},
      {"DATE:04MAR2024", kDay1},
      {"DATE: 4 MAR 2024", Date()},
      {"DATE: 04 MARC 2024", Date()},
      {"DATE: 04 MAR", Date()},
      {"DATE: 31 FEB 2024", Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dateOfDateLine(c.line), c.want) << c.line;
  }
  // "一" is A4 40 and "久" A4 5B: their trail bytes are "@" and "[".
  EXPECT_FALSE(big5Contains("一二"_b5, "@"));
  EXPECT_FALSE(big5Contains("久"_b5, "["));
  EXPECT_TRUE(big5Contains("久["_b5, "["));
  EXPECT_EQ(big5Prefix("AB一"_b5, 3), "AB");
  EXPECT_EQ(big5RemoveAll("交　所"_b5, "\xA1\x40"), "交所"_b5);
}

// A number of a report reads as val() reads it once its commas are gone, exactly, whatever its
// form: plain digits, a point anywhere, a sign, text after it, more digits than a double holds.
TEST(ReportRowsTest, NumbersReadAsValReadsThemWithoutCommas) {
  const std::string texts[] = {"1,234",
                               "1,234.5",
                               "",
                               ",",
                               ".",
                               "0.001",
                               "12.",
                               ".5",
                               "1.2.3",
                               " 12",
                               "-5",
                               "12abc",
                               "65.500",
                               "0.1",
                               "0.3",
                               "41.00",
                               "1,000,000,000,000,000.5",
                               "999,999,999,999,999",
                               "123456789012.345",
                               "9,007,199,254,740,993",
                               "1,2,3",
                               "1.2,3",
                               ",.5",
                               "5.,",
                               "0.0000000000000001"};
  for (const std::string& text : texts) {
    std::string packed;
    std::copy_if(text.begin(), text.end(), std::back_inserter(packed),
                 [](char c) { return c != ','; });
    EXPECT_EQ(numberOf(text), xbase::val(packed)) << text;
  }
}

TEST(SalesRecordsTest, TokensAreJudgedAsDealsAndMarks) {
  struct Case {
    std::string token;
    SalesToken::Kind kind;
    std::string type;
    double shares, price;
    std::string mark;
  } cases[] = {
      {"2,000-41.00", SalesToken::Kind::kDeal, "0", 2000, 41, ""},
      {"X1,000-12.30", SalesToken::Kind::kDeal, "X", 1000, 12.3, ""},
      {"Y500-1", SalesToken::Kind::kDeal, "Y", 500, 1, ""},
      {"1,234", SalesToken::Kind::kDeal, "0", 0, 1234, ""},
      {">", SalesToken::Kind::kMark, "0", 0, 0, "am"},
      {"//>", SalesToken::Kind::kMark, "0", 0, 0, "am"},
      {"//", SalesToken::Kind::kMark, "0", 0, 0, "pm"},
      {"]<", SalesToken::Kind::kMark, "0", 0, 0, "af"},
      {"Y", SalesToken::Kind::kNothing, "Y", 0, 0, ""},
      {"<", SalesToken::Kind::kNothing, "0", 0, 0, ""},
      {"[1,000-1.27]", SalesToken::Kind::kNothing, "0", 0, 0, ""},
      {"", SalesToken::Kind::kNothing, "0", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SalesToken t = judgeToken(c.token);
    EXPECT_EQ(t.kind, c.kind) << c.token;
    EXPECT_EQ(t.type, c.type) << c.token;
    EXPECT_DOUBLE_EQ(t.shares, c.shares) << c.token;
    EXPECT_DOUBLE_EQ(t.price, c.price) << c.token;
    EXPECT_EQ(t.mark, c.mark) << c.token;
  }

  // The collector keeps each line's tokens under the stock of the last first line.
  std::vector<std::pair<int, std::string>> rows;
  SalesCollector collector(
      [&](int code, std::string_view t) { rows.emplace_back(code, std::string(t)); });
  auto line = [&](bool first, int code, std::vector<std::string_view> tokens) {
    collector.add(SalesLine{first, code, tokens});
  };
  line(false, 0, {"1-1"});  // no stock yet: dropped
  line(true, 5, {"<", "1-2", ">"});
  line(false, 0, {"//", "3-4"});
  line(true, 0, {"<", "5-6"});  // a stock whose code is no number: its lines are dropped
  line(false, 0, {"7-8"});
  line(true, 6, {"<", "9-1"});
  const std::vector<std::pair<int, std::string>> want = {
      {5, "<"}, {5, "1-2"}, {5, ">"}, {5, "//"}, {5, "3-4"}, {6, "<"}, {6, "9-1"}};
  EXPECT_EQ(rows, want);
}

}  // namespace
}  // namespace download
