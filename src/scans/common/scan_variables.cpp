#include "scans/common/scan_variables.h"

#include "common/display_helpers.h"
#include "scans/common/scan_progress.h"

namespace scans {

ScanVariables::ScanVariables(bool lAuto) : xAuto(lAuto), xBatRunBack(common::GETBACKRUN()) {}

bool ScanVariables::progressShown() const {
  return scans::progressShown(xAuto.logical(), xBatRunBack.text());
}

}  // namespace scans
