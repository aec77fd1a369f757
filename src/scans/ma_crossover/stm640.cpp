/*
 * Runs the MA Crossover scan by handing runScan its steps: open the tables, set defaults from the
 * latest trading day and STPARAM, show the form, do the work, and show the browser. The work
 * empties PRN640 and writes a header row. PROCESS then walks STMAST; for each stock, GETDLYARY
 * reads the daily rows newest first from DLYSUMY, stockDays computes the averages and keeps the
 * period's days that fall in the band, and WRITEDETAILDBF appends them. WRITETAGTAG then tags the
 * rows, and SAVEPARAM stores the band and price range. The x-variables are the state these steps
 * share, and scope_ publishes them by name so the form code can read and set them.
 */
#include "scans/ma_crossover/stm640.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "chart/engine/indicators.h"
#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"
#include "scans/ma_crossover/crossover_screens.h"
#include "scans/ma_crossover/stm640f.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

// The tries with which SAVEPARAM locks the STPARAM record.
constexpr int kParamLockTries = 4;

// A division by zero gives 0.
double ratio(double a, double b) {
  // Used for the percentages, so an average of 0 gives a percentage of 0 rather than a division by
  // zero.
  return b == 0 ? 0 : a / b;
}

// One kept day of a stock: ma[k] holds average k+1 when it was computed (else 0), and pcn[k] holds
// the numerator's distance from it in percent, set only for ticked averages when the close is
// above 0.
struct DayRow {
  Date day;
  double close = 0;
  std::array<double, 3> ma{};
  std::array<double, 3> pcn{};
};

class Stm640Run : public ScanVariables {
 public:
  Stm640Run() : ScanVariables(false) {}

  // The work steps run in this order, and the && chain stops at the first false. PRN640 is emptied
  // before the header goes in, so the header (StCode 0) is the first row. The tags are set only
  // after every stock row has been written.
  bool run() {
    return runScan(false, xRet,
                   {.open = [this](ScanTables& t) { return OPENDBF(t); },
                    .defaults = [this](ScanTables& t) { INITVAR(t); },
                    .form = [] { STM640FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          xbase::WorkArea& prn = t["PRN640"];
                          if (!ZAPPRN(prn)) {
                            return false;
                          }
                          common::ResultRows rows(prn);
                          return WRITEHEADER(prn) && PROCESS(t, rows) && WRITETAGTAG(prn) &&
                                 SAVEPARAM(t["STPARAM"]) && rows.finish();
                        },
                    .viewer = [] { STM640BEXE(); }});
  }

  // The run's parameters, shared with the form through scope_; INITVAR overwrites the dates, the
  // band and the lengths with its defaults.
  Value xFmDate{Date()};
  Value xToDate{Date()};
  Value xFmToler{0};
  Value xToToler{0};
  Value xMaNtr{"CLO"};
  Value xMa1Val{0};
  Value xMa2Val{0};
  Value xMa3Val{0};
  // Which averages are denominators; only MA1 starts ticked.
  Value xIsDomMa1{true};
  Value xIsDomMa2{false};
  Value xIsDomMa3{false};
  Value xSkipSusp{true};
  Value xMsg640F;

 private:
  bool OPENDBF(ScanTables& t) {
    return openMasters(t) && t.open("STPARAM", false) && t.open("PRN640", true, {"PRN6401"});
  }

  void INITVAR(ScanTables& t) {
    // Both ends of the period start on the latest trading day found in HSINDEX, so the default
    // period is a single day; the other defaults come from the first STPARAM record, and the goTop
    // status is not checked.
    const Date latest = latestTradingDay(t["HSINDEX"]);
    xFmDate = latest;
    xToDate = latest;
    xbase::WorkArea& param = t["STPARAM"];
    (void)param.goTop();
    xPriceFm = numberOf(param, "MaPriceFm");
    xPriceTo = numberOf(param, "MaPriceTo");
    xFmToler = numberOf(param, "FmToler");
    xToToler = numberOf(param, "ToToler");
    xMa1Val = numberOf(param, "CkBox1Val");
    xMa2Val = numberOf(param, "CkBox2Val");
    xMa3Val = numberOf(param, "CkBox3Val");
    xMsg640F =
        common::engChi("Price range and skip suspend end at ", "收市價範圍和停牌日掃瞄日期:"_b5);
  }

  // The three average lengths as whole numbers; the cast truncates a fractional length, and an
  // unset length is 0.
  std::array<int, 3> lengths() const {
    return {static_cast<int>(xMa1Val.number()), static_cast<int>(xMa2Val.number()),
            static_cast<int>(xMa3Val.number())};
  }
  std::array<bool, 3> ticked() const {
    return {xIsDomMa1.logical(), xIsDomMa2.logical(), xIsDomMa3.logical()};
  }
  // The average that is the numerator (0..2), or -1 for the close.
  int numeratorAverage() const {
    const std::string n = xMaNtr.text();
    return n == "MA1" ? 0 : n == "MA2" ? 1 : n == "MA3" ? 2 : -1;
  }

  // The header row carries StCode 0 and the numerator's name in StName, so WRITETAGTAG meets it as
  // a code of its own ahead of every stock.
  bool WRITEHEADER(xbase::WorkArea& prn) {
    return common::appendRow(prn,
                             {{"StCode", 0},
                              {"StName", common::engChi("Numerator:", "分子:"_b5) + xMaNtr.text()},
                              {"Ma1Val", xMa1Val},
                              {"Ma2Val", xMa2Val},
                              {"Ma3Val", xMa3Val}});
  }

  // GETDLYARY: the stock's rows from the end date back to the start of the look-back, newest
  // first, {date, 0, 0, close}; empty when the end-date row fails the price range or, with Skip
  // Suspend, is a suspended day. `read` false when the walk failed (told).
  std::vector<chart::DlyAryRow> GETDLYARY(xbase::WorkArea& dlysumy, double code, bool& read) const {
    std::vector<chart::DlyAryRow> rows;
    const std::array<int, 3> len = lengths();
    const int longest = *std::max_element(len.begin(), len.end());
    const Date fm = xFmDate.date();
    const Date to = xToDate.date();
    // The look-back reaches back from From, in calendar days, by the period's length plus about
    // one and a half times the longest average length. Example: From to To 30 days apart with a
    // longest length of 20 goes (60+1)/2 = 30 days further, so the walk starts 60 days before
    // From.
    const Date start = fm.addDays(-(to - fm) - (longest * 3 + 1) / 2);
    // The walk is keyed by STENCODE of the code; the callback reads the close and the suspend flag
    // through fDlyClo_ and fSuspend_, which PROCESS sets before its first call.
    read = walkStockDays(dlysumy, common::STENCODE(code), start, to, [&](Date day) {
      const double close = numberAt(dlysumy, fDlyClo_);
      // Only the end-date row (the newest read) is tested; a failure drops the whole stock.
      if (rows.empty() && (close < xPriceFm.number() || close > xPriceTo.number() ||
                           (xSkipSusp.logical() && dlysumy.fieldBytes(fSuspend_) == "Y"))) {
        return false;
      }
      chart::DlyAryRow r;
      r.date = day;
      r.close = close;
      rows.push_back(r);
      return true;
    });
    return rows;
  }

  // DOCALCRTN and the percentages: the period's days (From to To only) with the averages the run
  // uses and the numerator's distance from each ticked one; rows outside the band or with a close
  // of 0 are left out.
  std::vector<DayRow> stockDays(std::vector<chart::DlyAryRow>& days) const {
    chart::FILLDLYARY500(days);
    // n counts the calendar days From to To inclusive. It bounds both the points asked of
    // CALCMALINE and the rows scanned below, since the period cannot hold more trading days than
    // calendar days.
    const int n = (xToDate.date() - xFmDate.date()) + 1;
    const std::array<int, 3> len = lengths();
    const std::array<bool, 3> tick = ticked();
    const int num = numeratorAverage();
    std::array<chart::IndicatorLine, 3> lines;
    for (int k = 0; k < 3; ++k) {
      // An average is computed when it is a denominator or the numerator; the others keep empty
      // lines, so their ma stays 0 in the output rows.
      if (tick[k] || num == k) {
        chart::CALCMALINE(days, {}, lines[k], len[k], n);
        std::reverse(lines[k].begin(), lines[k].end());  // newest first, as the days
      }
    }
    std::vector<DayRow> out;
    for (size_t i = 0; i < days.size() && i < static_cast<size_t>(n); ++i) {
      DayRow r;
      r.day = days[i].date;
      r.close = days[i].close;
      for (int k = 0; k < 3; ++k) {
        if (i < lines[k].size()) {
          // The i-th point of each reversed line must belong to the i-th day; a mismatch is
          // reported, but the value is still used.
          if (lines[k][i].date != r.day) {
            kit::DBMSGERR("Logic error, MA" + std::to_string(k + 1) + " date different !");
          }
          r.ma[k] = lines[k][i].value;
        }
      }
      if (r.day < xFmDate.date()) {
        break;  // the rows before the period only fed the averages
      }
      // With num at -1 the close is compared; otherwise the chosen average is compared, and it may
      // itself be unticked.
      const double numerator = num < 0 ? r.close : r.ma[num];
      bool inside = r.close != 0;
      for (int k = 0; k < 3; ++k) {
        if (!tick[k]) {
          continue;
        }
        if (r.close > 0) {
          // Example: a numerator of 10.5 and an average of 10 give (0.5 / 10) * 100 = 5.0000,
          // which passes a band of -1 to 10; an average of 0 gives 0 through ratio.
          r.pcn[k] = xbase::roundTo(ratio(numerator - r.ma[k], r.ma[k]) * 100, 4);
        }
        // A row is kept only when every ticked percentage lies in the band, bounds included; with
        // no average ticked, any row with a nonzero close is kept.
        inside = inside && r.pcn[k] >= xFmToler.number() && r.pcn[k] <= xToToler.number();
      }
      if (inside) {
        out.push_back(r);
      }
    }
    return out;
  }

  // Appends one result row per kept day under the stock's code; the first refused add stops the
  // loop and fails the run.
  bool WRITEDETAILDBF(common::ResultRows& out, double code, const std::string& name,
                      const std::vector<DayRow>& rows) {
    for (const DayRow& r : rows) {
      if (!out.add(code, {{"StCode", code},
                          {"StName", name},
                          {"TxDate", r.day},
                          {"DlyClo", r.close},
                          {"Ma1Val", r.ma[0]},
                          {"Col1Pcn", r.pcn[0]},
                          {"Ma2Val", r.ma[1]},
                          {"Col2Pcn", r.pcn[1]},
                          {"Ma3Val", r.ma[2]},
                          {"Col3Pcn", r.pcn[2]}})) {
        return false;
      }
    }
    return true;
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t, common::ResultRows& rows) {
    ScanProgress progress(true, "STM640");
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    const int fCode = stmast.fieldIndex("StCode");
    const int fType = stmast.fieldIndex("TypeCode");
    // The name column follows the language: StEngName in English, StChiName in Chinese.
    const int fName = stmast.fieldIndex(common::engChi("StEngName", "StChiName"));
    // The daily field numbers are looked up once here and kept in members for GETDLYARY's
    // callback, which runs for every row of every stock.
    fDlyClo_ = dlysumy.fieldIndex("DlyClo");
    fSuspend_ = dlysumy.fieldIndex("IsSuspend");
    const std::string typeFilter = xTypeCode.text();
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      // Stocks whose TypeCode fails the form's type filter are skipped before any of their days
      // are read.
      if (!typePasses(typeFilter, stmast.fieldBytes(fType))) {
        continue;
      }
      const double code = numberAt(stmast, fCode);
      kit::DBMSGUPD(xbase::str(code, 5, 0));
      bool read = true;
      std::vector<chart::DlyAryRow> days = GETDLYARY(dlysumy, code, read);
      if (!read) {
        return false;
      }
      // An empty result means the end-date row failed the price or suspend test, or no row was
      // found in the look-back; such a stock adds no rows.
      if (days.empty()) {
        continue;
      }
      if (!WRITEDETAILDBF(rows, code, std::string(stmast.fieldBytes(fName)), stockDays(days))) {
        return false;
      }
    }
    return common::walked(stmast, s);
  }

  bool WRITETAGTAG(xbase::WorkArea& prn) {
    ScanProgress progress(true, common::engChi("Please wait...", "運作中..."_b5));
    // The header row (StCode 0) matches last = 0 and keeps tag 1, and each change of code then
    // flips the tag: codes 0, 5, 5, 11 are tagged 1, 2, 2, 1.
    int tag = 1;
    double last = 0;
    xbase::Status s = prn.goTop();
    for (; s.ok() && !prn.eof(); s = prn.skip()) {
      const double code = numberOf(prn, "StCode");
      if (code != last) {
        tag = tag == 1 ? 2 : 1;
        last = code;
      }
      if (!common::written(prn, prn.replace("TagTag", tag))) {
        return false;
      }
    }
    return common::walked(prn, s);
  }

  // The run's tolerances and price range kept for the next run. A parameter row that cannot be
  // had (locked by another copy) keeps its values and the run goes on; a refused write stops it.
  bool SAVEPARAM(xbase::WorkArea& param) {
    // SRECLOCK is given no table, so STPARAM is selected first and moved to its first record, the
    // one INITVAR read.
    if (!xbase::Workspace::active().select("STPARAM").ok() || !param.goTop().ok() ||
        !common::SRECLOCK(kParamLockTries)) {
      return true;
    }
    return common::replaceFields(param, {{"FmToler", xFmToler},
                                         {"ToToler", xToToler},
                                         {"MaPriceFm", xPriceFm},
                                         {"MaPriceTo", xPriceTo}}) &&
           common::commitTable(param);
  }

  int fDlyClo_ = -1;
  int fSuspend_ = -1;
  // Publishes the x-variables under their names, so checkChoice and the form's note can find them
  // through PrivateScope::find; it is declared after the values it points to, so they are built
  // first.
  kit::PrivateScope scope_{
      {"xFmDate", &xFmDate},     {"xToDate", &xToDate},     {"xFmToler", &xFmToler},
      {"xToToler", &xToToler},   {"xMaNtr", &xMaNtr},       {"xMa1Val", &xMa1Val},
      {"xMa2Val", &xMa2Val},     {"xMa3Val", &xMa3Val},     {"xIsDomMa1", &xIsDomMa1},
      {"xIsDomMa2", &xIsDomMa2}, {"xIsDomMa3", &xIsDomMa3}, {"xSkipSusp", &xSkipSusp},
      {"xMsg640F", &xMsg640F}};
};

}  // namespace

// Each call builds a fresh run, so every x-variable starts from its initial value before INITVAR.
bool XSTM640() {
  Stm640Run run;
  return run.run();
}

}  // namespace scans::ma_crossover
