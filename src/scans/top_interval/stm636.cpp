/*
 * Runs the Top Interval scan through runScan, in the same way as the period scan. For each STMAST
 * stock of the chosen type, GETHILOPRICE walks the stock's DLYSUMY closes over the period into a
 * HighLow. ADDPRN then keeps the stock only if the order of its low and high days fits the way.
 * XSTM636 wraps a run and, unattended, copies the result to the file for its way.
 */
#include "scans/top_interval/stm636.h"

#include <cmath>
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
#include "scans/common/table_file_copy.h"
#include "scans/top_interval/interval_screens.h"
#include "scans/top_interval/stm636f.h"

namespace scans::top_interval {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

constexpr int kTries = 9;
constexpr int kPeriodDays = 360;

// These are the period's extreme non-zero closes and their days, filled by GETHILOPRICE and read
// by ADDPRN.
struct HighLow {
  double high = 0;
  double low = 0;
  Date highDay;
  Date lowDay;
};

class Stm636Run : public ScanVariables {
 public:
  // Unlike Stm630Run, this run passes no batch setting.
  Stm636Run(const std::string& cInterval, bool lAuto)
      : ScanVariables(lAuto), xInterval(cInterval) {}

  bool run() {
    return runScan(automatic(), xRet,
                   {.open = [this](ScanTables& t) { return OPENDBF(t); },
                    .defaults =
                        [this](ScanTables& t) {
                          const Date latest = latestTradingDay(t["HSINDEX"]);
                          xToDate = latest;
                          // The period starts 360 calendar days before the latest trading day.
                          xFmDate = latest.addDays(-kPeriodDays);
                        },
                    .form = [] { STM636FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          if (!ZAPPRN(t["PRN636"])) {
                            return false;
                          }
                          common::ResultRows rows(t["PRN636"]);
                          return PROCESS(t, rows) && rows.finish();
                        },
                    .viewer = [] { STM636BEXE(); }});
  }

  Value xInterval;
  Value xFmDate{Date()};
  Value xToDate{Date()};

 private:
  bool OPENDBF(ScanTables& t) {
    // The tables open in order, and the first failure stops the rest. PRN636 alone is opened with
    // the true flag.
    return t.open("STMAST", false, {"STMAST1"}, kTries) &&
           t.open("DLYSUMY", false, {"DLYSUMY1"}, kTries) &&
           t.open("HSINDEX", false, {"HSINDEX1"}, kTries) &&
           t.open("PRN636", true, {"PRN6361"}, kTries);
  }

  // GETHILOPRICE: the extremes of the stock's non-zero closes of the period, newest first, so
  // that of equal closes the oldest day counts. They start from the first non-zero close, so a
  // close of any size can be the low. False when the period has no non-zero close; `read` false
  // when the walk failed (told).
  bool GETHILOPRICE(xbase::WorkArea& dlysumy, double code, HighLow& hl, bool& read) const {
    bool any = false;
    const Date from = xFmDate.date();
    read =
        walkStockDays(dlysumy, common::STENCODE(code), from.isEmpty() ? Date::fromJulian(1) : from,
                      xToDate.date(), [&](Date day) {
                        const double close = numberAt(dlysumy, fDlyClo_);
                        // A zero close is skipped completely and never becomes the low.
                        if (close == 0) {
                          return true;
                        }
                        // Because of >=, with the walk going newest first, an older equal close
                        // overwrites a newer one. Closes of 8, 10, 10 read newest first give the
                        // older 10 as highDay.
                        if (!any || close >= hl.high) {
                          hl.high = close;
                          hl.highDay = day;
                        }
                        if (!any || close <= hl.low) {
                          hl.low = close;
                          hl.lowDay = day;
                        }
                        any = true;
                        return true;
                      });
    return any;
  }

  // False (told) when the row was refused.
  bool ADDPRN(common::ResultRows& rows, double code, const std::string& name, const HighLow& hl) {
    const std::string way = xInterval.text();
    double percent = 0;
    std::string label;
    // Both ways need the two days to differ and to come in the right order. A single non-zero
    // close makes them equal, so no row is written. For a low of 5 before a high of 8 the rise is
    // (8-5)/5*100 = 60.
    if (hl.lowDay < hl.highDay && way == "RAISE") {
      percent = (hl.high - hl.low) / hl.low * 100;
      label = common::engChi("Raise Interval", "上升差距"_b5);
    } else if (hl.highDay < hl.lowDay && way == "DECLINE") {
      // The fall is truncated to whole percent. A high of 9 before a low of 7 gives 22.22,
      // truncated to 22.
      percent = std::trunc((hl.high - hl.low) / hl.high * 100);
      label = common::engChi("Decline Interval", "下降差距"_b5);
    } else {
      // Any other way, or days in the wrong order, writes nothing and still counts as success.
      return true;
    }
    // Fields are given by name, so their order here does not matter.
    return rows.add(code, {{"Descript2", label + " " + xFmDate.date().toText() + " - " +
                                             xToDate.date().toText()},
                           {"StCode", code},
                           {"StName", name},
                           {"HiPrice", hl.high},
                           {"LoPrice", hl.low},
                           {"LoDate", hl.lowDay},
                           {"HiDate", hl.highDay},
                           {"Percent2", percent}});
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t, common::ResultRows& rows) {
    // Unlike the period scan, progress is always shown, and it is updated for every stock.
    ScanProgress progress(true, "STM636......");
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    const int fCode = stmast.fieldIndex("StCode");
    const int fType = stmast.fieldIndex("TypeCode");
    // The name field follows the language of the run, English or Chinese.
    const int fName = stmast.fieldIndex(common::engChi("StEngName", "StChiName"));
    fDlyClo_ = dlysumy.fieldIndex("DlyClo");
    const std::string typeFilter = xTypeCode.text();
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      const double code = numberAt(stmast, fCode);
      kit::DBMSGUPD(xbase::allTrim(xbase::str(code, 5, 0)));
      if (!typePasses(typeFilter, stmast.fieldBytes(fType))) {
        continue;
      }
      HighLow hl;
      bool read = true;
      const bool any = GETHILOPRICE(dlysumy, code, hl, read);
      // A failed walk ends the run. A stock with no non-zero close is skipped without a row.
      if (!read || (any && !ADDPRN(rows, code, std::string(stmast.fieldBytes(fName)), hl))) {
        return false;
      }
    }
    return common::walked(stmast, s);
  }

  int fDlyClo_ = -1;
  kit::PrivateScope scope_{{"xInterval", &xInterval}, {"xFmDate", &xFmDate}, {"xToDate", &xToDate}};
};

}  // namespace

bool XSTM636(const std::string& cInterval, bool lAuto) {
  Stm636Run run(cInterval, lAuto);
  const bool completed = run.run();
  // An attended run, or one that did not complete, returns without copying.
  if (!lAuto || !completed) {
    return completed;
  }
  if (cInterval == "RAISE") {
    return copyTableFile("PRN636", "PRN636A");
  }
  if (cInterval == "DECLINE") {
    return copyTableFile("PRN636", "PRN636B");
  }
  // Any other way makes no copy and reports success.
  return true;
}

bool autoSTM636A() {
  return XSTM636("RAISE", true);
}

bool autoSTM636B() {
  return XSTM636("DECLINE", true);
}

}  // namespace scans::top_interval
