/*
 * The Board Meeting scan is a sequence of steps handed to runScan: opening the tables, the STM642F
 * question, the work that empties and refills PRN642, and the STM642B browser. The form and the
 * run share xRet, xFmDate and xToDate through the private scope the run object holds, so the dates
 * confirmed in the form are the ones PROCESS reads.
 */
#include "scans/listings/stm642.h"

#include <string>

#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/xbase/number_text.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/listings/listing_screens.h"
#include "scans/listings/stm642f.h"

namespace scans::listings {
namespace {

using xbase::Date;
using xbase::Value;

// Half-width in days of the default window; PROCESS keeps both ends of the window.
constexpr int kDaysAround = 90;

class Stm642Run {
 public:
  bool run() {
    return runScan(false, xRet,
                   {.open = [](ScanTables& t) { return OPENDBF(t); },
                    .defaults = {},
                    .form = [] { STM642FEXE("a"); },
                    .work =
                        [this](ScanTables& t) {
                          // PRN642 is emptied first so that rows of an earlier run do not stay
                          // beside the new ones.
                          if (!ZAPPRN(t["PRN642"])) {
                            return false;
                          }
                          return PROCESS(t);
                        },
                    .viewer = [] { STM642BEXE(); }});
  }

  Value xRet{false};
  Value xFmDate{Date::today().addDays(-kDaysAround)};
  Value xToDate{Date::today().addDays(kDaysAround)};

 private:
  // The tables are opened in order, stopping at the first failure; only PRN642 is opened with
  // true, together with its PRN6421 order.
  static bool OPENDBF(ScanTables& t) {
    return t.open("STMAST", false) && t.open("DLYNEWS", false, {"DLYNEWS1"}) &&
           t.open("PRN642", true, {"PRN6421"});
  }

  // The walk and its rows; false (told) at the first step that failed.
  bool PROCESS(ScanTables& t) {
    xbase::WorkArea& stmast = t["STMAST"];
    xbase::WorkArea& prn = t["PRN642"];
    const int fDate = stmast.fieldIndex("IntAnnDate");
    const int fCode = stmast.fieldIndex("StCode");
    const int fName = stmast.fieldIndex(common::english() ? "StEngName" : "StChiName");
    const Date from = xFmDate.date();
    const Date to = xToDate.date();
    ScanProgress progress(true, "STM642");
    xbase::Status s = stmast.goTop();
    for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
      const Value meeting = stmast.fieldAt(fDate);
      // A row is kept only for a non-empty date with from <= date <= to: with a to day 180 days
      // after the from day, a meeting on either end is kept, and one a day past the to day is not.
      if (!meeting.isDate() || meeting.date().isEmpty() || meeting.date() < from ||
          to < meeting.date()) {
        continue;
      }
      const double code = numberAt(stmast, fCode);
      // Shows the stock being written as a five-wide code, such as "   42" for stock 42.
      kit::DBMSGUPD(xbase::str(code, 5, 0));
      if (!common::appendRow(prn, {{"StCode", code},
                                   {"IntAnnDate", meeting},
                                   {"IntAnnDesc", stmast.fieldAt(stmast.fieldIndex("IntAnnDesc"))},
                                   {"StName", stmast.fieldAt(fName)}})) {
        return false;
      }
    }
    return common::walked(stmast, s) && common::commitTable(prn);
  }

  // Declared after the three values it points to, so it is built after them and torn down before
  // them.
  kit::PrivateScope scope_{{"xRet", &xRet}, {"xFmDate", &xFmDate}, {"xToDate", &xToDate}};
};

}  // namespace

bool XSTM642() {
  Stm642Run run;
  return run.run();
}

}  // namespace scans::listings
