#include "scans/listings/stm616.h"

#include "common/language.h"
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

void PROCESS(ScanTables& t) {
  xbase::WorkArea& stmast = t["STMAST"];
  xbase::WorkArea& prn = t["PRN617"];
  const int fSuggest = stmast.fieldIndex("Suggest");
  ScanProgress progress(true, "STM616...");
  for (xbase::Status s = stmast.goTop(); s.ok() && !stmast.eof(); s = stmast.skip()) {
    if (numberAt(stmast, fSuggest) == 0) {
      continue;
    }
    // ADDPRN
    if (!prn.append().ok()) {
      break;
    }
    for (const char* name : {"StCode", "StChiName", "StEngName", "Suggest", "TypeCode"}) {
      (void)prn.replace(name, stmast.fieldAt(stmast.fieldIndex(name)));
    }
  }
  (void)prn.commit();
}

}  // namespace

bool XSTM616() {
  if (!kit::DFYESNO(common::engChi("Confirm Reload ?", "是否重新載入 ?"_b5), false)) {
    return false;
  }
  xbase::Value confirmed(true);
  return runScan(true, confirmed,
                 {.open = OPENDBF,
                  .defaults = {},
                  .form = {},
                  .work =
                      [](ScanTables& t) {
                        if (!ZAPPRN(t["PRN617"])) {
                          return false;
                        }
                        PROCESS(t);
                        return true;
                      },
                  .viewer = {}}) &&
         STM617EXE();
}

}  // namespace scans::listings
