/*
 * Prints PRN620 as the Trade Type Report. DFCREATEGVR sets up the data: the body prints one line
 * per row and adds its shares and turnover to four totals. An outer group on StCode prints a
 * header and the stock totals, and an inner group on TxDate prints the day totals. Each group's
 * clear resets only its own pair of totals, while the file's clear resets both. PAGEHEADER, the
 * group printers and REPORTFOOTER only print, at row and column offsets within their block.
 */
#include "platform/kit/generated_screen.h"
#include "platform/xbase/blanks.h"
#include "scans/common/result_report.h"
#include "scans/trade_type/trade_screens.h"
#include "texts/keyed_texts.h"

namespace scans::trade_type {
namespace {

using texts::GETMG;

// STM620R "Trade Type Report" over PRN620 in its order: a stock header before each stock's
// deals, a subtotal of shares and turnover after each of its days and a total after the stock.
// The footers print with the values of the group's last row.
class Stm620r : public ResultReport {
 public:
  Stm620r() : ResultReport("STM620R", "PRN620", 3, "Trade Type Report", 1) {}

 protected:
  void DFCREATEGVR(kit::DataDefinition& definition) override {
    // The file-level clear resets both pairs, and add runs once per row, so both levels sum the
    // same rows.
    kit::DFVRADDFLE(definition, {.alias = "PRN620",
                                 .body = [this] { BODY(); },
                                 .bodyLines = 1,
                                 .clear = [this] { clear(1), clear(2); },
                                 .add = [this] { add(); }});
    // The header takes four lines: code and name, a blank line, the headings, and a rule.
    kit::DFGRPCREATE(definition, {.key = [this] { return field("StCode"); },
                                  .header = [this] { PRN6201H(); },
                                  .headerLines = 4,
                                  .footer = [this] { PRN6201F(); },
                                  .footerLines = 2,
                                  .clear = [this] { clear(1); }});
    // The day footer reserves three lines: PRN6202F uses the rule and the totals, and the third
    // stays blank.
    kit::DFGRPCREATE(definition, {.key = [this] { return field("TxDate"); },
                                  .footer = [this] { PRN6202F(); },
                                  .footerLines = 3,
                                  .clear = [this] { clear(2); }});
  }

  void PAGEHEADER() override {
    kit::DFPRINT(0, 2, GETMG("Trade Type Report"));
    kit::DFPRINT(0, 61, GETMG("Date"));
    kit::DFPRINT(0, 66, ":");
    kit::DFPRINT(0, 68, xbase::Date::today(), "99/99/9999");
    kit::DFPRINT(1, 61, GETMG("Page"));
    kit::DFPRINT(1, 66, ":");
    kit::DFPRINT(1, 68, kit::DFPRNPAGE(), "9999");
  }

  void PRN6201H() {
    kit::DFPRINT(0, 0, field("StCode"), "99999", 1);
    const xbase::Value eng = field("StEngName");
    const xbase::Value chi = field("StChiName");
    // The English name is trimmed and followed by one blank and the Chinese name as stored; a
    // non-text name counts as empty, and the 53-wide picture cuts the line.
    const std::string name = xbase::allTrim(eng.isText() ? eng.text() : "") + " " +
                             (chi.isText() ? chi.text() : std::string());
    kit::DFPRINT(0, 6, name, std::string(53, 'x'), 1);
    const std::pair<int, const char*> headings[] = {
        {1, "Code"},    {7, "Date"},       {18, "Seq"}, {28, "Share"}, {35, "$Price"},
        {43, "$Close"}, {53, "$Turnover"}, {63, "AP"},  {66, "Type"}};
    for (const auto& [col, words] : headings) {
      kit::DFPRINT(2, col, words);
    }
    // The rule is printed in two pieces, covering columns 1 to 54 and 55 to 76.
    kit::DFPRINT(3, 1, std::string(54, '-'));
    kit::DFPRINT(3, 55, std::string(22, '-'));
  }

  void BODY() override {
    print(0, 0, "StCode", "99999");
    print(0, 6, "TxDate", "99/99/9999");
    print(0, 17, "Seq2", "9999");
    print(0, 22, "ShaTrade", "@Z 999,999,999");
    // @Z prints a zero as blank, so a deal with no close price shows nothing in its column.
    print(0, 34, "StPrice", "@Z 999.999");
    print(0, 42, "DlyClo", "@Z 999.999");
    print(0, 51, "TurnOver", "@Z 999,999,999");
    print(0, 63, "AmPm", "!!");
    print(0, 67, "TxType", "!");
  }

  // The group's code and day (eight digits, year first), bold, at the right of a totals line.
  void codeAndDay(int row) {
    kit::DFPRINT(row, 64, field("StCode"), "99999", 1);
    const xbase::Value day = field("TxDate");
    // A day that is not a date prints as empty text; a date prints as its eight dtos digits.
    kit::DFPRINT(row, 69, day.isDate() ? day.date().dtos() : std::string(), std::string(8, 'x'), 1);
  }

  void PRN6202F() {
    kit::DFPRINT(0, 18, "  -------------");
    kit::DFPRINT(0, 44, "   ---------------");
    // These are the sums added since the last day clear.
    kit::DFPRINT(1, 18, m_dayShares, "999,999,999,999");
    kit::DFPRINT(1, 46, "$");
    kit::DFPRINT(1, 47, m_dayTurnover, "999,999,999,999");
    codeAndDay(1);
  }

  void PRN6201F() {
    kit::DFPRINT(0, 18, m_stockShares, "999,999,999,999");
    kit::DFPRINT(0, 46, "$");
    kit::DFPRINT(0, 47, m_stockTurnover, "999,999,999,999");
    codeAndDay(0);
    kit::DFPRINT(1, 18, std::string(15, '='));
    kit::DFPRINT(1, 46, std::string(16, '='));
  }

  void REPORTFOOTER() override { kit::DFPRINT(1, 2, GETMG("End Of Report")); }

 private:
  // PRN620CLEAR: group 1 the stock totals, group 2 the day totals.
  void clear(int group) {
    if (group == 1) {
      // Group 1 is the StCode group and group 2 the TxDate group.
      m_stockShares = m_stockTurnover = 0;
    } else if (group == 2) {
      m_dayShares = m_dayTurnover = 0;
    }
  }
  // PRN620ADD: the row's shares and turnover to the day and stock totals.
  void add() {
    const xbase::Value shares = field("ShaTrade");
    const xbase::Value turnover = field("TurnOver");
    // A non-number counts as 0, so one empty field does not stop the totals.
    const double s = shares.isNumber() ? shares.number() : 0;
    const double t = turnover.isNumber() ? turnover.number() : 0;
    // Each row counts at both levels: two deals of 1,000 and 3,000 shares on one day show 4,000
    // for the day, and the stock total includes that 4,000.
    m_dayShares += s;
    m_stockShares += s;
    m_dayTurnover += t;
    m_stockTurnover += t;
  }

  double m_dayShares = 0;
  double m_dayTurnover = 0;
  double m_stockShares = 0;
  double m_stockTurnover = 0;
};

}  // namespace

bool STM620REXE() {
  return kit::screenObject<Stm620r>().EXE();
}

}  // namespace scans::trade_type
