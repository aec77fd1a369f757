#pragma once

#include <functional>
#include <string>
#include <vector>

namespace download {

// The data files one download run wrote, full names, each list oldest day first.
struct DownloadedFiles {
  std::vector<std::string> summaryFiles;  // S<yymmdd>.DAT
  std::vector<std::string> detailFiles;   // D<yymmdd>.DAT; empty when no deal detail is wanted
  bool unattended = false;                // a run of a switch or the batch runner: no box waits
};

// The import that follows a download. The download calls it after it has closed its own tables,
// once for each day whose data files it wrote, oldest day first, and stops at the first day that
// fails. The import takes the detail files first, then the summary files (the summary import
// writes the day's HSINDEX row last), so that a day is in HSINDEX only when all of it is in; a
// detail file that fails stops the summary files. It answers true when every file was imported.
// The daily import sets it at start-up.
using ImportAfterDownload = std::function<bool(const DownloadedFiles& files)>;

// The one hook, set by the import's registration.
ImportAfterDownload& importAfterDownload();

}  // namespace download
