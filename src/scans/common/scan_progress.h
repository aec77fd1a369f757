#pragma once

#include <string>

namespace scans {

// Whether a run shows its progress message: always when attended, and in an unattended run
// only when the batch runs in the foreground (STPARAM BatRunBack "N").
bool progressShown(bool xAuto, const std::string& xBatRunBack);

// The scan's progress message (DBMSGON) for the length of a walk: opened with a text when
// `shown`, closed when the object ends; nothing at all otherwise.
class ScanProgress {
 public:
  ScanProgress(bool shown, const std::string& text);
  ~ScanProgress();
  ScanProgress(const ScanProgress&) = delete;
  ScanProgress& operator=(const ScanProgress&) = delete;

 private:
  bool shown_;
};

}  // namespace scans
