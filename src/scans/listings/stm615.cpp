#include "scans/listings/stm615.h"

#include <string>

#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/param_form.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"
#include "scans/listings/listing_screens.h"
#include "scans/listings/stm615f.h"

namespace scans::listings {
namespace {

using xbase::Date;
using xbase::Value;

constexpr int kTries = 9;
constexpr int kDaysBack = 90;

class Stm615Run : public ScanVariables {
 public:
  explicit Stm615Run(bool lAuto) : ScanVariables(lAuto, BatchSetting::kRead) {}

  bool run() {
    return runScan(
        automatic(), xRet,
        {.open = [this](ScanTables& t) { return OPENDBF(t); },
         .defaults = [this](ScanTables& t) { xLastTradeDate = latestTradingDay(t["HSINDEX"]); },
         .form = [] { STM615FEXE("a"); },
         .work =
             [this](ScanTables& t) {
               if (!ZAPPRN(t["PRN614"])) {
                 return false;
               }
               return PROCESS(t);
             },
         .viewer = [] { STM614EXE(); }});
  }

  Value xNewDate{Date::today().addDays(-kDaysBack)};
  Value xHasOld{"Y"};
  Value xLastTradeDate{Date()};

 private:
  // OPENDBF and OPENINDEX: the stock master in record order, the former names newest first per
  // stock, the result table exclusively.
  bool OPENDBF(ScanTables& t) {
    return t.open("STMAST", false, {}, kTries) && t.open("B4NAME", false, {"B4NAME1"}, kTries) &&
           t.open("PRN614", true, {"PRN6141"}, kTries) && t.open("HSINDEX", false, {"HSINDEX1"}, 2);
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& prn = t["PRN614"];
    const int fType = stmast.fieldIndex("TypeCode");
    const int fStart = stmast.fieldIndex("NameStart");
    const std::string typeCode = xTypeCode.text();
    const Date newDate = xNewDate.isDate() ? xNewDate.date() : Date();
    const bool withOld = xHasOld.text() == "Y";
    ScanProgress progress(progressShown(), "STM615......");
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      // An exact comparison over the three characters; blanks take every type.
      if (!xbase::rTrim(typeCode).empty() && typeCode != stmast.fieldBytes(fType)) {
        continue;
      }
      const Value start = stmast.fieldAt(fStart);
      if (!start.isDate() || start.date().isEmpty() || start.date() < newDate) {
        continue;
      }
      bool hasOld = false;
      const std::string xB4Name = GETB4NAME(t["B4NAME"], stmast, hasOld);
      if ((withOld || !hasOld) && !ADDPRN(prn, stmast, xB4Name)) {
        return false;
      }
    }
    return common::walked(stmast, s) && common::commitTable(prn);
  }

  // The stock's latest former name in the run's language, or the other language's when that is
  // blank; a single blank when it has none. `hasOld` tells whether a former-name row exists,
  // whatever its names hold.
  std::string GETB4NAME(xbase::WorkArea& b4name, xbase::WorkArea& stmast, bool& hasOld) {
    const std::string key = xbase::str(numberOf(stmast, "StCode"), 5, 0);
    hasOld = seekExact(b4name, key);
    if (!hasOld) {
      return " ";
    }
    const bool english = common::english();
    std::string name(b4name.fieldBytes(b4name.fieldIndex(english ? "StEngName" : "StChiName")));
    if (xbase::rTrim(name).empty()) {
      name = b4name.fieldBytes(b4name.fieldIndex(english ? "StChiName" : "StEngName"));
    }
    return name;
  }

  // False (told) when the row was refused.
  bool ADDPRN(xbase::WorkArea& prn, xbase::WorkArea& stmast, const std::string& b4Name) {
    auto field = [&](const char* name) { return stmast.fieldAt(stmast.fieldIndex(name)); };
    return common::appendRow(prn, {{"StCode", field("StCode")},
                                   {"StChiName", field("StChiName")},
                                   {"StEngName", field("StEngName")},
                                   {"NameStart", field("NameStart")},
                                   {"StEngName2", Value(b4Name)}});
  }

  kit::PrivateScope scope_{
      {"xNewDate", &xNewDate}, {"xHasOld", &xHasOld}, {"xLastTradeDate", &xLastTradeDate}};
};

}  // namespace

bool XSTM615(bool lAuto) {
  Stm615Run run(lAuto);
  return run.run();
}

}  // namespace scans::listings
