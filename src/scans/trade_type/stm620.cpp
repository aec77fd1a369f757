#include "scans/trade_type/stm620.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/language.h"
#include "common/stock_code_scrambler.h"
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
                          if (!CHKANS() || !ZAPPRN(t["PRN620"]) || !ZAPPRN(t["PRN621"])) {
                            return false;
                          }
                          PROCESS(t);
                          return true;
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
    if (xTypeCode.text() == "ALL" && xStCode.number() == 0) {
      kit::DBMSGERR(common::engChi("Need stock code !", "需要股票號碼 !    "_b5));
      return false;
    }
    return true;
  }

  void PROCESS(ScanTables& t) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& deals = t["DLYDETL"];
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
    for (xbase::Status s = stmast.goTop(); s.ok() && !stmast.eof(); s = stmast.skip()) {
      const double code = numberAt(stmast, fCode);
      if (stCode != 0 && code != stCode) {
        continue;
      }
      // An exact comparison over the three characters: "SE" is no type of any stock.
      if (!xbase::rTrim(stockType).empty() && stockType != stmast.fieldBytes(fType)) {
        continue;
      }
      kit::DBMSGUPD("STM620 " + xbase::allTrim(xbase::str(code, 5, 0)));
      if (toDate.isEmpty()) {
        continue;  // no deal lies on or before an empty day
      }
      const std::string code2 = common::STENCODE(code);
      // The newest deal on or before the To day: the seek is soft, so a stock without a deal on
      // that day starts at its newest earlier one.
      if (!deals.seek(stockDayKey(code, toDate), /*soft=*/true).ok()) {
        continue;
      }
      for (; !deals.eof() && deals.fieldBytes(dCode2) == code2; (void)deals.skip()) {
        Value dayValue = deals.fieldAt(dDate);
        const Date day = dayValue.isDate() ? dayValue.date() : Date();
        if (day < fmDate || toDate < day) {
          break;
        }
        const double price = numberAt(deals, dPrice);
        if (price < xPriceFm.number() || price > xPriceTo.number() ||
            numberAt(deals, dShares) < xShareVal.number() ||
            !TYPECODEMATCH(xTypeCode, deals.fieldBytes(dType)) || deals.fieldBytes(dAmPm) == "--") {
          continue;
        }
        ADDPRN620(t, code, day);
        ADDPRN621(t);
      }
    }
    (void)t["PRN620"].commit();
    (void)t["PRN621"].commit();
  }

  // The closing price of a stock's day: only a row with exactly that key counts.
  double GETCLOSEPRICE(xbase::WorkArea& dlysumy, double code, Date day) {
    return seekExact(dlysumy, stockDayKey(code, day)) ? numberOf(dlysumy, "DlyClo") : 0;
  }

  void ADDPRN620(ScanTables& t, double code, Date day) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& deals = t["DLYDETL"];
    xbase::WorkArea& prn = t["PRN620"];
    if (!prn.append().ok()) {
      return;
    }
    (void)prn.replace("StCode", code);
    for (const char* name : {"StEngName", "StChiName"}) {
      (void)prn.replace(name, Value(std::string(stmast.fieldBytes(stmast.fieldIndex(name)))));
    }
    (void)prn.replace("TxDate", day);
    for (const char* name : {"Seq2", "ShaTrade", "StPrice"}) {
      (void)prn.replace(name, numberOf(deals, name));
    }
    (void)prn.replace("DlyClo", GETCLOSEPRICE(t["DLYSUMY"], code, day));
    (void)prn.replace("TurnOver", numberOf(deals, "TurnOver"));
    for (const char* name : {"AmPm", "TxType"}) {
      (void)prn.replace(name, Value(std::string(deals.fieldBytes(deals.fieldIndex(name)))));
    }
  }

  void ADDPRN621(ScanTables& t) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& prn = t["PRN621"];
    const double code = numberOf(stmast, "StCode");
    if (seekExact(prn, xbase::str(code, 5, 0)) || !prn.append().ok()) {
      return;
    }
    (void)prn.replace("StCode", code);
    for (const char* name : {"StEngName", "StChiName"}) {
      (void)prn.replace(name, Value(std::string(stmast.fieldBytes(stmast.fieldIndex(name)))));
    }
  }

  kit::PrivateScope scope_{{"xStCode", &xStCode},     {"xFmDate", &xFmDate},
                           {"xToDate", &xToDate},     {"xTypeCode", &xTypeCode},
                           {"xShareVal", &xShareVal}, {"xStockType", &xStockType}};
};

}  // namespace

bool TYPECODEMATCH(Value& xTypeCode, std::string_view txType) {
  std::string code = xbase::allTrim(xTypeCode.isText() ? xTypeCode.text() : std::string());
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  xTypeCode = code;
  if (code == "ALL") {
    return true;
  }
  if (code == "SPE") {
    return !xbase::rTrim(txType).empty();
  }
  return txType == code;
}

bool XSTM620(bool lAuto) {
  Stm620Run run(lAuto);
  return run.run();
}

}  // namespace scans::trade_type
