/*
 * Runs the Bid Freely scan through runScan, which is given open, defaults, form, work and viewer
 * steps. The work step empties PRN623 and calls PROCESS, which walks STMAST and, for each chosen
 * stock, its DLYSUMY days in the window, adding a row through ResultRows for each qualifying day.
 * When Sum is "Y", SUMDBF then folds those rows into count rows, before rows.finish() runs. The
 * x-values are published by name through a private scope; STM622F reads xMinPcnConstant that way.
 * PROCESS caches the DLYSUMY field indexes that ADDDBF reads, so ADDDBF is only valid during
 * PROCESS.
 */
#include "scans/bid_freely/stm622.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "common/table_writes.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "scans/bid_freely/bid_screens.h"
#include "scans/bid_freely/stm622f.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/common/scan_variables.h"

namespace scans::bid_freely {
namespace {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

// Spreads above this are taken as no spread.
constexpr double kLargestSpread = 999999;

class Stm622Run : public ScanVariables {
 public:
  explicit Stm622Run(bool lAuto) : ScanVariables(lAuto) {}

  bool run() {
    return runScan(automatic(), xRet,
                   {.open = [this](ScanTables& t) { return OPENDBF(t); },
                    .defaults =
                        [this](ScanTables& t) {
                          // Both dates default to the latest trading day in HSINDEX, so a default
                          // run covers one day.
                          const Date latest = latestTradingDay(t["HSINDEX"]);
                          xFmDate = latest;
                          xToDate = latest;
                        },
                    .form = [] { STM622FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          xbase::WorkArea& prn = t["PRN623"];
                          // The previous results are emptied before any row is written; if that
                          // fails, nothing else runs.
                          if (!ZAPPRN(prn)) {
                            return false;
                          }
                          common::ResultRows rows(prn);
                          // Short-circuit order: SUMDBF runs only when xNeedSum is "Y", and
                          // rows.finish() only after every earlier step succeeded.
                          return PROCESS(t, rows) && (xNeedSum.text() != "Y" || SUMDBF(prn)) &&
                                 rows.finish();
                        },
                    .viewer = [] { STM623EXE(); }});
  }

  Value xStCode{0};
  Value xFmDate{Date()};
  Value xToDate{Date()};
  Value xIEO{"BOTH"};
  Value xMinPcn{20};
  Value xMinPcnConstant{5};
  Value xNeedSum{"N"};

 private:
  // The masters are opened first, then PRN623 with its index PRN6231.
  bool OPENDBF(ScanTables& t) { return openMasters(t) && t.open("PRN623", true, {"PRN6231"}); }

  // Any side text other than BOTH, BID or ASK selects no day. For example, with BID, bid 5 and ask
  // 0 is included, but bid 5 and ask 5.1 is not.
  bool INCLUDEOK(double bid, double ask) const {
    const std::string side = xIEO.text();
    if (side == "BOTH") {
      return bid != 0 && ask != 0;
    }
    if (side == "BID") {
      return bid != 0 && ask == 0;
    }
    return side == "ASK" && ask != 0 && bid == 0;
  }

  // False (told) when the row was refused.
  bool ADDDBF(xbase::WorkArea& dlysumy, common::ResultRows& rows, double code,
              const std::string& name, double bid, double ask) {
    // Example: bid 0.500 and ask 0.600 give (0.1 / 0.5) * 100 = 20. Bid-only and ask-only days get
    // 0. The bid != 0 test also guards the division.
    double percent = bid != 0 && ask != 0 ? (ask - bid) / bid * 100 : 0;
    if (percent > kLargestSpread) {
      percent = 0;
    }
    // Compared at six decimals, so that a spread of exactly the minimum between prices of three
    // decimals (0.500 to 0.600: 20 %) is not lost to the binary fraction 19.999999999999996.
    if (xIEO.text() == "BOTH" && xbase::roundTo(percent, 6) < xMinPcn.number()) {
      return true;
    }
    // TotalDay 0 marks a day row, which the PRN6231 key orders after all count rows.
    return rows.add(code, {{"StCode", code},
                           {"TxDate", dlysumy.fieldAt(fTxDate_)},
                           {"StName", name},
                           {"DlyClo", numberAt(dlysumy, fDlyClo_)},
                           {"BidClo", bid},
                           {"AskClo", ask},
                           {"ShaTrade", numberAt(dlysumy, fShaTrade_)},
                           {"TotalDay", 0},
                           {"Percent2", percent},
                           {"Descript2", " "}});
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t, common::ResultRows& rows) {
    ScanProgress progress(true, "STM622");
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& dlysumy = t["DLYSUMY"];
    const int fCode = stmast.fieldIndex("StCode");
    const int fType = stmast.fieldIndex("TypeCode");
    const int fName = stmast.fieldIndex(common::engChi("StEngName", "StChiName"));
    fTxDate_ = dlysumy.fieldIndex("TxDate");
    fDlyClo_ = dlysumy.fieldIndex("DlyClo");
    fShaTrade_ = dlysumy.fieldIndex("ShaTrade");
    const int fBid = dlysumy.fieldIndex("BidClo");
    const int fAsk = dlysumy.fieldIndex("AskClo");
    const int fSuspend = dlysumy.fieldIndex("IsSuspend");
    // The type must match as a whole: blanks select the stocks without a type.
    const std::string type = xbase::rTrim(xTypeCode.text());
    const double only = xStCode.number();
    xbase::Status s = stmast.goTop();
    // The walk stops at the first failed skip; common::walked then reports that status.
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      const double code = numberAt(stmast, fCode);
      // xStCode 0 selects every stock; any other value selects that one code.
      if ((only != 0 && code != only) || xbase::rTrim(stmast.fieldBytes(fType)) != type) {
        continue;
      }
      // A stock with no DLYSUMY row on exactly the To date is skipped entirely, even if it has
      // qualifying days earlier in the window.
      if (!seekExact(dlysumy, stockDayKey(code, xToDate.date()))) {
        continue;
      }
      const std::string name(stmast.fieldBytes(fName));
      const Date from = xFmDate.date();
      // An empty first date does not bound the window.
      bool rowsWritten = true;
      const bool daysRead =
          walkStockDays(dlysumy, common::STENCODE(code),
                        from.isEmpty() ? Date::fromJulian(1) : from, xToDate.date(), [&](Date) {
                          // Suspended days are never included, whatever their quotes.
                          if (dlysumy.fieldBytes(fSuspend) != "Y") {
                            const double bid = numberAt(dlysumy, fBid);
                            const double ask = numberAt(dlysumy, fAsk);
                            if (INCLUDEOK(bid, ask)) {
                              rowsWritten = ADDDBF(dlysumy, rows, code, name, bid, ask);
                            }
                          }
                          return rowsWritten;
                        });
      if (!daysRead || !rowsWritten) {
        return false;
      }
    }
    return common::walked(stmast, s);
  }

  struct Count {
    double code = 0;
    std::string name;
    int days = 0;
  };

  // SUMDBF: the day rows become one count row per stock, most days first (equal counts in the
  // order the stocks were met); the day rows stay in the file marked deleted.
  bool SUMDBF(xbase::WorkArea& prn) {
    // Each row does a linear search of counts, which keeps the stocks in the order they were first
    // met.
    std::vector<Count> counts;
    std::vector<uint32_t> dayRows;
    xbase::Status s = prn.goTop();
    for (; s.ok() && !prn.eof(); s = prn.skip()) {
      // Record numbers are collected during the walk and deleted afterwards, so the deletions do
      // not disturb the walk.
      dayRows.push_back(prn.recno());
      const double code = numberOf(prn, "StCode");
      auto it = std::find_if(counts.begin(), counts.end(),
                             [code](const Count& c) { return c.code == code; });
      if (it != counts.end()) {
        ++it->days;
      } else {
        auto name = prn.field("StName");
        counts.push_back({code, name.ok() ? name->text() : std::string(), 1});
      }
    }
    if (!common::walked(prn, s)) {
      return false;
    }
    for (uint32_t recno : dayRows) {
      // deleteRecord only marks each day row; the rows stay in the file.
      if (!common::walked(prn, prn.goTo(recno)) || !common::written(prn, prn.deleteRecord())) {
        return false;
      }
    }
    // stable_sort keeps the first-met order among stocks with equal day counts.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const Count& a, const Count& b) { return a.days > b.days; });
    // The description is the two dates joined by "-", then " Min spread " or its Chinese text,
    // then the minimum: for 20, str gives "20" padded to 10 characters, allTrim removes the
    // blanks, and the text ends "20%".
    const std::string desc = xFmDate.date().toText() + "-" + xToDate.date().toText() +
                             common::engChi(" Min spread ", " 最少差價 "_b5) +
                             xbase::allTrim(xbase::str(xMinPcn.number(), 10, 0)) + "%";
    for (const Count& c : counts) {
      if (!common::appendRow(prn, {{"StCode", c.code},
                                   {"StName", c.name},
                                   {"TotalDay", c.days},
                                   {"Descript2", desc}})) {
        return false;
      }
    }
    return true;
  }

  // These stay -1 until PROCESS looks them up in DLYSUMY.
  int fTxDate_ = -1;
  int fDlyClo_ = -1;
  int fShaTrade_ = -1;
  // Each name is bound to the member of the same name for as long as this run object exists.
  kit::PrivateScope scope_{{"xStCode", &xStCode},  {"xFmDate", &xFmDate},
                           {"xToDate", &xToDate},  {"xIEO", &xIEO},
                           {"xMinPcn", &xMinPcn},  {"xMinPcnConstant", &xMinPcnConstant},
                           {"xNeedSum", &xNeedSum}};
};

}  // namespace

bool XSTM622(bool lAuto) {
  // Each call builds a fresh run, so every x-value starts again from its default above.
  Stm622Run run(lAuto);
  return run.run();
}

bool autoSTM622() {
  return XSTM622(true);
}

}  // namespace scans::bid_freely
