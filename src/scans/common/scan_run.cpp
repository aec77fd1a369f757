#include "scans/common/scan_run.h"

namespace scans {

bool runScan(bool xAuto, xbase::Value& xRet, const ScanSteps& steps) {
  bool completed = false;
  {
    ScanTables tables;
    if (steps.open(tables)) {
      if (steps.defaults) {
        steps.defaults(tables);
      }
      if (xAuto) {
        xRet = true;
      } else if (steps.form) {
        steps.form();
      }
      clearSeekFailed();
      // A look-up that failed on the way was told; the result would miss what it did not see.
      completed = xRet.isLogical() && xRet.logical() && steps.work(tables) && !seekFailed();
    }
  }  // CLOSEDBF
  if (!xAuto && completed && steps.viewer) {
    steps.viewer();
  }
  return completed;
}

}  // namespace scans
