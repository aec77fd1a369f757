/*
 * Rebuilds PRN617 from the stock master. Only after a Yes to the reload question does runScan open
 * STMAST and, exclusively with its index, PRN617. The work step empties PRN617, and PROCESS
 * appends every stock with a non-zero Suggest before committing the table. Only when all of this
 * succeeds does the browser STM617 open.
 */
#include "scans/listings/stm616.h"

#include "common/language.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "scans/common/scan_progress.h"
#include "scans/common/scan_run.h"
#include "scans/common/scan_tables.h"
#include "scans/listings/listing_screens.h"

namespace scans::listings {
namespace {

using namespace kit::literals;

constexpr int kTries = 9;

bool OPENDBF(ScanTables& t) {
  return t.open("STMAST", false, {}, kTries) && t.open("PRN617", true, {"PRN6171"}, kTries);
}

// The walk and its rows; false (told) at the first step that failed.
bool PROCESS(ScanTables& t) {
  xbase::WorkArea& stmast = t["STMAST"];
  xbase::WorkArea& prn = t["PRN617"];
  const int fSuggest = stmast.fieldIndex("Suggest");
  ScanProgress progress(true, "STM616...");
  xbase::Status s = stmast.goTop();
  for (; s.ok() && !stmast.eof(); s = stmast.skip()) {
    // A Suggest of 0 means the stock has no monitor level, so it is left out.
    if (numberAt(stmast, fSuggest) == 0) {
      continue;
    }
    auto field = [&](const char* name) { return stmast.fieldAt(stmast.fieldIndex(name)); };
    // ADDPRN
    if (!common::appendRow(prn, {{"StCode", field("StCode")},
                                 {"StChiName", field("StChiName")},
                                 {"StEngName", field("StEngName")},
                                 {"Suggest", field("Suggest")},
                                 {"TypeCode", field("TypeCode")}})) {
      // The first refused row ends the walk with false, before the table is committed.
      return false;
    }
  }
  return common::walked(stmast, s) && common::commitTable(prn);
}

}  // namespace

bool XSTM616() {
  // The default answer is No (false), so anything but a Yes leaves PRN617 untouched and returns
  // false without opening the browser.
  if (!kit::DFYESNO(common::engChi("Confirm Reload ?", "是否重新載入 ?"_b5), false)) {
    return false;
  }
  // runScan gets true as its return value and no defaults, form or viewer; the question above is
  // the only thing asked.
  xbase::Value confirmed(true);
  // Because of the &&, STM617 opens only when the rebuild went to its end.
  return runScan(true, confirmed,
                 {.open = OPENDBF,
                  .defaults = {},
                  .form = {},
                  .work =
                      [](ScanTables& t) {
                        if (!ZAPPRN(t["PRN617"])) {
                          return false;
                        }
                        return PROCESS(t);
                      },
                  .viewer = {}}) &&
         STM617EXE();
}

}  // namespace scans::listings
