/*
 * Sets up the shared scan variables, reading the batch setting only when the scan asks for it.
 */
#include "scans/common/scan_variables.h"

#include "common/display_helpers.h"
#include "scans/common/scan_progress.h"

namespace scans {

ScanVariables::ScanVariables(bool lAuto, BatchSetting batch) : xAuto(lAuto) {
  if (batch == BatchSetting::kRead) {
    // With kUnread, xBatRunBack keeps its default value and STPARAM is never read.
    xBatRunBack = common::GETBACKRUN();
  }
}

bool ScanVariables::progressShown() const {
  return scans::progressShown(xAuto.logical(), xBatRunBack.text());
}

}  // namespace scans
