/*
 * Tests the report engine: first ReportLine's placement of text, then TradeReport runs over the
 * fixture's trades table. Each run scripts the print menu through a ScriptedUi or uses a
 * HeadlessUi, calls EXE, and checks what was captured: preview pages, the text file written to the
 * table folder, message boxes and the print setup kept per report id. EXE returns true in every
 * case here, even when nothing prints.
 */
#include "platform/kit/report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/kit/headless_ui.h"
#include "platform/kit/report_fixture.h"
#include "platform/kit/report_output.h"
#include "scripted_session.h"

namespace kit {
namespace {

using testing_support::ScriptedSession;

// Keeps only each page's line texts, so a run compares as plain strings with expectedTradePages().
std::vector<std::vector<std::string>> textsOf(const std::vector<ReportPage>& pages) {
  std::vector<std::vector<std::string>> out;
  for (const ReportPage& page : pages) {
    out.push_back(page.texts());
  }
  return out;
}

// Binary mode keeps the CR LF line ends and form feeds exactly as written; a file that was never
// written reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text file the engine writes for `pages`.
std::string fileOf(const std::vector<std::vector<std::string>>& pages) {
  std::string out;
  for (size_t p = 0; p < pages.size(); ++p) {
    // A form feed goes before every page but the first, and each line ends in CR LF: pages {"a"}
    // and {"b"} give "a\r\n\fb\r\n".
    if (p > 0) {
      out += '\f';
    }
    for (const std::string& line : pages[p]) {
      out += line + "\r\n";
    }
  }
  return out;
}

class ReportTest : public ReportFixture {
 protected:
  ScriptedSession<> session_;
  ScriptedUi& ui() { return *session_.ui(); }
};

// print never overwrites: text asked at a column already passed follows the earlier text, and a
// negative column counts as 0.
TEST(ReportLineTest, PrintsLeftToRightWithoutOverwriting) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> prints;
    std::string expected;
  };
  // FollowsAPassedColumn: "123.45" fills columns 0 to 5, so "%" asked at 5 lands at 6. In
  // DoubleByteTextKeptWhole the Chinese text from column 2 already runs past 3, so "x" follows it
  // instead of cutting a character.
  const Case cases[] = {
      {"PadsUpToTheColumn", {{3, "ab"}, {8, "c"}}, "   ab   c"},
      {"FollowsAPassedColumn", {{0, "123.45"}, {5, "%"}}, "123.45%"},
      {"FollowsAtTheEnd", {{0, "ab"}, {2, "cd"}}, "abcd"},
      {"NegativeColumnIsTheStart", {{-4, "ab"}}, "ab"},
      {"DoubleByteTextKeptWhole", {{2, "匯豐"_b5}, {3, "x"}}, "  " + "匯豐"_b5 + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLine line;
    for (const auto& [column, text] : c.prints) {
      line.print(column, text, false);
    }
    EXPECT_EQ(line.text, c.expected);
  }
}

// Bold covers just columns 2 to 4, the ones "abc" took; the padding at 5 and the plain "d" at 6
// are not bold.
TEST(ReportLineTest, BoldCellsAreKeptAsColumns) {
  ReportLine line;
  line.print(2, "abc", true);
  line.print(6, "d", false);
  EXPECT_FALSE(line.isBold(1));
  EXPECT_TRUE(line.isBold(2));
  EXPECT_TRUE(line.isBold(4));
  EXPECT_FALSE(line.isBold(5));
  EXPECT_FALSE(line.isBold(6));
}

// With no report running, the print is dropped and the page number stays 0.
TEST(ReportLineTest, PrintOutsideAReportDoesNothing) {
  DFPRINT(0, 0, "lost");
  EXPECT_EQ(DFPRNPAGE(), 0);
}

TEST_F(ReportTest, TwoGroupLevelsWithTotalsOnPagesOfNineLines) {
  addTrades();
  setUp("TRADES1", 9, PrintDevice::kPreview);
  ui().answerPrintMenus({PrintDevice::kPreview});
  TradeReport report("TRADES1");
  EXPECT_TRUE(report.EXE());
  ASSERT_EQ(ui().previews.size(), 1u);
  const PrintJob& job = ui().previews[0];
  EXPECT_EQ(job.title, "Trades");
  EXPECT_EQ(textsOf(job.pages), expectedTradePages());
  EXPECT_EQ(job.pages[2].number, 3);
  // The body ends inside the minimum width, so the job keeps kMinimumColumns and stays portrait.
  EXPECT_EQ(job.columns, kMinimumColumns);
  EXPECT_FALSE(job.landscape());
  // The stock codes of the stock headers and footers are bold, nothing else.
  EXPECT_TRUE(job.pages[0].lines[2].isBold(4));
  EXPECT_FALSE(job.pages[0].lines[2].isBold(6));
  EXPECT_TRUE(job.pages[1].lines[2].isBold(22));
  EXPECT_TRUE(job.pages[0].lines[4].bold.empty());
  // Everything the report opened is closed again.
  EXPECT_EQ(xbase::Workspace::active().find("TPRN"), nullptr);
}

// At 60 lines one page holds all 17: 2 page-header lines, stock 5 with 2 header, 3 body and 2
// footer lines, stock 700 with 2, 1 and 2, and 3 report-footer lines.
TEST_F(ReportTest, WithoutTheDayFootersTheStockGroupsStillBreak) {
  addTrades();
  setUp("TRADES2", 60);
  ui().answerPrintMenus({PrintDevice::kPreview});
  TradeReport report("TRADES2");
  report.dayFooters = false;
  EXPECT_TRUE(report.EXE());
  ASSERT_EQ(ui().previews.size(), 1u);
  std::vector<std::string> lines = ui().previews[0].pages.at(0).texts();
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[7], "    stock   3,500     5");
  EXPECT_EQ(lines[9], "  700 " + "騰訊"_b5 + "       |");
  EXPECT_EQ(lines[12], "    stock     300   700");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("day"), std::string::npos) << line;
  }
}

// KeyScope seeks "  700", the str(StCode,5,0) form of the index key; Break stops at the first 700
// row, leaving the three trades of stock 5; WholeAgain shows no scope outlives its run, and
// definitions shows DFCREATEGVR ran only on the first EXE.
TEST_F(ReportTest, WalkFollowsTheRunsScopeAndTheDefinitionIsBuiltOnce) {
  addTrades();
  setUp("TRADES3", 60);
  TradeReport report("TRADES3");
  auto code = [&report] { return report.field("StCode").number(); };
  struct Case {
    const char* name;
    int order;
    std::function<std::string()> key;
    std::function<bool()> filter;
    std::function<bool()> breakCond;
    std::string firstHeader;
    std::string total;
  };
  const std::string hsbc = "    5 " + "匯豐控股"_b5 + "   |";
  const std::string tencent = "  700 " + "騰訊"_b5 + "       |";
  const Case cases[] = {
      {"Whole", 0, {}, {}, {}, hsbc, "Total :     4"},
      {"KeyScope", 1, [] { return std::string("  700"); }, {}, {}, tencent, "Total :     1"},
      {"Filter", 0, {}, [&] { return code() == 700; }, {}, tencent, "Total :     1"},
      {"Break", 0, {}, {}, [&] { return code() == 700; }, hsbc, "Total :     3"},
      {"WholeAgain", 0, {}, {}, {}, hsbc, "Total :     4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh session per run, so previews holds only that run's job.
    ScriptedSession<> session;
    session.ui()->answerPrintMenus({PrintDevice::kPreview});
    EXPECT_TRUE(report.EXE(c.order, c.key, c.filter, c.breakCond));
    ASSERT_EQ(session.ui()->previews.size(), 1u);
    std::vector<std::string> lines = session.ui()->previews[0].pages.at(0).texts();
    EXPECT_EQ(lines.at(2), c.firstHeader);
    EXPECT_EQ(lines.at(lines.size() - 2), c.total);
  }
  EXPECT_EQ(report.definitions, 1);
}

// With no rows there are no groups or bodies: the page header prints the stock code as 0 and the
// report footer counts 0 trades.
TEST_F(ReportTest, EmptyTablePrintsThePageHeaderAndTheReportFooter) {
  setUp("EMPTY", 60);
  ui().answerPrintMenus({PrintDevice::kPreview});
  TradeReport report("EMPTY");
  EXPECT_TRUE(report.EXE());
  ASSERT_EQ(ui().previews.size(), 1u);
  EXPECT_EQ(textsOf(ui().previews[0].pages), (std::vector<std::vector<std::string>>{{
                                                 "Trades        0               Page :    1",
                                                 std::string(41, '-'),
                                                 "",
                                                 "Total :     0",
                                                 "End Of Report",
                                             }}));
}

// With refusesFile set and develop mode off, choosing the file gives a warning in the system
// language and the menu again, whose second answer previews; otherwise the first answer writes the
// id's .TXT file.
TEST_F(ReportTest, FileOutputOfScanReportsOnlyInDevelopMode) {
  struct Case {
    const char* name;
    bool refusesFile;
    bool develop;
    const char* language;
    std::string warning;  // empty: the file is written at once
  };
  const Case cases[] = {
      {"ScanReportRefusesInEnglish", true, false, "ENG", "Print to file disable, select again !"},
      {"ScanReportRefusesInChinese", true, false, "CHI", "改變列印接口失敗, 請再選擇 !"_b5},
      {"ScanReportInDevelopMode", true, true, "ENG", ""},
      {"ListingAcceptsTheFile", false, false, "ENG", ""},
  };
  addTrades();
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate id per case keeps each case's kept setup and written file apart from the others.
    std::string id = "FILEOUT" + std::to_string(++run);
    setUp(id, 9);
    common::app().pIsDevelop = c.develop;
    common::app().pSysLang = c.language;
    ScriptedSession<> session;
    ScriptedUi& ui = *session.ui();
    ui.answerPrintMenus({PrintDevice::kFile, PrintDevice::kPreview});
    TradeReport report(id, c.refusesFile);
    EXPECT_TRUE(report.EXE());
    std::string file = dir_.file(id + ".TXT");
    if (c.warning.empty()) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(ui.printMenus.size(), 1u);
      EXPECT_EQ(readFile(file), fileOf(expectedTradePages()));
      EXPECT_EQ(keptPrintSetup(id).device, PrintDevice::kFile);
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].kind, BoxKind::kWarning);
      EXPECT_EQ(ui.boxes[0].text, c.warning);
      // The menu came again and its second answer printed.
      EXPECT_EQ(ui.printMenus.size(), 2u);
      EXPECT_EQ(ui.previews.size(), 1u);
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
}

// With no person to ask, no menu is shown: the run prints straight to the device setUp kept, here
// the file.
TEST_F(ReportTest, HeadlessGoesStraightToTheConfiguredOutput) {
  addTrades();
  std::unique_ptr<Ui> previous = setUi(std::make_unique<HeadlessUi>());
  setUp("HEADLESS1", 9, PrintDevice::kFile);
  TradeReport listing("HEADLESS1");
  EXPECT_TRUE(listing.EXE());
  EXPECT_EQ(readFile(dir_.file("HEADLESS1.TXT")), fileOf(expectedTradePages()));

  // A scan report configured for the file outside develop mode: the warning, and nothing
  // printed, since nobody can choose again.
  std::vector<std::string> logged;
  // This sink records its messages, so the refusal shows up as one logged warning.
  setUi(
      std::make_unique<HeadlessUi>([&logged](const std::string& text) { logged.push_back(text); }));
  common::app().pIsDevelop = false;
  setUp("HEADLESS2", 9, PrintDevice::kFile);
  TradeReport scan("HEADLESS2", /*refusesFile=*/true);
  EXPECT_TRUE(scan.EXE());
  EXPECT_EQ(logged, std::vector<std::string>{"Print to file disable, select again !"});
  EXPECT_FALSE(std::filesystem::exists(dir_.file("HEADLESS2.TXT")));
  setUi(std::move(previous));
}

TEST_F(ReportTest, NothingIsPrintedWhenTheMenuIsCancelledOrTheTableIsMissing) {
  addTrades();
  TradeReport report("CANCEL");
  ui().answerPrintMenus({std::nullopt});
  EXPECT_TRUE(report.EXE());
  EXPECT_EQ(ui().printMenus.size(), 1u);
  EXPECT_TRUE(ui().previews.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("CANCEL.TXT")));

  // A table that cannot be opened: an error box, no menu, and still true.
  std::filesystem::remove(dir_.file("TPRN.DBF"));
  // Opening the table fails before the definition is built, so definitions stays 0 and an error
  // box shows instead of a second menu.
  TradeReport missing("MISSING");
  EXPECT_TRUE(missing.EXE());
  EXPECT_EQ(ui().printMenus.size(), 1u);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].kind, BoxKind::kError);
  EXPECT_EQ(missing.definitions, 0);
}

TEST_F(ReportTest, PrinterWithoutAPrinterDeviceIsAnError) {
  addTrades();
  // Without a page printer, choosing the printer gives an error box, and the kept setup keeps the
  // preview device that setUp gave it.
  std::unique_ptr<PagePrinter> previous = setPagePrinter(nullptr);
  setUp("NOPRINTER", 60, PrintDevice::kPreview);
  ui().answerPrintMenus({PrintDevice::kPrinter});
  TradeReport report("NOPRINTER");
  EXPECT_TRUE(report.EXE());
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].kind, BoxKind::kError);
  // A choice that printed nothing is not kept.
  EXPECT_EQ(keptPrintSetup("NOPRINTER").device, PrintDevice::kPreview);
  setPagePrinter(std::move(previous));
}

// TPRN is already open through DFUSE, in order 0 at record 2; after the report the same work area
// is open with that order and record, and DFCLOSE then releases the browser's use.
TEST_F(ReportTest, ReportRestoresTheOrderAndRecordOfAnOpenTable) {
  addTrades();
  OpenStack browser;
  ASSERT_TRUE(DFUSE("TPRN", 0, browser));
  xbase::WorkArea* a = xbase::Workspace::active().find("TPRN");
  ASSERT_TRUE(a->setOrder(0).ok());
  ASSERT_TRUE(a->goTo(2).ok());
  ui().answerPrintMenus({PrintDevice::kPreview});
  TradeReport report("RESTORE");
  EXPECT_TRUE(report.EXE());
  EXPECT_EQ(ui().previews.size(), 1u);
  ASSERT_EQ(xbase::Workspace::active().find("TPRN"), a);
  EXPECT_EQ(a->order(), 0);
  EXPECT_EQ(a->recno(), 2u);
  DFCLOSE(browser);
}

}  // namespace
}  // namespace kit
