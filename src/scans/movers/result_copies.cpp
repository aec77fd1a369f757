/*
 * Each viewer looks up its result table from the way or action and copies it over the display
 * table PRN602 or PRN604. It opens the report or browser only after the copy succeeds. An unknown
 * way or action gives an empty name, and the viewer returns false without copying.
 */
#include "scans/movers/result_copies.h"

#include "scans/common/result_copy.h"
#include "scans/movers/mover_screens.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm604.h"

namespace scans::movers {
bool XSTM605(int nWay) {
  const std::string xPrnDbf = wayTable(nWay);
  if (xPrnDbf.empty() || !copyResultTable(xPrnDbf, "PRN602")) {
    return false;
  }
  return STM602REXE();
}

bool XSTM606(int nWay) {
  const std::string xPrnDbf = wayTable(nWay);
  if (xPrnDbf.empty() || !copyResultTable(xPrnDbf, "PRN602")) {
    return false;
  }
  return STM606BEXE();
}

bool XSTM607(const std::string& cAction) {
  const std::string xPrnDbf = actionTable(cAction);
  if (xPrnDbf.empty() || !copyResultTable(xPrnDbf, "PRN604")) {
    return false;
  }
  return STM608EXE();
}

}  // namespace scans::movers
