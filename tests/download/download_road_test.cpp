// The whole road of an unattended download through the built program: pages served over HTTP
// on the loopback, the clock of the run set from outside, data files, backups and the error log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/stock_code_scrambler.h"
#include "download/data_files.h"
#include "download/download_root.h"
#include "download/loopback_server.h"
#include "download/paged_day.h"
#include "download/program_on_root.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace download {
namespace {

namespace fs = std::filesystem;
using xbase::Date;

using testing_support::readBytes;

std::string fixture(const std::string& name) {
  return testing_support::downloadFixture(name);
}

int runProgram(const std::string& root, const std::vector<std::string>& args, std::string* output,
               const std::string& clock = {}) {
  return testing_support::runProgramOnRoot(root, args, output, clock);
}

void prepareRoot(const testing_support::TempDir& root,
                 const testing_support::LoopbackServer& server, Date from, Date to) {
  testing_support::prepareDownloadRoot(root, server, from, to);
}

std::set<Date> datesOf(const std::string& table) {
  return testing_support::tableDates(table);
}

size_t logLinesWith(const std::string& log, const std::string& text) {
  return testing_support::countOf(log, text);
}

// The lines of the log that hold `day` (the start of a day's line at the end of a run) and then
// `reason`.
size_t dayLinesWith(const std::string& log, const std::string& day, const std::string& reason) {
  size_t n = 0;
  for (size_t at = log.find(day); at != std::string::npos; at = log.find(day, at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    n += line.find(reason) != std::string::npos ? 1 : 0;
  }
  return n;
}

TEST(DownloadRoadTest, SwitchDownloadsParsesAndBacksUpEveryDayItCan) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  std::string output;

  const std::string short_page = "<html><body><pre>too short</pre></body></html>";
  testing_support::LoopbackServer server({
      {"/d240304c.htm", fixture("d240304c.htm")},
      {"/g240304.htm", fixture("g240304.htm")},
      {"/d240305c.htm", fixture("d240305c.htm")},
      {"/g240305.htm", fixture("g240305.htm")},
      {"/d240306c.htm", fixture("d240306c.htm")},  // a holiday not in the calendar
      {"/g240306.htm", fixture("g240306.htm")},
      {"/g240307.htm", fixture("g240304.htm")},  // its main page is missing (404)
      {"/d240301c.htm", short_page},             // a short body
      {"/g240301.htm", fixture("g240304.htm")},
      {"/d240229c.htm", fixture("d240304c.htm")},  // pages of another day
      {"/g240229.htm", fixture("g240304.htm")},
  });
  // The index table holds the older trading days of the recent calendar.
  ASSERT_NO_FATAL_FAILURE(
      prepareRoot(root, server, Date::fromYmd(2024, 2, 9), Date::fromYmd(2024, 2, 28)));

  // Thursday 7 March 2024 in the evening: 29 February and 1, 4, 5, 6 and 7 March are missing.
  const int status = runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-07 20:00:00");
  EXPECT_EQ(status, 1) << output;

  const std::string dat = root.file("DLYDAT") + "/";
  for (const char* name : {"S240304.DAT", "D240304.DAT", "S240305.DAT", "D240305.DAT"}) {
    EXPECT_TRUE(fs::exists(dat + name)) << name << "\n" << output;
  }
  for (const char* name :
       {"S240229.DAT", "S240301.DAT", "S240306.DAT", "S240307.DAT", "S240304.TXT", "D240304.TXT"}) {
    EXPECT_FALSE(fs::exists(dat + name)) << name;
  }
  auto summary = readSummaryFile(dat + "S240304.DAT");
  ASSERT_TRUE(summary.ok()) << summary.status().message();
  EXPECT_EQ(summary->stocks.size(), 10u);
  auto deals = readDetailFile(dat + "D240305.DAT");
  ASSERT_TRUE(deals.ok()) << deals.status().message();
  EXPECT_EQ(deals->deals.size(), 1u);

  // The pages of the processed days went to the backup folder under our own names; the work
  // texts are gone; the work table is empty.
  for (const char* name : {"M20240304.htm", "G20240304.htm", "M20240305.htm", "G20240305.htm",
                           "M20240306.htm", "M20240229.htm"}) {
    EXPECT_TRUE(fs::exists(app + "syshtmbk/" + name)) << name;
  }
  const std::string raw = app + "RAWHTM/";
  EXPECT_FALSE(fs::exists(raw + "tmp866221.txt"));
  EXPECT_FALSE(fs::exists(raw + "tmp846651.txt"));
  EXPECT_FALSE(fs::exists(raw + "M20240304.htm"));
  EXPECT_FALSE(fs::exists(raw + "M20240301.htm"));  // the short page was never stored
  {
    auto stm900 = xbase::WorkArea::open(app + "STM900", xbase::ShareMode::kShared);
    ASSERT_TRUE(stm900.ok());
    EXPECT_EQ(*(*stm900)->recCount(), 0u);
  }

  const std::string log = readBytes(app + "AllError.log");
  EXPECT_NE(log.find("Cannot download " + server.base() + "d240307c.htm"), std::string::npos)
      << log;
  EXPECT_NE(log.find("d240301c.htm: the page holds only"), std::string::npos) << log;
  EXPECT_NE(log.find("is not of 29/02/2024"), std::string::npos) << log;
  EXPECT_EQ(log.find("240306"), std::string::npos) << log;  // a holiday is no failure
  EXPECT_NE(log.find("/STM303 did not finish its work."), std::string::npos) << log;
  // The page of today that is not there yet is asked for alone: its growth page is not.
  EXPECT_EQ(logLinesWith(log, "g240307"), 0u) << log;

  // Only the holiday is settled; every other day that did not come in is pending, and a second
  // run, the next evening, fetches the walk back to the latest imported day and every pending
  // day before it.
  const std::string record = readBytes(app + "DLNODATA.TXT");
  EXPECT_NE(record.find("20240306 holiday the exchange's holiday report"), std::string::npos)
      << record;
  EXPECT_NE(record.find("20240229 pending failed: STM900 Error:Report of 04/03/2024 is not of"),
            std::string::npos)
      << record;
  EXPECT_NE(record.find("20240301 pending failed: "), std::string::npos) << record;
  EXPECT_NE(record.find("20240307 pending not published: "), std::string::npos) << record;
  const std::set<Date> held = datesOf(app + "HSINDEX");
  ASSERT_EQ(held.count(Date::fromYmd(2024, 3, 5)), 1u) << output;
  server.clearRequests();
  runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-08 20:30:00");
  EXPECT_EQ(server.requests(),
            (std::vector<std::string>{"/d240229c.htm", "/g240229.htm", "/d240301c.htm",
                                      "/d240307c.htm", "/d240308c.htm"}))
      << output;
  EXPECT_NE(readBytes(app + "DLNODATA.TXT").find("20240308 pending not published: "),
            std::string::npos);
}

// A day with rows that cannot be written (a price of 1,000 or more, a stock of more than 9,999
// deals, a sales record too long for the work table) is written and imported without them, each
// told by one line of the log.
TEST(DownloadRoadTest, RowsThatDoNotFitAreLeftOutAndTheDayGoesIn) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  std::string page = fixture("d240304c.htm");
  const std::string quote = "300.00  299.80  300.00  302.00  298.00  300.00";
  ASSERT_NE(page.find(quote), std::string::npos);
  page.replace(page.find(quote), quote.size(), "1300.00 1299.80 1300.00 1302.00 1298.00 1300.00");
  // Stock 23 gets 10,001 deals, ten to a line, and stock 5 a sales record of 50 bytes.
  std::string sales = "\r\n   23 DELTA PPTY      <";
  for (int i = 0; i < 10001; ++i) {
    sales +=
        (i % 10 == 0 && i > 0 ? "\r\n                         " : " ") + std::string("100-10.00");
  }
  const size_t beta = page.find("    5 BETA BANK       <  1,000-1.23");
  ASSERT_NE(beta, std::string::npos);
  const size_t betaEnd = page.find("\r\n", beta);
  page.insert(betaEnd, " 1" + std::string(40, '0') + "-1.23" + sales);
  testing_support::LoopbackServer server(
      {{"/d240304c.htm", page}, {"/g240304.htm", fixture("g240304.htm")}});
  ASSERT_NO_FATAL_FAILURE(
      prepareRoot(root, server, Date::fromYmd(2024, 2, 1), Date::fromYmd(2024, 3, 1)));

  std::string output;
  const int status = runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-04 20:00:00");
  EXPECT_EQ(status, 0) << output;
  const std::string dat = root.file("DLYDAT") + "/";
  auto summary = readSummaryFile(dat + "S240304.DAT");
  ASSERT_TRUE(summary.ok()) << summary.status().message() << output;
  std::vector<int> codes;
  for (const StockRecord& r : summary->stocks) {
    codes.push_back(r.code);
  }
  EXPECT_EQ(codes, (std::vector<int>{1, 5, 12, 23, 12345, 13579, 23456, 8001, 8002}));
  EXPECT_TRUE(summary->market.has_value());
  EXPECT_EQ(summary->shortSells.size(), 2u);
  auto detail = readDetailFile(dat + "D240304.DAT");
  ASSERT_TRUE(detail.ok()) << detail.status().message();
  long of23 = 0;
  for (const DealRecord& d : detail->deals) {
    of23 += d.code == 23 ? 1 : 0;
  }
  EXPECT_EQ(of23, 9999);
  EXPECT_EQ(detail->deals.size(), 9999u + 14u);

  const std::string log = readBytes(app + "AllError.log");
  EXPECT_EQ(logLinesWith(log, "left out of"), 3u) << log;
  EXPECT_EQ(logLinesWith(log,
                         "STM900 Error:stock 388: the bid 1299.800 does not fit its field - "
                         "left out of S240304.DAT"),
            1u)
      << log;
  EXPECT_EQ(logLinesWith(log, "STM900 Error:stock 23: more than 9999 deals in the day"), 1u) << log;
  EXPECT_EQ(logLinesWith(log, "STM900 Error:stock 5: a sales record of more than 40 bytes"), 1u)
      << log;
  // The day went in.
  EXPECT_EQ(datesOf(app + "HSINDEX").count(Date::fromYmd(2024, 3, 4)), 1u) << log << output;
}

// Damaged pages fail their day with the reason in the log and are asked for again by the next
// run: a main page whose pre-formatted report closes early (the rows behind the cut would be
// lost), and a growth page with tags nested ever deeper after its report (once a crash).
TEST(DownloadRoadTest, DamagedPagesFailTheirDayAndAreFetchedAgain) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  std::string cut = fixture("d240304c.htm");
  const size_t row = cut.find("    23 DELTA PPTY");
  ASSERT_NE(row, std::string::npos);
  cut.insert(row, "</pre>");
  std::string deep = fixture("g240305.htm");
  std::string tags;
  for (int i = 0; i < 200000; ++i) {
    tags += "<div><b>";
  }
  deep.insert(deep.rfind("</body>"), tags);
  testing_support::LoopbackServer server({{"/d240304c.htm", cut},
                                          {"/g240304.htm", fixture("g240304.htm")},
                                          {"/d240305c.htm", fixture("d240305c.htm")},
                                          {"/g240305.htm", deep}});
  ASSERT_NO_FATAL_FAILURE(
      prepareRoot(root, server, Date::fromYmd(2024, 2, 1), Date::fromYmd(2024, 3, 1)));

  std::string output;
  const int status = runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-05 20:00:00");
  EXPECT_EQ(status, 1) << output;
  const std::string dat = root.file("DLYDAT") + "/";
  for (const char* name : {"S240304.DAT", "D240304.DAT", "S240305.DAT", "D240305.DAT"}) {
    EXPECT_FALSE(fs::exists(dat + name)) << name;
  }
  const std::string log = readBytes(app + "AllError.log");
  // Each reason once when it is found, the first of a day's once more in its day's line at the
  // end of the run.
  const std::string damaged =
      "STM900 Error:Damaged page, the quotations end in a line run together with other text";
  EXPECT_EQ(logLinesWith(log, damaged), 2u) << log;
  EXPECT_EQ(logLinesWith(log, "STM900 Error:The report is cut short, check "), 1u) << log;
  EXPECT_EQ(logLinesWith(log, "G20240305.htm\": "), 2u) << log;
  EXPECT_EQ(logLinesWith(log, "the page nests its tags more than 4096 deep"), 2u) << log;
  EXPECT_EQ(logLinesWith(log, "STM303 04/03/2024 failed: " + damaged), 1u) << log;
  const std::string record = readBytes(app + "DLNODATA.TXT");
  EXPECT_NE(record.find("20240304 pending failed: "), std::string::npos) << record;
  EXPECT_NE(record.find("20240305 pending failed: "), std::string::npos) << record;

  server.clearRequests();
  runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-05 20:30:00");
  EXPECT_EQ(server.requests(), (std::vector<std::string>{"/d240304c.htm", "/g240304.htm",
                                                         "/d240305c.htm", "/g240305.htm"}))
      << output;
}

// The rows of a table that a walk sees.
size_t rowsOf(const std::string& table) {
  auto area = xbase::WorkArea::open(table, xbase::ShareMode::kShared);
  EXPECT_TRUE(area.ok()) << table;
  size_t n = 0;
  for (auto s = area.ok() ? (*area)->goTop() : area.status(); s.ok() && !(*area)->eof();
       s = (*area)->skip()) {
    ++n;
  }
  return n;
}

// What a download of 4 March 2024 left in the daily tables of a root.
struct DayInTables {
  bool indexed = false;   // the day's HSINDEX row
  size_t stocks = 0;      // DLYSUMY rows
  size_t deals = 0;       // DLYDETL rows
  size_t shortSells = 0;  // SHORTSL rows
};

// Serves `mainPage` and `growthPage` as the pages of 4 March 2024 to /STM303 on a root of its
// own, run that evening; the exit status, the tables, the error log and the program's output.
int downloadFourthOfMarch(const std::string& mainPage, const std::string& growthPage,
                          DayInTables& tables, std::string& log, std::string& output) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  testing_support::LoopbackServer server(
      {{"/d240304c.htm", mainPage}, {"/g240304.htm", growthPage}});
  prepareRoot(root, server, Date::fromYmd(2024, 2, 1), Date::fromYmd(2024, 3, 1));
  const int status = runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-04 20:00:00");
  tables.indexed = datesOf(app + "HSINDEX").count(Date::fromYmd(2024, 3, 4)) == 1;
  tables.stocks = rowsOf(app + "DLYSUMY");
  tables.deals = rowsOf(app + "DLYDETL");
  tables.shortSells = rowsOf(app + "SHORTSL");
  log = readBytes(app + "AllError.log");
  return status;
}

// Pages whose markup broke the report's layout: the day is refused as damaged, told in the log,
// and nothing of it reaches the tables; a stock's sales records given twice is damage too, so
// that no detail file is written that its import would refuse and no deal is stored twice. A row
// whose code reads as no number is left out, told by one line naming it, and the day goes in
// whole less that row.
TEST(DownloadRoadTest, DamagedPagesAreRefusedAndUnreadableRowsLeftOutAndTold) {
  const std::string page = fixture("d240304c.htm");
  const std::string growth = fixture("g240304.htm");
  auto inserted = [](std::string text, const std::string& at, const std::string& what,
                     bool after = false) {
    const size_t p = text.find(at);
    EXPECT_NE(p, std::string::npos) << at;
    text.insert(after ? p + at.size() : p, what);
    return text;
  };
  DayInTables intact;
  std::string log;
  std::string output;
  ASSERT_EQ(downloadFourthOfMarch(page, growth, intact, log, output), 0) << log << output;
  ASSERT_TRUE(intact.indexed) << log;
  ASSERT_EQ(intact.stocks, 10u);
  ASSERT_EQ(intact.deals, 14u);
  ASSERT_EQ(intact.shortSells, 2u);

  // The report in two pre-formatted blocks, the second one's opening tag lost.
  const size_t salesHeading = page.rfind("\r\n", page.find("SALES RECORDS")) + 2;
  std::string noSalesPre = page;
  noSalesPre.insert(salesHeading, "</pre>");
  const size_t sales1 = page.find("    1 ALPHA HOLDINGS  <");
  const std::string alphaSales = page.substr(sales1, page.find("    5 BETA BANK       <") - sales1);
  // The growth page with room above its least count of lines, so that lines lost to damage
  // leave it long enough.
  std::string longerGrowth = growth;
  for (int i = 0; i < 100; ++i) {
    longerGrowth = inserted(longerGrowth, "</pre>", "\r\n");
  }
  const std::string damaged = "STM900 Error:Damaged page, ";
  // A tag left open takes lines of the report with it: the page is refused as it is converted.
  const std::string tagLeftOpen = "damaged page, a tag left open in its report takes the lines";
  struct Case {
    const char* what;
    std::string main;
    std::string growth;
    std::string logged;
  } cases[] = {
      {"a tag left open in a quotation row", inserted(page, "10.10   10.12", "<b ", true), growth,
       tagLeftOpen},
      {"pre-formatted text closed among the quotation rows",
       inserted(page, "    23 DELTA PPTY", "</pre>"), growth,
       damaged + "the quotations end in a line run together with other text"},
      {"a table opened inside a sales-record line",
       inserted(page, "X1,000-41.05", "<table><tr><td>"), growth,
       damaged + "the sales records end in a line run together with other text"},
      {"the pre-formatted block of the sales records opened no more", noSalesPre, growth,
       "STM900 Error:The report is cut short, check "},
      {"a tag left open in a growth-board row", page,
       inserted(longerGrowth, "0.50    0.49", "<b ", true), tagLeftOpen},
      {"a stock's sales records again after another's",
       inserted(page, "[1,000-1.27]\r\n", alphaSales, true), growth,
       damaged + "the sales records of stock 1 come a second time"},
      {"a stock's sales records again right after its own", inserted(page, alphaSales, alphaSales),
       growth, damaged + "the sales records of stock 1 come a second time"},
  };
  for (const Case& c : cases) {
    DayInTables day;
    EXPECT_EQ(downloadFourthOfMarch(c.main, c.growth, day, log, output), 1) << c.what << "\n"
                                                                            << log << output;
    EXPECT_FALSE(day.indexed) << c.what;
    EXPECT_EQ(day.stocks + day.deals + day.shortSells, 0u) << c.what;
    // Told once when it is found, and once more as the reason of the day's line.
    EXPECT_EQ(logLinesWith(log, c.logged), 2u) << c.what << "\n" << log;
    EXPECT_EQ(dayLinesWith(log, "STM303 04/03/2024 failed: ", c.logged), 1u) << c.what << "\n"
                                                                             << log;
  }

  std::string badCodes = page;
  for (const auto& [from, to] :
       {std::pair{"   23 DELTA", "  X13 DELTA"}, std::pair{"   388 EXCH", " ABCDE EXCH"},
        std::pair{" 12345 XY#EC", " $2088 XY#EC"}, std::pair{" 13579 AB@EC", "     0 AB@EC"},
        std::pair{"   388  EXCH", "  X388  EXCH"}}) {
    badCodes.replace(badCodes.find(from), std::string(from).size(), to);
  }
  DayInTables day;
  EXPECT_EQ(downloadFourthOfMarch(badCodes, growth, day, log, output), 0) << log << output;
  EXPECT_TRUE(day.indexed);
  EXPECT_EQ(day.stocks, intact.stocks - 4);
  EXPECT_EQ(day.deals, intact.deals);
  EXPECT_EQ(day.shortSells, intact.shortSells - 1);
  for (const char* row :
       {"X13 DELTA PPTY", "ABCDE EXCH", "$2088 XY#EC", "0 AB@EC2412B", "X388  EXCH"}) {
    EXPECT_EQ(logLinesWith(log, std::string("its code is no stock code: ") + row), 1u)
        << row << "\n"
        << log;
  }
}

// The rows of the day of the paged report fixtures in a daily table, each described by the
// values it holds at the precision of its fields; "code" of DLYSUMY and DLYDETL read back from
// its scrambled form.
std::vector<std::string> pagedDayRows(const std::string& table) {
  std::vector<std::string> rows;
  const std::string kind = fs::path(table).filename().string();
  testing_support::forEachRow(table, [&](xbase::WorkArea& area) {
    auto value = [&area](const char* field) { return *area.field(field); };
    if (value("TxDate").date() != testing_support::kPagedDay) {
      return;
    }
    auto number = [&value](const char* field) { return value(field).number(); };
    char text[300];
    const int code = kind == "HSINDEX" ? 0
                     : kind == "SHORTSL"
                         ? static_cast<int>(number("StCode"))
                         : static_cast<int>(common::STDECODE(value("StCode2").text()));
    if (kind == "DLYSUMY") {
      std::snprintf(text, sizeof text, "%5d %s %.3f %.3f %.3f %.3f %.3f %.3f %.0f %.0f", code,
                    value("IsSuspend").text().c_str(), number("PreClo"), number("BidClo"),
                    number("AskClo"), number("DlyHigh"), number("DlyLow"), number("DlyClo"),
                    number("ShaTrade"), number("TurnOver"));
    } else if (kind == "DLYDETL") {
      const std::string type = value("TxType").text();
      std::snprintf(text, sizeof text, "%5d %4.0f %.0f %.3f %.0f %s %s", code, number("Seq2"),
                    number("ShaTrade"), number("StPrice"), number("TurnOver"),
                    value("AmPm").text().c_str(), type == " " ? "0" : type.c_str());
    } else if (kind == "SHORTSL") {
      std::snprintf(text, sizeof text, "%5d %.0f %.0f %.0f %.0f %.2f %.3f %.3f %.3f %.3f", code,
                    number("ShortSha"), number("ShortTurn"), number("ShaTrade"), number("TurnOver"),
                    number("Percent"), number("DlyHigh"), number("DlyLow"), number("DlyClo"),
                    number("PreClo"));
    } else {
      std::snprintf(text, sizeof text, "%.2f %.2f %.0f %.0f %.0f %.0f %.2f", number("DlyHsi"),
                    number("PreHsi"), number("TurnOver"), number("ShaTrade"), number("NoOfDeal"),
                    number("ShortTurn"), number("Percent"));
    }
    rows.push_back(text);
  });
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The same rows as the day of the paged report fixtures holds them.
std::map<std::string, std::vector<std::string>> pagedDayWanted() {
  const testing_support::PagedDay day = testing_support::pagedDay();
  std::map<std::string, std::vector<std::string>> rows;
  std::map<int, const StockRecord*> quoted;
  char text[300];
  for (const StockRecord& s : day.stocks) {
    quoted[s.code] = &s;
    std::snprintf(text, sizeof text, "%5d %s %.3f %.3f %.3f %.3f %.3f %.3f %.0f %.0f", s.code,
                  s.suspended ? "Y" : " ", s.preClose, s.bid, s.ask, s.high, s.low, s.close,
                  s.shares, s.turnover);
    rows["DLYSUMY"].push_back(text);
  }
  for (const DealRecord& d : day.deals) {
    std::snprintf(text, sizeof text, "%5d %4d %.0f %.3f %.0f %s %s", d.code, d.sequence, d.shares,
                  d.price, d.turnover, d.mark.c_str(), d.type.c_str());
    rows["DLYDETL"].push_back(text);
  }
  double shortTurnover = 0;
  for (const ShortSellRecord& s : day.shortSells) {
    const StockRecord& q = *quoted.at(s.code);
    std::snprintf(text, sizeof text, "%5d %.0f %.0f %.0f %.0f %.2f %.3f %.3f %.3f %.3f", s.code,
                  s.shortShares, s.shortTurnover, s.shares, s.turnover, s.percent, q.high, q.low,
                  q.close, q.preClose);
    rows["SHORTSL"].push_back(text);
    shortTurnover += s.shortTurnover;
  }
  const MarketRecord& m = day.market;
  std::snprintf(text, sizeof text, "%.2f %.2f %.0f %.0f %.0f %.0f %.2f", m.index, m.previousIndex,
                m.turnover, m.shares, m.deals, shortTurnover, shortTurnover / m.turnover * 100);
  rows["HSINDEX"].push_back(text);
  for (auto& [table, list] : rows) {
    std::sort(list.begin(), list.end());
  }
  return rows;
}

// Pages laid out as the exchange prints its report (every page repeating its headings among the
// rows, page-break markup before rows and after headings, sales records and short selling turning
// pages) come in whole through the unattended download: every row of the daily tables is what
// the pages hold. A damaged copy of them is refused first and leaves nothing of the day; the next
// run brings the day in.
TEST(DownloadRoadTest, PagesShapedLikeTheExchangesReportComeInWhole) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  const std::string page = fixture("d240311c.htm");
  std::string damaged = page;
  damaged.insert(damaged.find("  1473 SUMMIT SHIP"), "<b ");
  testing_support::LoopbackServer server(
      {{"/d240311c.htm", damaged}, {"/g240311.htm", fixture("g240311.htm")}});
  ASSERT_NO_FATAL_FAILURE(
      prepareRoot(root, server, Date::fromYmd(2024, 2, 1), Date::fromYmd(2024, 3, 8)));
  const char* const tables[] = {"DLYSUMY", "DLYDETL", "SHORTSL", "HSINDEX"};

  std::string output;
  EXPECT_EQ(runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-11 20:00:00"), 1)
      << output;
  for (const char* table : tables) {
    EXPECT_TRUE(pagedDayRows(app + table).empty()) << table;
  }
  EXPECT_NE(output.find("11/03/2024 failed: "), std::string::npos) << output;
  EXPECT_NE(readBytes(app + "DLNODATA.TXT").find("20240311 pending failed: "), std::string::npos);

  server.setPage("/d240311c.htm", page);
  std::filesystem::remove(app + "AllError.log");
  EXPECT_EQ(runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-11 20:30:00"), 0)
      << output;
  const auto wanted = pagedDayWanted();
  for (const char* table : tables) {
    testing_support::expectSameRows(pagedDayRows(app + table), wanted.at(table), table);
  }
  EXPECT_NE(output.find("11/03/2024 imported: 680 stocks, " +
                        std::to_string(wanted.at("DLYDETL").size()) + " deals"),
            std::string::npos)
      << output;
  // Nothing is told of the day but the deal written without its price, which its file cannot
  // hold.
  const std::string log = readBytes(app + "AllError.log");
  EXPECT_EQ(logLinesWith(log, "left out of"), 1u) << log;
  EXPECT_EQ(logLinesWith(log, "the price 20000.000 does not fit its field"), 1u) << log;
  EXPECT_EQ(logLinesWith(log, "Damaged"), 0u) << log;
  EXPECT_TRUE(readBytes(app + "DLNODATA.TXT").empty());
}

}  // namespace
}  // namespace download
