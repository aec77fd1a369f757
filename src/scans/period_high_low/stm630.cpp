/*
 * Runs the Period Highest or Lowest scan by plugging Stm630Run's table opening, default dates,
 * parameter form, work and viewer into runScan. The work first passes PRN630 through ZAPPRN. It
 * then walks STMAST in its own order and, for each stock of the chosen type, collects the usable
 * DLYSUMY closes of the tree period and of the forest period, and tests the tree's extreme against
 * the forest's. target_ and xTreeNow carry a hit from FINDINFOREST to ADDPRN and are reset for
 * every stock. XSTM630 wraps one run and, when it runs unattended, adds the table-file copy.
 */
#include "scans/period_high_low/stm630.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"
#include "scans/common/table_file_copy.h"
#include "scans/period_high_low/period_screens.h"
#include "scans/period_high_low/stm630f.h"

namespace scans::period_high_low {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

// The tries with which the run opens each of its tables.
constexpr int kTries = 9;
// The forest's length before its last day, in calendar days.
constexpr int kForestDays = 360;

// One usable day of a stock. target_ uses this type for the reported day, and an empty day there
// means no hit.
struct DayClose {
  Date day;
  double close = 0;
};

class Stm630Run : public ScanVariables {
 public:
  // xTreeType keeps the test exactly as given, and FINDINFOREST acts only on "H", "L" or "B".
  Stm630Run(bool lAuto, const std::string& cTreeType)
      : ScanVariables(lAuto, BatchSetting::kRead), xTreeType(cTreeType) {}

  bool run() {
    return runScan(automatic(), xRet,
                   {.open = [this](ScanTables& t) { return OPENDBF(t); },
                    .defaults = [this](ScanTables& t) { INITVAR(t["HSINDEX"]); },
                    .form = [] { STM630FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          // If ZAPPRN fails, the work stops before any row is added.
                          if (!ZAPPRN(t["PRN630"])) {
                            return false;
                          }
                          common::ResultRows rows(t["PRN630"]);
                          // Because of the short circuit, rows.finish runs only after PROCESS
                          // succeeded.
                          return PROCESS(t, rows) && rows.finish();
                        },
                    .viewer = [] { STM632EXE(); }});
  }

  // These values are published under their names through scope_ below.
  Value xTreeType;
  Value xForestFm{Date()};
  Value xForestTo{Date()};
  Value xTreeFm{Date()};
  Value xTreeTo{Date()};

 private:
  bool OPENDBF(ScanTables& t) {
    // The tables open in this order, and the first failure stops the chain. PRN630 alone is opened
    // with the true flag.
    return t.open("STMAST", false, {"STMAST1"}, kTries) &&
           t.open("DLYSUMY", false, {"DLYSUMY1"}, kTries) &&
           t.open("HSINDEX", false, {"HSINDEX1"}, kTries) &&
           t.open("PRN630", true, {"PRN6301"}, kTries);
  }

  void INITVAR(xbase::WorkArea& hsindex) {
    const Date latest = latestTradingDay(hsindex);
    xTreeFm = latest;
    xTreeTo = latest;
    xForestTo = latest;
    // An empty latest day leaves the forest start empty instead of subtracting from it. Otherwise
    // the forest begins 360 calendar days before the latest day.
    xForestFm = latest.isEmpty() ? latest : latest.addDays(-kForestDays);
  }

  // The stock's usable (not suspended) rows dated `from` to `to`, newest first.
  std::vector<DayClose> usableRows(xbase::WorkArea& dlysumy, const std::string& code2, Date from,
                                   Date to) {
    std::vector<DayClose> rows;
    // The flag is sticky: once any stock's walk fails, PROCESS stops after that stock. The
    // callback returns true on every day so that the walk continues.
    walkFailed_ |= !walkStockDays(dlysumy, code2, from, to, [&](Date day) {
      // Only rows marked "Y" are skipped. Any other bytes, blanks included, count as usable.
      if (dlysumy.fieldBytes(fSuspend_) != "Y") {
        rows.push_back({day, numberAt(dlysumy, fDlyClo_)});
      }
      return true;
    });
    return rows;
  }

  // FINDINFOREST: the tests of the stock's tree closes against the extremes of its forest. A
  // forest without a usable row gives no extremes and so no hit.
  void FINDINFOREST(xbase::WorkArea& dlysumy, const std::string& code2,
                    std::vector<DayClose> tree) {
    if (tree.empty()) {
      return;
    }
    // The forest is read only after the tree has yielded a usable row, which spares a walk for
    // stocks with no tree rows.
    const std::vector<DayClose> forest =
        usableRows(dlysumy, code2, xForestFm.date(), xForestTo.date());
    if (forest.empty()) {
      return;
    }
    // Seeding from the first row, and not from 0, lets any close become the low. For example,
    // forest closes 5, 7 and 6 give high 7 and low 5.
    double high = forest.front().close;
    double low = high;
    for (const DayClose& d : forest) {
      high = std::max(high, d.close);
      low = std::min(low, d.close);
    }
    const std::string type = xTreeType.text();
    // Of equal closes the newest tree day is reported (the list is newest first).
    if (type == "H" || type == "B") {
      // The test uses >=, so a tree close equal to the forest high is a hit. When the tree days
      // lie inside the forest, that equality is the usual case. For example, a tree best of 7
      // against a forest high of 7 gives "H".
      auto best =
          std::max_element(tree.begin(), tree.end(),
                           [](const DayClose& a, const DayClose& b) { return a.close < b.close; });
      if (best->close >= high) {
        target_ = *best;
        xTreeNow = "H";
      }
    }
    // For "B" this test runs after the high test, so a stock that passes both ends up with the low
    // day and type "L".
    if (type == "L" || type == "B") {
      auto best =
          std::min_element(tree.begin(), tree.end(),
                           [](const DayClose& a, const DayClose& b) { return a.close < b.close; });
      if (best->close <= low) {
        target_ = *best;
        xTreeNow = "L";
      }
    }
  }

  bool ADDPRN(xbase::WorkArea& stmast, common::ResultRows& rows) {
    // Any xTreeNow other than "H" takes the lowest wording.
    const bool high = xTreeNow.text() == "H";
    const std::string phrase = high ? common::engChi(" is highest between ", " 在這範圍是最高 "_b5)
                                    : common::engChi(" is lowest between ", " 在這範圍是最低 "_b5);
    // The description reads day text, then " $", then the close with three decimals and trimmed,
    // then the phrase and the forest range. A close of 12.5 gives "$12.500".
    const double code = numberAt(stmast, fStCode_);
    const bool whole = rows.add(
        code, {{"StCode", code},
               {"StChiName", std::string(stmast.fieldBytes(fChi_))},
               {"StEngName", std::string(stmast.fieldBytes(fEng_))},
               {"TreeType", xTreeNow},
               {"Descript2", target_.day.toText() + " $" +
                                 xbase::allTrim(xbase::str(target_.close, 16, 3)) + phrase +
                                 xForestFm.date().toText() + "-" + xForestTo.date().toText()}});
    // xTreeNow is cleared so the next stock starts without a type. PROCESS also clears it when no
    // row is written.
    xTreeNow = " ";
    return whole;
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t, common::ResultRows& rows) {
    // Whether progress is shown is asked once, and only a shown run updates the per-stock message.
    const bool shown = progressShown();
    ScanProgress progress(shown, "STM630......");
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    // The field indexes are resolved once per run into members for usableRows and ADDPRN. They
    // stay -1 until this point.
    fStCode_ = stmast.fieldIndex("StCode");
    fChi_ = stmast.fieldIndex("StChiName");
    fEng_ = stmast.fieldIndex("StEngName");
    const int fType = stmast.fieldIndex("TypeCode");
    fSuspend_ = dlysumy.fieldIndex("IsSuspend");
    fDlyClo_ = dlysumy.fieldIndex("DlyClo");
    const std::string typeFilter = xTypeCode.text();
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      const double code = numberAt(stmast, fStCode_);
      if (shown) {
        kit::DBMSGUPD("STM630 " + xbase::str(code, 5, 0));
      }
      // The progress message appears before the filter, so stocks of other types are also shown.
      if (!typePasses(typeFilter, stmast.fieldBytes(fType))) {
        continue;
      }
      // DLYSUMY rows are looked up by the encoded code, not by the raw number.
      const std::string code2 = common::STENCODE(code);
      // target_ is cleared for each stock so that an earlier stock's hit is not written again.
      target_ = {};
      FINDINFOREST(dlysumy, code2, usableRows(dlysumy, code2, xTreeFm.date(), xTreeTo.date()));
      if (walkFailed_) {
        return false;
      }
      // Only a hit with a day and a close above 0 is written, so a zero close is never listed.
      if (!target_.day.isEmpty() && target_.close > 0 && !ADDPRN(stmast, rows)) {
        return false;
      }
      xTreeNow = " ";
    }
    // The result of the walk depends on its last status.
    return common::walked(stmast, s);
  }

  Value xTreeNow{" "};
  DayClose target_;
  int fStCode_ = -1;
  int fChi_ = -1;
  int fEng_ = -1;
  int fSuspend_ = -1;
  int fDlyClo_ = -1;
  bool walkFailed_ = false;  // a walk of a stock's rows failed (and was told)
  // scope_ is declared after the values it points to, so they exist when it is built.
  kit::PrivateScope scope_{{"xTreeType", &xTreeType}, {"xForestFm", &xForestFm},
                           {"xForestTo", &xForestTo}, {"xTreeFm", &xTreeFm},
                           {"xTreeTo", &xTreeTo},     {"xTreeNow", &xTreeNow}};
};

}  // namespace

bool XSTM630(bool lAuto, const std::string& cTreeType) {
  Stm630Run run(lAuto, cTreeType);
  const bool completed = run.run();
  // An attended run, or one that did not complete, returns without copying.
  if (!lAuto || !completed) {
    return completed;
  }
  // "B" and any other type make no copy and report success.
  if (cTreeType == "H") {
    return copyTableFile("PRN630", "PRN630A");
  }
  if (cTreeType == "L") {
    return copyTableFile("PRN630", "PRN630B");
  }
  return true;
}

bool autoSTM630A() {
  return XSTM630(true, "H");
}

bool autoSTM630B() {
  return XSTM630(true, "L");
}

bool autoSTM630() {
  return XSTM630(true, "B");
}

}  // namespace scans::period_high_low
