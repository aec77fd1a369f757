#include "scans/movers/stm610.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"
#include "scans/common/keep_top.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"
#include "scans/movers/mover_screens.h"
#include "scans/movers/stm610f.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

// The stock whose daily rows mark the trade days.
constexpr double kReferenceStock = 5;
// Days tried before a date search gives up: the start date and the 90 before it.
constexpr int kDaysSought = 90;
constexpr int kMonday = 2;  // Date::dayOfWeek: 1 Sunday .. 7 Saturday

struct Suspect {
  double code = 0;
  std::string engName;
  std::string chiName;
  double preClo = 0;
  double dlyClo = 0;
  double shaTrade = 0;
  double pShaTrade = 0;
};

class Stm610Run : public ScanVariables {
 public:
  explicit Stm610Run(bool lAuto) : ScanVariables(lAuto, BatchSetting::kRead) {}

  bool run() {
    return runScan(
        automatic(), xRet,
        {.open = [this](ScanTables& t) { return OPENDBF(t); },
         .defaults = [this](ScanTables& t) { xEndDate = latestTradingDay(t["HSINDEX"]); },
         .form = [] { STM610FEXE("a"); },
         .work =
             [this](ScanTables& t) {
               if (!ZAPPRN(t["PRN610"])) {
                 return false;
               }
               return backDays(t);
             },
         .viewer = [] { STM612EXE(); }});
  }

  Value xAction{"I"};
  Value xBackDay{1};
  Value xTopTot{20};
  Value xEndDate{Date()};
  Value xPEndDate{Date()};

 private:
  bool OPENDBF(ScanTables& t) { return openMasters(t) && t.open("PRN610", true); }

  bool increase() const { return xAction.text() == "I"; }

  // The back days' rows, then in a run over several days the count of days per stock. False
  // (told) at the first step that failed.
  bool backDays(ScanTables& t) {
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    xbase::WorkArea& prn = t["PRN610"];
    common::ResultRows rows(prn);
    const int backDay = static_cast<int>(xBackDay.number());
    for (int xII = 1; xII <= backDay; ++xII) {
      if (!GETPRETXDATE(dlysumy)) {
        continue;
      }
      if (!GETPTXDATE(dlysumy)) {
        // The next back day starts before the trade day whose previous day was not found, so
        // that it does not meet the same day again.
        xEndDate = xEndDate.date().addDays(-1);
        continue;
      }
      if (xEndDatePrn.isEmpty()) {
        xEndDatePrn = xEndDate.date();
        xPEndDatePrn = xPEndDate.date();
      }
      std::vector<Ranked> ranked;
      if (!PROCESS(t, xII, ranked) || !ADDPRN(rows, ranked)) {
        return false;
      }
      xEndDate = xEndDate.date().addDays(-1);
    }
    if (backDay != 1) {
      ScanProgress progress(progressShown(), common::engChi("Counting top present", "請等等"_b5));
      std::vector<Ranked> counted;
      if (!COUNTPRESENT(prn, counted) || !ZAPPRN(prn) || !ADDPRN(rows, counted)) {
        return false;
      }
    }
    return rows.finish();
  }

  // Looks for a day on which the reference stock has a row, from `day` back over at most 91
  // dates; `day` ends on the day found (or 91 days before the start).
  bool tradeDay(xbase::WorkArea& dlysumy, Value& day, const std::string& english,
                const std::string& chinese) {
    for (int count = 0;; ++count) {
      if (seekExact(dlysumy, stockDayKey(kReferenceStock, day.date()))) {
        return true;
      }
      day = day.date().addDays(-1);
      if (count + 1 > kDaysSought) {
        kit::DBMSGERR(common::engChi(english, chinese));
        return false;
      }
    }
  }

  bool GETPRETXDATE(xbase::WorkArea& dlysumy) {
    if (!tradeDay(dlysumy, xEndDate, "Trade date not found, data may be wrong !",
                  "找不到交易日期, 資料可能有錯誤 !"_b5)) {
      return false;
    }
    const Date day = xEndDate.date();
    xPEndDate = day.addDays(day.dayOfWeek() == kMonday ? -3 : -1);
    return true;
  }

  bool GETPTXDATE(xbase::WorkArea& dlysumy) {
    return tradeDay(dlysumy, xPEndDate, "Previous trade date not found, data may be wrong !",
                    "找不到對上交易日期, 資料可能有錯誤 !"_b5);
  }

  struct Ranked {
    double key = 0;
    Suspect row;
  };

  bool PROCESS(ScanTables& t, int xII, std::vector<Ranked>& out) {
    char pass[16];
    std::snprintf(pass, sizeof pass, "%03d", xII);
    ScanProgress progress(progressShown(),
                          common::engChi("STM610 Process:", "STM610 工作中:"_b5) + pass);
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    const int fCode = stmast.fieldIndex("StCode");
    const int fEng = stmast.fieldIndex("StEngName");
    const int fChi = stmast.fieldIndex("StChiName");
    const int fType = stmast.fieldIndex("TypeCode");
    const int fDlyClo = dlysumy.fieldIndex("DlyClo");
    const int fPreClo = dlysumy.fieldIndex("PreClo");
    const int fShaTrade = dlysumy.fieldIndex("ShaTrade");
    const double topTot = xTopTot.number();
    KeepTopN<Suspect> top(topTot > 0 ? static_cast<size_t>(topTot) : 0);
    const std::string typeFilter = xTypeCode.text();
    const Date day = xEndDate.date();
    const Date previous = xPEndDate.date();
    const bool up = increase();
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      if (!typePasses(typeFilter, stmast.fieldBytes(fType))) {
        continue;
      }
      Suspect r;
      r.code = numberAt(stmast, fCode);
      if (!seekExact(dlysumy, stockDayKey(r.code, day))) {
        continue;
      }
      r.shaTrade = numberAt(dlysumy, fShaTrade);
      r.dlyClo = numberAt(dlysumy, fDlyClo);
      r.preClo = numberAt(dlysumy, fPreClo);
      if (r.shaTrade == 0 || r.dlyClo < xPriceFm.number() || r.dlyClo > xPriceTo.number()) {
        continue;
      }
      if (!seekExact(dlysumy, stockDayKey(r.code, previous))) {
        continue;
      }
      r.pShaTrade = numberAt(dlysumy, fShaTrade);
      if (r.pShaTrade == 0) {
        continue;
      }
      // DOCALC: the change as a fraction of the previous day's shares.
      const double ratio = xbase::roundTo(
          (up ? r.shaTrade - r.pShaTrade : r.pShaTrade - r.shaTrade) / r.pShaTrade, 2);
      r.engName = std::string(stmast.fieldBytes(fEng));
      r.chiName = std::string(stmast.fieldBytes(fChi));
      top.offer(ratio, std::move(r));
    }
    for (auto& kept : top.sorted()) {
      out.push_back(Ranked{kept.key, kept.row});
    }
    return common::walked(stmast, s);
  }

  std::string GETDESC() const {
    return "Top " + std::to_string(static_cast<int>(xTopTot.number())) +
           (increase() ? " suspect increase trans." : " suspect decrease trans.");
  }

  // The rows of one pass, Seq from 1 over the rows it wrote (a row too large for its fields is
  // left out). False (told) at the first row the table refuses.
  bool ADDPRN(common::ResultRows& out, const std::vector<Ranked>& rows) {
    const bool oneDay = xBackDay.number() == 1;
    const std::string desc = GETDESC();
    const int before = out.written();
    for (const Ranked& r : rows) {
      // The day's own values only in a run over one day.
      const xbase::WorkArea::FieldValues dayValues = {{"PreClo", r.row.preClo},
                                                      {"DlyClo", r.row.dlyClo},
                                                      {"ShaTrade", r.row.shaTrade},
                                                      {"PShaTrade", r.row.pShaTrade},
                                                      {"PreTxDate", xPEndDatePrn}};
      const xbase::WorkArea::FieldValues none = {};
      const bool added = out.add(r.row.code,
                                 {{"StCode", r.row.code},
                                  {"Seq", out.written() - before + 1},
                                  {"StEngName", r.row.engName},
                                  {"StChiName", r.row.chiName},
                                  {"Descript", desc},
                                  {"TxDate", xEndDatePrn},
                                  {"BackDay", xBackDay},
                                  {increase() ? "Percent2" : "Percent", r.key}},
                                 oneDay ? dayValues : none);
      if (!added) {
        return false;
      }
    }
    return true;
  }

  // The rows of every back day turned into one row per stock with the number of back days in
  // which it was kept, most first; equal counts in the order the stocks were first met.
  bool COUNTPRESENT(xbase::WorkArea& prn, std::vector<Ranked>& counted) {
    xbase::Status s = prn.goTop();
    for (; s.ok() && !prn.eof(); s = prn.skip()) {
      auto code = prn.field("StCode");
      const double c = code.ok() && code->isNumber() ? code->number() : 0;
      auto it = std::find_if(counted.begin(), counted.end(),
                             [c](const Ranked& r) { return r.row.code == c; });
      if (it != counted.end()) {
        it->key += 1;
        continue;
      }
      Ranked r{1, {}};
      r.row.code = c;
      auto eng = prn.field("StEngName");
      auto chi = prn.field("StChiName");
      r.row.engName = eng.ok() ? eng->text() : "";
      r.row.chiName = chi.ok() ? chi->text() : "";
      counted.push_back(std::move(r));
    }
    std::stable_sort(counted.begin(), counted.end(),
                     [](const Ranked& a, const Ranked& b) { return a.key > b.key; });
    return common::walked(prn, s);
  }

  Date xEndDatePrn;
  Date xPEndDatePrn;
  kit::PrivateScope scope_{{"xAction", &xAction},
                           {"xBackDay", &xBackDay},
                           {"xTopTot", &xTopTot},
                           {"xEndDate", &xEndDate},
                           {"xPEndDate", &xPEndDate}};
};

}  // namespace

bool XSTM610(bool lAuto) {
  Stm610Run run(lAuto);
  return run.run();
}

}  // namespace scans::movers
