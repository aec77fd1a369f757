#include "import/import_screens.h"

#include "import/csv_import.h"
#include "import/data_file_import.h"
#include "import/import_runs.h"
#include "import/news_import.h"
#include "platform/kit/screen_registry.h"

namespace import {

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("STM300", [] { XSTM300(); });
  screens.add("STM301", [] { XSTM301(); });
  screens.add("STM108", [] { XSTM108(); });
  screens.add("STM109", [] { XSTM109(); });
  screens.add("STM106", [] { XSTM106(); });
  download::importAfterDownload() = importDownloaded;
}

bool importDownloaded(const download::DownloadedFiles& files) {
  bool allDone = true;
  SummaryImport summary(files.unattended);
  if (summary.OPENDBF300()) {
    summary.OPENNTX300();
    for (const std::string& f : files.summaryFiles) {
      allDone = summary.DODLYSUMY300(f, /*checkOnly=*/false, /*showProgress=*/true) && allDone;
    }
  } else {
    allDone = false;
  }
  summary.CLODBF300();
  if (files.detailFiles.empty()) {
    return allDone;
  }
  DetailImport detail(files.unattended);
  if (detail.OPENDBF301()) {
    detail.OPENNTX301();
    for (const std::string& f : files.detailFiles) {
      allDone = detail.DODLYDETL301(f, /*checkOnly=*/false, /*showProgress=*/true) && allDone;
    }
  } else {
    allDone = false;
  }
  detail.CLODBF301();
  return allDone;
}

}  // namespace import
