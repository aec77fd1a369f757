/*
 * Runs the Closing Price Compare scan. Stm618Run holds the run's parameters as Values registered
 * by name in a private scope. runScan opens the masters and PRN618, INITVAR sets the defaults, and
 * the STM618F form asks for the parameters. The work step then empties PRN618, writes the
 * qualifying stock-days in PROCESS, optionally collapses them in SUMDBF and commits.
 * chooseComparison must run before any day is tested, because INCLUDEOK and OPERANDOK read the
 * m_compare, m_desc and m_ieo it sets.
 */
#include "scans/listings/stm618.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "common/table_writes.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/listings/listing_screens.h"
#include "scans/listings/stm618f.h"

namespace scans::listings {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

class Stm618Run {
 public:
  bool run() {
    // The first argument is false, so the run is always attended and the form is always shown.
    return runScan(false, xRet,
                   {.open = [](ScanTables& t) { return OPENDBF(t); },
                    .defaults = [this](ScanTables& t) { INITVAR(t); },
                    .form = [] { STM618FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          if (!ZAPPRN(t["PRN618"])) {
                            return false;
                          }
                          // The sum runs only when xNeedSum is "Y", and always before the commit.
                          // The committed table therefore holds either day rows or per-stock rows,
                          // and any failing step skips the commit.
                          return PROCESS(t) && (xNeedSum.text() != "Y" || SUMDBF(t["PRN618"])) &&
                                 common::commitTable(t["PRN618"]);
                        },
                    .viewer = [] { STM619EXE(); }});
  }

  Value xRet{false};
  // 0 takes every stock; any other number limits the run to that one code.
  Value xStCode{0};
  // The type test compares bytes exactly, so a blank type here matches only stocks whose type is
  // blank, unlike STM615.
  Value xTypeCode{"SEC"};
  Value xFmDate{Date()};
  Value xToDate{Date()};
  // Operand codes are two characters, and the trailing blank of "> " is part of the code.
  Value xOperand{"> "};
  Value xIEO{"E"};
  Value xNeedSum{"N"};

 private:
  // STMAST, DLYSUMY and HSINDEX, which PROCESS and INITVAR read, come only from openMasters;
  // PRN618 is opened exclusively and without an index.
  static bool OPENDBF(ScanTables& t) { return openMasters(t) && t.open("PRN618", true); }

  void INITVAR(ScanTables& t) {
    // Both dates start at the latest trading day, so by default the run covers that single day.
    xToDate = latestTradingDay(t["HSINDEX"]);
    xFmDate = xToDate;
    xOperand = "> ";
    xIEO = "E";
    xNeedSum = "N";
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    const int fCode = stmast.fieldIndex("StCode");
    const int fType = stmast.fieldIndex("TypeCode");
    // The stored name is chosen once per run by the current language: the English name or the
    // Chinese one.
    const int fName = stmast.fieldIndex(common::english() ? "StEngName" : "StChiName");
    const int dCode2 = dlysumy.fieldIndex("StCode2");
    const int dDate = dlysumy.fieldIndex("TxDate");
    const double stCode = xStCode.number();
    const std::string typeCode = xTypeCode.text();
    const Date from = xFmDate.date();
    const Date to = xToDate.date();
    const DayFields f{dlysumy.fieldIndex("IsSuspend"), dlysumy.fieldIndex("ShaTrade"),
                      dlysumy.fieldIndex("DlyClo"), dlysumy.fieldIndex("BidClo"),
                      dlysumy.fieldIndex("AskClo")};
    chooseComparison();
    ScanProgress progress(true, "STM618");
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      const double code = numberAt(stmast, fCode);
      // Example: with xStCode 0 and type "SEC", every stock whose TypeCode bytes are exactly "SEC"
      // goes on to the date test.
      if ((stCode != 0 && code != stCode) || typeCode != stmast.fieldBytes(fType)) {
        continue;
      }
      // The stock counts only with a row on the To date itself.
      if (to.isEmpty() || !seekExact(dlysumy, stockDayKey(code, to))) {
        continue;
      }
      // DLYSUMY identifies a stock by its STENCODE form in StCode2, so the inner walk compares
      // against that text rather than the number.
      const std::string code2 = common::STENCODE(code);
      const std::string name(stmast.fieldBytes(fName));
      xbase::Status d;
      // d starts as a default Status, and the loop needs it to be ok so the row found by the seek
      // is tested first. From that row, rows are taken while StCode2 still matches, and the first
      // day outside From..To ends the stock, so only in-range days that follow in index order are
      // met.
      for (; d.ok() && !dlysumy.eof() && dlysumy.fieldBytes(dCode2) == code2; d = dlysumy.skip()) {
        const Value dayValue = dlysumy.fieldAt(dDate);
        const Date day = dayValue.isDate() ? dayValue.date() : Date();
        if (day < from || to < day) {
          break;
        }
        // INCLUDEOK is tested first. OPERANDOK sets xDesc as a side effect, and that is the value
        // ADDDBF writes into the row.
        if (INCLUDEOK(dlysumy, f) && OPERANDOK(dlysumy, f) &&
            !ADDDBF(t["PRN618"], dlysumy, code, day, name)) {
          return false;
        }
      }
      // A failed skip within one stock ends the whole run with false.
      if (!common::walked(dlysumy, d)) {
        return false;
      }
    }
    return common::walked(stmast, s);
  }

  // The fields of DLYSUMY that the day tests read, found once per walk.
  struct DayFields {
    int suspend, shares, close, bid, ask;
  };

  static bool suspended(const xbase::WorkArea& dlysumy, const DayFields& f) {
    // A day counts as suspended only when the field's bytes equal "Y".
    return dlysumy.fieldBytes(f.suspend) == "Y";
  }

  bool INCLUDEOK(const xbase::WorkArea& dlysumy, const DayFields& f) const {
    if (suspended(dlysumy, f)) {
      return false;
    }
    // Traded means a non-zero share count. Example: ShaTrade 0 passes only with "I" or "O"; an
    // m_ieo other than I, E or O passes no day at all.
    const bool traded = numberAt(dlysumy, f.shares) != 0;
    return m_ieo == "I" || (m_ieo == "E" && traded) || (m_ieo == "O" && !traded);
  }

  // The comparison of the closing bid or ask with the close. A quote of 0 is no quote: it is
  // never above or below the close.
  bool OPERANDOK(const xbase::WorkArea& dlysumy, const DayFields& f) {
    // Suspended days and an unknown operand (kNone) never pass.
    if (suspended(dlysumy, f) || m_compare == Compare::kNone) {
      return false;
    }
    const double close = numberAt(dlysumy, f.close);
    // The two bid comparisons read BidClo and the two ask comparisons read AskClo.
    const bool onBid = m_compare == Compare::kBidAbove || m_compare == Compare::kBidAtOrAbove;
    const double quote = numberAt(dlysumy, onBid ? f.bid : f.ask);
    bool passes = false;
    switch (m_compare) {
      case Compare::kBidAbove:
        passes = quote > close;
        break;
      case Compare::kBidAtOrAbove:
        passes = quote >= close;
        break;
      case Compare::kAskBelow:
        passes = quote < close;
        break;
      case Compare::kAskAtOrBelow:
        passes = quote <= close;
        break;
      case Compare::kNone:
        break;
    }
    // Example: an ask of 0 against a close of 1.5 satisfies "< " by value but fails here, because
    // a zero quote counts as none.
    passes = passes && quote > 0;
    if (passes) {
      // xDesc is only ever set to m_desc, which stays the same for the whole run.
      xDesc = m_desc;
    }
    return passes;
  }

  // The comparison of xOperand and its description in the current language; any other code
  // matches no day.
  void chooseComparison() {
    const std::string op = xOperand.text();
    struct Choice {
      const char* code;
      Compare compare;
      const char* english;
      std::string chinese;
    };
    const Choice choices[] = {
        {"> ", Compare::kBidAbove, "CloseBid > ClosePrice", "收市買價 > 收市價"_b5},
        {">=", Compare::kBidAtOrAbove, "CloseBid >= ClosePrice", "收市買價 >= 收市價"_b5},
        {"< ", Compare::kAskBelow, "CloseAsk < ClosePrice", "收市賣價 < 收市價"_b5},
        {"<=", Compare::kAskAtOrBelow, "CloseAsk <= ClosePrice", "收市賣價 <= 收市價"_b5}};
    // Reset on every run, so a code that matches no choice leaves kNone and no day qualifies;
    // m_desc then keeps whatever it held before.
    m_compare = Compare::kNone;
    for (const Choice& c : choices) {
      // The comparison is over the full two characters: ">" alone, without its blank, matches no
      // choice.
      if (op == c.code) {
        m_compare = c.compare;
        m_desc = common::engChi(c.english, c.chinese);
      }
    }
    // The include code is copied once here, for INCLUDEOK to read on every day.
    m_ieo = xIEO.text();
  }

  // False (told) when the row was refused.
  bool ADDDBF(xbase::WorkArea& prn, xbase::WorkArea& dlysumy, double code, Date day,
              const std::string& name) {
    // StCode is the number from STMAST, not the encoded DLYSUMY code. TotalDay is 0 on day rows;
    // only SUMDBF's rows carry a count.
    return common::appendRow(prn, {{"StCode", code},
                                   {"TxDate", day},
                                   {"StName", Value(name)},
                                   {"DlyClo", numberOf(dlysumy, "DlyClo")},
                                   {"BidClo", numberOf(dlysumy, "BidClo")},
                                   {"AskClo", numberOf(dlysumy, "AskClo")},
                                   {"ShaTrade", numberOf(dlysumy, "ShaTrade")},
                                   {"TotalDay", 0},
                                   {"Descript2", xDesc}});
  }

  // The day rows collapsed into one row per stock, most days first (equal counts in the order
  // the stocks were met); the day rows are marked deleted.
  bool SUMDBF(xbase::WorkArea& prn) {
    struct Entry {
      double code;
      std::string name;
      int count;
      std::string desc;
    };
    std::vector<Entry> entries;
    // In one pass, each day row is counted under its code and marked deleted. The name and
    // description of a stock come from its first row met.
    xbase::Status s = prn.goTop();
    for (; s.ok() && !prn.eof(); s = prn.skip()) {
      const double code = numberOf(prn, "StCode");
      // The linear search keeps stocks in first-met order, which the stable sort then preserves
      // for ties.
      auto it = std::find_if(entries.begin(), entries.end(),
                             [code](const Entry& e) { return e.code == code; });
      if (it != entries.end()) {
        ++it->count;
      } else {
        entries.push_back({code, std::string(prn.fieldBytes(prn.fieldIndex("StName"))), 1,
                           std::string(prn.fieldBytes(prn.fieldIndex("Descript2")))});
      }
      // A refused delete ends the sum with false, and run() then skips the commit.
      if (!common::written(prn, prn.deleteRecord())) {
        return false;
      }
    }
    if (!common::walked(prn, s)) {
      return false;
    }
    // Example: codes met as 5 (2 days), 12 (3 days) and 7 (2 days) come out as 12, 5, 7.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.count > b.count; });
    // Each summary description is the From-To range, a blank and the stock's first description,
    // cut to the Descript2 width read from the schema.
    const std::string range = xFmDate.date().toText() + "-" + xToDate.date().toText() + " ";
    const int fDesc = prn.fieldIndex("Descript2");
    const size_t width = static_cast<size_t>(prn.schema().field(fDesc).width);
    for (const Entry& e : entries) {
      // The summary rows are appended after the marked day rows. PRN618 has no index, so they keep
      // their sorted order.
      if (!common::appendRow(prn, {{"StCode", e.code},
                                   {"StName", Value(e.name)},
                                   {"DlyClo", 0},
                                   {"BidClo", 0},
                                   {"AskClo", 0},
                                   {"ShaTrade", 0},
                                   {"TotalDay", e.count},
                                   {"Descript2", Value((range + e.desc).substr(0, width))}})) {
        return false;
      }
    }
    return true;
  }

  enum class Compare { kNone, kBidAbove, kBidAtOrAbove, kAskBelow, kAskAtOrBelow };
  // kNone is what an unknown operand leaves; OPERANDOK then refuses every day.
  Compare m_compare = Compare::kNone;
  Value m_desc;
  std::string m_ieo;
  Value xDesc{" "};
  // The scope registers the run's variables by name, so lookups such as PrivateScope::find reach
  // these members while the run object lives.
  kit::PrivateScope scope_{
      {"xRet", &xRet},       {"xStCode", &xStCode},   {"xTypeCode", &xTypeCode},
      {"xFmDate", &xFmDate}, {"xToDate", &xToDate},   {"xOperand", &xOperand},
      {"xIEO", &xIEO},       {"xNeedSum", &xNeedSum}, {"xDesc", &xDesc}};
};

}  // namespace

bool XSTM618() {
  // A fresh run object per call: every Value, the comparison state and the scope start anew.
  Stm618Run run;
  return run.run();
}

}  // namespace scans::listings
