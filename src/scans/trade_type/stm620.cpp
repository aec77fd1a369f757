/*
 * Runs the Trade Type scan as one Stm620Run object. runScan opens the tables, sets the defaults,
 * shows STM620F when attended, then checks the answers, empties both result tables and walks the
 * stock masters. For each stock passing the code and stock type filters, it walks that stock's
 * deals from the To day back through the period. Each deal passing the price, size, trade type and
 * AmPm tests adds a PRN620 row and, the first time for its stock, a PRN621 row. Both tables are
 * committed only after the whole walk.
 */
#include "scans/trade_type/stm620.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"
#include "scans/trade_type/stm620f.h"
#include "scans/trade_type/trade_screens.h"

namespace scans::trade_type {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

// Number of tries passed to every table open.
constexpr int kTries = 9;

class Stm620Run : public ScanVariables {
 public:
  explicit Stm620Run(bool lAuto) : ScanVariables(lAuto) {}

  bool run() {
    return runScan(automatic(), xRet,
                   {.open = [this](ScanTables& t) { return OPENDBF(t); },
                    .defaults = [this](ScanTables& t) { INITVAR(t); },
                    .form = [] { STM620FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          // The answers are checked before the zaps, so refused parameters leave
                          // the last results in place; a failed zap stops the run before any walk.
                          if (!CHKANS() || !ZAPPRN(t["PRN620"]) || !ZAPPRN(t["PRN621"])) {
                            return false;
                          }
                          return PROCESS(t);
                        },
                    .viewer = [] { STM620REXE(); }});
  }

  Value xStCode{0};
  Value xFmDate{Date()};
  Value xToDate{Date()};
  Value xTypeCode{"SPE"};
  Value xShareVal{1000000};
  Value xStockType{"SEC"};

 private:
  // OPENDBF and OPENINDEX: the masters, the deals and the summaries shared, the results
  // exclusively, each with its orders.
  bool OPENDBF(ScanTables& t) {
    return t.open("STMAST", false, {"STMAST1", "STMAST2", "STMAST3"}, kTries) &&
           t.open("HSINDEX", false, {"HSINDEX1"}, kTries) &&
           t.open("DLYDETL", false, {"DLYDETL1"}, kTries) &&
           t.open("DLYSUMY", false, {"DLYSUMY1"}, kTries) &&
           t.open("PRN620", true, {"PRN6201"}, kTries) &&
           t.open("PRN621", true, {"PRN6211"}, kTries);
  }

  void INITVAR(ScanTables& t) {
    // The default period is one day: the latest trading day found in HSINDEX, used as both ends.
    xToDate = latestTradingDay(t["HSINDEX"]);
    xFmDate = xToDate;
    xStockType = "SEC";
    xStCode = 0;
    xPriceFm = 0;
    xPriceTo = 999;
    xShareVal = 1000000;
    xTypeCode = "SPE";
  }

  bool CHKANS() {
    // A trade type of ALL with no stock code is refused, so the run never takes every deal of
    // every stock; a code of 0 means all stocks in PROCESS.
    if (xTypeCode.text() == "ALL" && xStCode.number() == 0) {
      kit::DBMSGERR(common::engChi("Need stock code !", "需要股票號碼 !    "_b5));
      return false;
    }
    return true;
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& deals = t["DLYDETL"];
    // Field positions are looked up once, so the loops below read by index.
    const int fCode = stmast.fieldIndex("StCode");
    const int fType = stmast.fieldIndex("TypeCode");
    const int dCode2 = deals.fieldIndex("StCode2");
    const int dDate = deals.fieldIndex("TxDate");
    const int dPrice = deals.fieldIndex("StPrice");
    const int dShares = deals.fieldIndex("ShaTrade");
    const int dType = deals.fieldIndex("TxType");
    const int dAmPm = deals.fieldIndex("AmPm");
    const Date fmDate = xFmDate.date();
    const Date toDate = xToDate.date();
    const double stCode = xStCode.number();
    const std::string stockType = xStockType.text();
    ScanProgress progress(true, "STM620......");
    xbase::Status s = stmast.goTop();
    // s holds the status of goTop and then of each skip; the loop ends on eof or the first
    // failure, and walked reports that failure after the loop.
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      const double code = numberAt(stmast, fCode);
      // A code of 0 takes every stock; otherwise only the matching one is kept, e.g. xStCode 5
      // skips every stock but 5.
      if (stCode != 0 && code != stCode) {
        continue;
      }
      // An exact comparison over the three characters: "SE" is no type of any stock.
      if (!xbase::rTrim(stockType).empty() && stockType != stmast.fieldBytes(fType)) {
        continue;
      }
      // Progress shows the code trimmed, e.g. "STM620 5".
      kit::DBMSGUPD("STM620 " + xbase::allTrim(xbase::str(code, 5, 0)));
      if (toDate.isEmpty()) {
        continue;  // no deal lies on or before an empty day
      }
      // DLYDETL holds the stock in encoded form in StCode2, so the inner loop compares against
      // code2 to stay within one stock.
      const std::string code2 = common::STENCODE(code);
      // The newest deal on or before the To day: the seek is soft, so a stock without a deal on
      // that day starts at its newest earlier one.
      xbase::Status d = deals.seek(stockDayKey(code, toDate), /*soft=*/true);
      for (; d.ok() && !deals.eof() && deals.fieldBytes(dCode2) == code2; d = deals.skip()) {
        Value dayValue = deals.fieldAt(dDate);
        const Date day = dayValue.isDate() ? dayValue.date() : Date();
        // The first deal outside the period ends this stock's walk rather than being skipped,
        // because from the seek point the deals run older.
        if (day < fmDate || toDate < day) {
          break;
        }
        const double price = numberAt(deals, dPrice);
        // The price bounds are inclusive, the shares must reach xShareVal, and AmPm "--" is
        // dropped. With the defaults 0 to 999 and 1000000, a deal of 500000 shares at 12.5 is
        // skipped on size alone.
        if (price < xPriceFm.number() || price > xPriceTo.number() ||
            numberAt(deals, dShares) < xShareVal.number() ||
            !TYPECODEMATCH(xTypeCode, deals.fieldBytes(dType)) || deals.fieldBytes(dAmPm) == "--") {
          continue;
        }
        // A refused row ends the whole run at once, before the commits.
        if (!ADDPRN620(t, code, day) || !ADDPRN621(t)) {
          return false;
        }
      }
      // walked turns a failed seek or skip of the deal walk into false; reaching another stock or
      // eof is not a failure.
      if (!common::walked(deals, d)) {
        return false;
      }
    }
    // The commits come only after a full walk with no failure, PRN620 first.
    return common::walked(stmast, s) && common::commitTable(t["PRN620"]) &&
           common::commitTable(t["PRN621"]);
  }

  // The closing price of a stock's day: only a row with exactly that key counts.
  double GETCLOSEPRICE(xbase::WorkArea& dlysumy, double code, Date day) {
    // A day with no summary row gives a close of 0, which the report's @Z picture prints as blank.
    return seekExact(dlysumy, stockDayKey(code, day)) ? numberOf(dlysumy, "DlyClo") : 0;
  }

  // The deal's row; false (told) when it was refused.
  bool ADDPRN620(ScanTables& t, double code, Date day) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& deals = t["DLYDETL"];
    // Text fields are copied as their raw bytes, padding included.
    auto text = [](xbase::WorkArea& a, const char* name) {
      return Value(std::string(a.fieldBytes(a.fieldIndex(name))));
    };
    // The close is looked up in DLYSUMY for every deal, so several deals of one day repeat the
    // same seek.
    const double close = GETCLOSEPRICE(t["DLYSUMY"], code, day);
    return common::appendRow(t["PRN620"], {{"StCode", code},
                                           {"StEngName", text(stmast, "StEngName")},
                                           {"StChiName", text(stmast, "StChiName")},
                                           {"TxDate", day},
                                           {"Seq2", numberOf(deals, "Seq2")},
                                           {"ShaTrade", numberOf(deals, "ShaTrade")},
                                           {"StPrice", numberOf(deals, "StPrice")},
                                           {"DlyClo", close},
                                           {"TurnOver", numberOf(deals, "TurnOver")},
                                           {"AmPm", text(deals, "AmPm")},
                                           {"TxType", text(deals, "TxType")}});
  }

  // The deal's stock, once; false (told) when its row was refused or the look-up failed.
  bool ADDPRN621(ScanTables& t) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& prn = t["PRN621"];
    const double code = numberOf(stmast, "StCode");
    // The seek key is the code right-aligned in five characters, e.g. 5 becomes four blanks then
    // 5, which matches PRN6211's str(StCode,5,0).
    if (!common::walked(prn, prn.seek(xbase::str(code, 5, 0)))) {
      return false;
    }
    // A stock already present keeps its first row, so PRN621 holds one row per stock however many
    // deals it has.
    if (prn.found()) {
      return true;
    }
    auto text = [&](const char* name) {
      return Value(std::string(stmast.fieldBytes(stmast.fieldIndex(name))));
    };
    return common::appendRow(
        prn,
        {{"StCode", code}, {"StEngName", text("StEngName")}, {"StChiName", text("StChiName")}});
  }

  // Pairs six names with their members; the price bounds xPriceFm and xPriceTo are not among them.
  kit::PrivateScope scope_{{"xStCode", &xStCode},     {"xFmDate", &xFmDate},
                           {"xToDate", &xToDate},     {"xTypeCode", &xTypeCode},
                           {"xShareVal", &xShareVal}, {"xStockType", &xStockType}};
};

}  // namespace

bool TYPECODEMATCH(Value& xTypeCode, std::string_view txType) {
  // A non-text value is treated as the empty code.
  std::string code = xbase::allTrim(xTypeCode.isText() ? xTypeCode.text() : std::string());
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The normalised code is written back, so later calls and the caller see it; e.g. " spe" becomes
  // "SPE".
  xTypeCode = code;
  if (code == "ALL") {
    return true;
  }
  if (code == "SPE") {
    // SPE takes any letter but a blank: "U" passes and " " fails.
    return !xbase::rTrim(txType).empty();
  }
  // Any other code needs the same bytes: "U" matches "U", but "UX" matches no one-letter type.
  return txType == code;
}

bool XSTM620(bool lAuto) {
  // The run object is local, so each call starts from fresh run values.
  Stm620Run run(lAuto);
  return run.run();
}

}  // namespace scans::trade_type
