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

// The import that follows a download. The download calls it once at the end of its run, after
// it has closed its own tables, and only when it wrote at least one summary data file; the
// import takes all summary files first, then the detail files, and answers true when every file
// was imported. The daily import sets it at start-up; while it is empty the download ends after
// writing the files and reports that they wait for an import.
using ImportAfterDownload = std::function<bool(const DownloadedFiles& files)>;

// The one hook, set by the import's registration.
ImportAfterDownload& importAfterDownload();

}  // namespace download
