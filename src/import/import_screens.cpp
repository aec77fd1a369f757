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
  // Both units' tables are opened before anything is written, so that a table held elsewhere
  // leaves the days out whole. Then the detail files, then the summary files, whose index row is
  // written last: a day is in HSINDEX only once its deals are in. A file that fails stops the
  // files after it.
  const bool withDetail = !files.detailFiles.empty();
  DetailImport detail(files.unattended);
  SummaryImport summary(files.unattended);
  bool done = (!withDetail || detail.OPENDBF301()) && summary.OPENDBF300();
  if (done && withDetail) {
    detail.OPENNTX301();
    for (const std::string& f : files.detailFiles) {
      done = done && detail.DODLYDETL301(f, /*checkOnly=*/false, /*showProgress=*/true);
    }
  }
  if (done) {
    summary.OPENNTX300();
    for (const std::string& f : files.summaryFiles) {
      done = done && summary.DODLYSUMY300(f, /*checkOnly=*/false, /*showProgress=*/true);
    }
  }
  summary.CLODBF300();
  if (withDetail) {
    detail.CLODBF301();
  }
  return done;
}

}  // namespace import
