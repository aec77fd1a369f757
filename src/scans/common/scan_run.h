#pragma once

#include <functional>

#include "platform/xbase/value.h"
#include "scans/common/scan_tables.h"

namespace scans {

// The steps of one run of a scan process, in the order the run takes them.
struct ScanSteps {
  // Opens the run's tables (masters shared, the result table exclusively); false at the first
  // that cannot be had.
  std::function<bool(ScanTables&)> open;
  // The defaults read from the tables: the latest trading day, parameters from STPARAM.
  std::function<void(ScanTables&)> defaults;
  // The parameter form in the state "a"; it sets xRet when the user confirms.
  std::function<void()> form;
  // The work of a confirmed run: empty the result table, walk, write. False when it could not
  // be done (the run then counts as not completed).
  std::function<bool(ScanTables&)> work;
  // The result viewer of an attended, completed run (copy and browser).
  std::function<void()> viewer;
};

// The run of a scan: open the tables; set the defaults; unattended xRet := true, attended the
// form; when xRet is true, the work; then the tables are closed whatever happened (also after a
// failed opening), and an attended run that completed shows its result. True when the run
// completed: the work answered true and no seekExact of it failed.
bool runScan(bool xAuto, xbase::Value& xRet, const ScanSteps& steps);

}  // namespace scans
