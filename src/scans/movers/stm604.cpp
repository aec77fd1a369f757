/*
 * Runs the Slow Movement scan for action R, D, H or N. Stm604Run reads the action's day window and
 * percentage from STPARAM and sets the latest trading day. For each stock that passes the type
 * filter, PROCESS reads up to the window's number of DLYSUMY rows from the day's row onward. R, D
 * and N count the days that qualify and keep stocks whose share of days reaches the percentage. H
 * keeps stocks whose traded closes stay within the percentage times the price tick of their
 * average. Rows go to the action's table PRN604A..D, and the viewer XSTM607 shows them.
 */
#include "scans/movers/stm604.h"

#include <cmath>
#include <utility>
#include <vector>

#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"
#include "scans/movers/result_copies.h"
#include "scans/movers/stm604f.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using xbase::Value;

// letter is the action code, table its result table and progress the letter shown while the scan
// runs.
struct Action {
  const char* letter;
  const char* table;
  char progress;
  const char* english;
  const char* chinese;
};
const Action kActions[] = {
    {"R", "PRN604A", 'A', "Slow Raise Movement", "慢速上升"},
    {"D", "PRN604B", 'B', "Slow Decline Movement", "慢速下降"},
    {"H", "PRN604C", 'C', "Horizontal Movement", "水平移動"},
    {"N", "PRN604D", 'D', "No Transaction Day", "沒有成交"},
};

// The action's number 1..4, 0 for another letter.
int actionNumber(const std::string& action) {
  // Matching is exact and case-sensitive, so "r" gives 0.
  for (int i = 0; i < 4; ++i) {
    if (action == kActions[i].letter) {
      return i + 1;
    }
  }
  return 0;
}

class Stm604Run : public ScanVariables {
 public:
  Stm604Run(const std::string& cAction, bool lAuto)
      : ScanVariables(lAuto, BatchSetting::kRead),
        xAction(cAction),
        xPrnOpt(cAction),
        xPrnDbf(actionTable(cAction)) {}

  bool run() {
    if (xPrnDbf.text().empty()) {
      return false;
    }
    return runScan(automatic(), xRet,
                   {.open = [this](ScanTables& t) { return OPENDBF(t); },
                    .defaults = [this](ScanTables& t) { INITVAR(t); },
                    .form = [] { STM604FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          // The window check comes before ZAPPRN, so a window that is too small
                          // leaves the last result in the table.
                          if (!windowUsable() || !ZAPPRN(t[xPrnDbf.text()])) {
                            return false;
                          }
                          return PROCESS(t);
                        },
                    .viewer = [this] { XSTM607(xPrnOpt.text()); }});
  }

  Value xAction;
  Value xPrnOpt;
  Value xPrnDbf;
  Value xEndDate{xbase::Date()};
  Value xTotPassDy{0};
  Value xMovePcn{0};

 private:
  bool OPENDBF(ScanTables& t) {
    // SPREAD is opened for every action, although only H reads it.
    return openMasters(t) && t.open("SPREAD", false, {"SPREAD1"}) && t.open(xPrnDbf.text(), true) &&
           t.open("STPARAM", false);
  }

  void INITVAR(ScanTables& t) {
    // n picks the action's STPARAM columns: H gives "TotPassDy3" and "MovePcn3".
    const std::string n = std::to_string(actionNumber(xAction.text()));
    xbase::WorkArea& stparam = t["STPARAM"];
    (void)stparam.goTop();
    xTotPassDy = numberOf(stparam, "TotPassDy" + n);
    xMovePcn = numberOf(stparam, "MovePcn" + n);
    xEndDate = latestTradingDay(t["HSINDEX"]);
  }

  // The window is a number of rows: the percentage and the 80 % test divide by it, so a window
  // below one row cannot be examined.
  bool windowUsable() const {
    if (xTotPassDy.number() >= 1) {
      return true;
    }
    kit::DBMSGERR(common::engChi("Total Pass Day Too small !", "總交易日太小 !"_b5));
    return false;
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t) {
    const int act = actionNumber(xAction.text());
    if (act == 0) {
      return true;
    }
    const Action& a = kActions[act - 1];
    ScanProgress progress(progressShown(), std::string("STM604 ") + a.progress + "...");
    xDesc = common::engChi(a.english, kit::utf8ToBig5(a.chinese));
    // The tick table is loaded only for H, the one action that calls FINDSPREADPRICE.
    if (a.letter[0] == 'H') {
      GETSPREADPRICE(t["SPREAD"]);
    }
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    common::ResultRows rows(t[xPrnDbf.text()]);
    const int fCode = stmast.fieldIndex("StCode");
    const int fType = stmast.fieldIndex("TypeCode");
    const int fCode2 = dlysumy.fieldIndex("StCode2");
    const int fDlyClo = dlysumy.fieldIndex("DlyClo");
    const int fPreClo = dlysumy.fieldIndex("PreClo");
    const int fShaTrade = dlysumy.fieldIndex("ShaTrade");
    const std::string typeFilter = xTypeCode.text();
    const xbase::Date day = xEndDate.date();
    const double window = xTotPassDy.number();
    const double priceFm = xPriceFm.number();
    const double priceTo = xPriceTo.number();
    const double movePcn = xMovePcn.number();
    std::vector<double> closes;
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      if (!typePasses(typeFilter, stmast.fieldBytes(fType))) {
        continue;
      }
      const std::string key = stockDayKey(numberAt(stmast, fCode), day);
      if (!seekExact(dlysumy, key)) {
        continue;
      }
      // The first seven characters of the seek key are compared with StCode2, which keeps the loop
      // on this stock's rows.
      const std::string code2 = key.substr(0, 7);
      int xActDay = 0;
      int read = 0;
      double sum = 0;
      closes.clear();
      while (!dlysumy.eof() && dlysumy.fieldBytes(fCode2) == code2) {
        const double clo = numberAt(dlysumy, fDlyClo);
        // Unlike STM602, both bounds are inclusive here.
        if (clo >= priceFm && clo <= priceTo) {
          const double pre = numberAt(dlysumy, fPreClo);
          const double shares = numberAt(dlysumy, fShaTrade);
          switch (a.letter[0]) {
            case 'R':
              xActDay += clo > pre ? 1 : 0;
              break;
            case 'D':
              xActDay += clo < pre ? 1 : 0;
              break;
            case 'N':
              xActDay += shares == 0 ? 1 : 0;
              break;
            default:
              if (shares > 0) {
                closes.push_back(clo);
                sum += clo;
              }
              break;
          }
        }
        // read counts every row, in or out of the band. With a window of 20, at most 20 rows are
        // read.
        if (++read >= window) {
          break;
        }
        // The skip happens only when another row is still needed, so the stock's last row is never
        // stepped past.
        if (!common::walked(dlysumy, dlysumy.skip())) {
          return false;
        }
      }
      if (a.letter[0] != 'H') {
        // The divisor is the full window even if fewer rows were read. With a window of 20 and 17
        // rising days, the result is 85.00.
        const double xActPcn = xbase::roundTo(xActDay / window * 100, 2);
        if (xActPcn >= movePcn && !ADDPRN(rows, stmast, xActDay, xActPcn)) {
          return false;
        }
        continue;
      }
      // H needs traded closes on at least 80 % of the window: 16 for a window of 20.
      if (closes.empty() || static_cast<double>(closes.size()) < window * 0.8) {
        continue;
      }
      const double average = sum / static_cast<double>(closes.size());
      // Example: an average of 5.2, a tick of 0.01 and MovePcn 3 allow 0.03 either side. A price
      // above every SpreadTo gets tick 0, so only identical closes pass.
      const double allowed = movePcn * FINDSPREADPRICE(average);
      bool within = true;
      for (double c : closes) {
        if ((c >= average && c - average > allowed) || (c < average && average - c > allowed)) {
          within = false;
          break;
        }
      }
      // H rows have ActDay 0, and their Percent is the allowed number of ticks.
      if (within && !ADDPRN(rows, stmast, 0, movePcn)) {
        return false;
      }
    }
    // rows.finish runs only after a complete walk.
    return common::walked(stmast, s) && rows.finish();
  }

  void GETSPREADPRICE(xbase::WorkArea& spread) {
    xSpreadAry.clear();
    for (xbase::Status s = spread.goTop(); s.ok() && !spread.eof(); s = spread.skip()) {
      // The pairs keep SPREAD1 order. FINDSPREADPRICE returns the tick of the first pair whose
      // SpreadTo reaches the price.
      xSpreadAry.emplace_back(numberOf(spread, "SpreadTo"), numberOf(spread, "SpreadPr"));
    }
  }

  double FINDSPREADPRICE(double price) const {
    for (const auto& [to, tick] : xSpreadAry) {
      if (to >= price) {
        return tick;
      }
    }
    return 0;
  }

  bool ADDPRN(common::ResultRows& rows, xbase::WorkArea& stmast, int actDay, double percent) {
    // The indexes are looked up again on each call, since ADDPRN is given only the work area.
    const int fCode = stmast.fieldIndex("StCode");
    const int fEng = stmast.fieldIndex("StEngName");
    const int fChi = stmast.fieldIndex("StChiName");
    return rows.add(numberAt(stmast, fCode), {{"StCode", stmast.fieldAt(fCode)},
                                              {"StEngName", stmast.fieldAt(fEng)},
                                              {"StChiName", stmast.fieldAt(fChi)},
                                              {"MoveDesc", xDesc},
                                              {"EndDate", xEndDate},
                                              {"TotalDay", xTotPassDy},
                                              {"ActDay", actDay},
                                              {"Percent", percent}});
  }

  std::string xDesc;
  std::vector<std::pair<double, double>> xSpreadAry;
  // scope_ comes after the Values it points to, so it is built after them and destroyed first.
  kit::PrivateScope scope_{{"xAction", &xAction},       {"xPrnOpt", &xPrnOpt},
                           {"xPrnDbf", &xPrnDbf},       {"xEndDate", &xEndDate},
                           {"xTotPassDy", &xTotPassDy}, {"xMovePcn", &xMovePcn}};
};

}  // namespace

std::string actionTable(const std::string& action) {
  const int n = actionNumber(action);
  // Unknown letters give "", which the viewer and run both treat as no table.
  return n == 0 ? "" : kActions[n - 1].table;
}

bool XSTM604(const std::string& cAction, bool lAuto) {
  Stm604Run run(cAction, lAuto);
  return run.run();
}

bool XSTM604A(bool lAuto) {
  // The fixed entries pass the action letter that selects the table and the STPARAM columns.
  return XSTM604("R", lAuto);
}
bool XSTM604B(bool lAuto) {
  return XSTM604("D", lAuto);
}
bool XSTM604C(bool lAuto) {
  return XSTM604("H", lAuto);
}
bool XSTM604D(bool lAuto) {
  return XSTM604("N", lAuto);
}

}  // namespace scans::movers
