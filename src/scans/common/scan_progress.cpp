/*
 * Decides when a scan shows its progress and pairs DBMSGON with DBMSGOFF over one object's life.
 */
#include "scans/common/scan_progress.h"

#include "platform/kit/kit_calls.h"

namespace scans {

bool progressShown(bool xAuto, const std::string& xBatRunBack) {
  // Any setting other than "N", even an empty one, hides it in unattended runs.
  return !xAuto || xBatRunBack == "N";
}

ScanProgress::ScanProgress(bool shown, const std::string& text) : shown_(shown) {
  if (shown_) {
    kit::DBMSGON(text);
  }
}

ScanProgress::~ScanProgress() {
  if (shown_) {
    kit::DBMSGOFF();
  }
}

}  // namespace scans
