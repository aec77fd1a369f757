// The Trade Type report over rows of PRN620 written here, previewed: its page line by line, the
// bold cells, an empty table and the refused file output.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/app_state.h"
#include "platform/kit/report.h"
#include "platform/text/big5.h"
#include "scans/trade_type/trade_type_fixture.h"

namespace scans::trade_type {
namespace {

using namespace kit::literals;
using Lines = std::vector<std::string>;

class TradeTypeReportTest : public TradeTypeFixture {
 protected:
  void SetUp() override {
    TradeTypeFixture::SetUp();
    seedTexts();
  }
  // The one page previewed.
  kit::ReportPage preview() {
    // Answering the print menu with the preview device makes the run add a preview rather than
    // print.
    ui_->answerPrintMenus({kit::PrintDevice::kPreview});
    // Counting the previews first lets a second call in the same test check only the page its own
    // run added.
    size_t before = ui_->previews.size();
    EXPECT_TRUE(STM620REXE());
    EXPECT_EQ(ui_->previews.size(), before + 1);
    // Any other preview count, or a preview of more than one page, fails the test and yields an
    // empty page, so the comparisons that follow fail too.
    if (ui_->previews.size() != before + 1 || ui_->previews.back().pages.size() != 1) {
      ADD_FAILURE() << "no single page";
      return {};
    }
    return ui_->previews.back().pages.at(0);
  }
  static Lines texts(const kit::ReportPage& page) {
    Lines lines = page.texts();
    // Only trailing blank lines are dropped, so the expected lists need not match the page's
    // padding. Blank lines inside the page are kept.
    while (!lines.empty() && lines.back().empty()) {
      lines.pop_back();
    }
    return lines;
  }
  // A line of texts placed at their columns.
  static std::string at(std::initializer_list<std::pair<size_t, std::string>> cells) {
    std::string line;
    for (const auto& [col, text] : cells) {
      // The line is padded with blanks up to the column before the text is appended. A column left
      // of the current end does not cut the line; the text just follows. For example,
      // {{2,"ab"},{1,"c"}} gives "  abc".
      line.resize(std::max(line.size(), col), ' ');
      line += text;
    }
    return line;
  }
  void row(double code, const std::string& eng, const std::string& chi, xbase::Date date,
           double seq, double shares, double price, double close, double turnover,
           const std::string& amPm, const std::string& type) {
    // Writes a PRN620 row directly, with no scan, so the layout is checked on chosen values. The
    // turnover is stored as given and is not computed.
    append("PRN620", {{"StCode", code},
                      {"StEngName", eng},
                      {"StChiName", chi},
                      {"TxDate", date},
                      {"Seq2", seq},
                      {"ShaTrade", shares},
                      {"StPrice", price},
                      {"DlyClo", close},
                      {"TurnOver", turnover},
                      {"AmPm", amPm},
                      {"TxType", type}});
  }
  Lines pageHeader() const {
    // The header is the title at column 2 and the date at column 61, then the page number at
    // column 61, then a blank line.
    return {at({{2, "Trade Type Report"}, {61, "Date : " + today}}), at({{61, "Page :    1"}}), ""};
  }
  const std::string today = xbase::Date::today().toText();
};

// Rows come out grouped by stock (11, then 12), within a stock by day (05/01 before 04/01) and
// within a day by seq (1 before 3). Each day ends in a subtotal and each stock in a total. The
// code and day in a total come from the last row printed, so stock 11's total shows 20240104.
TEST_F(TradeTypeReportTest, GroupsByStockAndDayWithTheLastRowsValuesInTheFooters) {
  const xbase::Date d2 = day("04/01/2024");
  const xbase::Date d3 = day("05/01/2024");
  const std::string chi = "甲乙"_b5;
  // Written out of order: the report reads them in the table's order.
  row(12, "BETA", "丙"_b5, d2, 1, 5000000, 9.99, 9.98, 49950000, "bf", "U");
  row(11, "ALPHA HOLDINGS", chi, d2, 1, 1500000, 1.5, 0, 2250000, "af", "P");
  row(11, "ALPHA HOLDINGS", chi, d3, 3, 2000000, 2.5, 2.1, 5000000, "pm", " ");
  row(11, "ALPHA HOLDINGS", chi, d3, 1, 1000000, 2, 2.1, 2000000, "am", "U");
  const std::string headings =
      " Code  Date       Seq       Share  $Price  $Close    $Turnover AP Type";
  const std::string rule = " " + std::string(76, '-');
  const std::string dashes = at({{18, "  -------------"}, {44, "   ---------------"}});
  const std::string doubles = at({{18, std::string(15, '=')}, {46, std::string(16, '=')}});
  auto body = [](const char* code, const char* day, const char* seq, const char* shares,
                 const char* price, const char* close, const char* turnover, const char* amPm,
                 const char* type) {
    return at({{0, code},
               {6, day},
               {17, seq},
               {22, shares},
               {34, price},
               {42, close},
               {51, turnover},
               {63, amPm},
               {67, type}});
  };
  auto totals = [](const char* shares, const char* turnover, const char* code, const char* day) {
    return at({{18, shares}, {46, "$"}, {47, turnover}, {64, code}, {69, day}});
  };
  Lines expected = pageHeader();
  // The stock 11 total is 3,000,000 + 1,500,000 = 4,500,000 shares and 7,000,000 + 2,250,000 =
  // 9,250,000 turnover. The name cells add up to 53: "ALPHA HOLDINGS " is 15, the Big5 name is 4
  // and the blanks are 34; "BETA " is 5, the name is 2 and the blanks are 46.
  const Lines rest = {
      // The name cell is 53 wide: the trimmed English name, a blank, the Chinese name as stored.
      at({{0, "   11"}, {6, "ALPHA HOLDINGS " + chi + std::string(16 + 18, ' ')}}),
      "",
      headings,
      rule,
      body("   11", "05/01/2024", "   1", "  1,000,000", "  2.000", "  2.100", "  2,000,000", "AM",
           "U"),
      body("   11", "05/01/2024", "   3", "  2,000,000", "  2.500", "  2.100", "  5,000,000", "PM",
           " "),
      dashes,
      totals("      3,000,000", "      7,000,000", "   11", "20240105"),
      "",
      // A close of 0 prints blank.
      body("   11", "04/01/2024", "   1", "  1,500,000", "  1.500", "       ", "  2,250,000", "AF",
           "P"),
      dashes,
      totals("      1,500,000", "      2,250,000", "   11", "20240104"),
      "",
      totals("      4,500,000", "      9,250,000", "   11", "20240104"),
      doubles,
      at({{0, "   12"}, {6, "BETA " + "丙"_b5 + std::string(18 + 28, ' ')}}),
      "",
      headings,
      rule,
      body("   12", "04/01/2024", "   1", "  5,000,000", "  9.990", "  9.980", " 49,950,000", "BF",
           "U"),
      dashes,
      totals("      5,000,000", "     49,950,000", "   12", "20240104"),
      "",
      totals("      5,000,000", "     49,950,000", "   12", "20240104"),
      doubles,
      "",
      "  End Of Report",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  const kit::ReportPage page = preview();
  EXPECT_EQ(texts(page), expected);
  ASSERT_GE(page.lines.size(), 17u);
  // The stock header's code and name, and the footers' code and day, are bold; a body line is
  // not.
  EXPECT_TRUE(page.lines[3].isBold(0));
  EXPECT_TRUE(page.lines[3].isBold(6));
  EXPECT_FALSE(page.lines[5].isBold(0));
  EXPECT_FALSE(page.lines[7].isBold(0));
  EXPECT_FALSE(page.lines[7].isBold(64));
  EXPECT_TRUE(page.lines[10].isBold(64));
  EXPECT_TRUE(page.lines[10].isBold(69));
  // Column 18 holds the totals' share figure, and it is not bold.
  EXPECT_FALSE(page.lines[10].isBold(18));
  EXPECT_TRUE(page.lines[16].isBold(64));
  // Printed again, the totals start from 0.
  EXPECT_EQ(texts(preview()), expected);
}

// With no PRN620 rows, only the page header, a blank line and the end line remain.
TEST_F(TradeTypeReportTest, EmptyTablePrintsHeaderAndFooterOnly) {
  Lines expected = pageHeader();
  expected.insert(expected.end(), {"", "  End Of Report"});
  EXPECT_EQ(texts(preview()), expected);
}

TEST_F(TradeTypeReportTest, FileOutputIsRefusedOutsideDevelopMode) {
  // With develop mode off the file device is refused. The second menu answer, nullopt, then ends
  // the run.
  common::app().pIsDevelop = false;
  ui_->answerPrintMenus({kit::PrintDevice::kFile, std::nullopt});
  EXPECT_TRUE(STM620REXE());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Print to file disable, select again !"});
  // The refusal shows its box and offers the menu again, so two menus are seen, yet the run still
  // returns true.
  EXPECT_EQ(ui_->printMenus.size(), 2u);
  // No STM620R.TXT is written to the folder.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("STM620R.TXT")));
}

}  // namespace
}  // namespace scans::trade_type
