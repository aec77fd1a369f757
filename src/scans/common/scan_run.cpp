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
      completed = xRet.isLogical() && xRet.logical() && steps.work(tables);
    }
  }  // CLOSEDBF
  if (!xAuto && completed && steps.viewer) {
    steps.viewer();
  }
  return completed;
}

}  // namespace scans
