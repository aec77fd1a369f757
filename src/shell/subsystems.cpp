#include "shell/subsystems.h"

#include "chart/window/chart_date_form.h"
#include "chart/window/chart_window.h"
#include "common/error_log.h"
#include "common/kit_hooks.h"
#include "common/lookup_windows.h"
#include "download/download_run.h"
#include "download/download_screens.h"
#include "download/generation_runs.h"
#include "editors/editor_screens.h"
#include "integrity/check_integrity.h"
#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "params/param_screens.h"
#include "params/param_tables.h"
#include "platform/kit/screen_registry.h"
#include "platform/xbase/work_area.h"
#include "scans/movers/mover_screens.h"
#include "scans/movers/mover_tables.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm603.h"
#include "shell/about.h"
#include "shell/main_menu.h"
#include "shell/reindex.h"
#include "shell/shell_tables.h"
#include "shell/shell_texts.h"
#include "shell/unattended_jobs.h"
#include "tables/result_tables.h"
#include "tables/stm112.h"
#include "tables/table_screens.h"
#include "texts/message_hooks.h"
#include "texts/stm510.h"

namespace shell {

xbase::Status registerAllTables(xbase::DataDictionary& dictionary) {
  return xbase::registerAll(dictionary, {
                                            texts::registerTables,
                                            shell::registerTables,
                                            params::registerTables,
                                            master::registerTables,
                                            master::registerDailyTables,
                                            tables::registerTables,
                                            download::registerTables,
                                            scans::movers::registerTables,
                                        });
}

xbase::Status registerAllKeyedTexts(texts::KeyedTextRegistry& registry) {
  for (texts::KeyedTextRegistrar registrar :
       {texts::registerKeyedTexts, shell::registerKeyedTexts, params::registerKeyedTexts,
        editors::registerKeyedTexts, tables::registerKeyedTexts, download::registerKeyedTexts,
        scans::movers::registerKeyedTexts, chart::registerKeyedTexts}) {
    if (xbase::Status s = registrar(registry); !s.ok()) {
      return s;
    }
  }
  return xbase::Status::Ok();
}

void registerAllScreens() {
  common::registerLookupWindows();
  texts::registerScreens();
  params::registerScreens();
  editors::registerScreens();
  scans::movers::registerScreens();
  integrity::registerScreens();
  tables::registerScreens();
  shell::registerScreens();
  download::registerScreens();
  chart::installChartWindow();
}

// The switches' jobs belong to the download, import, scan, listing and batch subsystems; a switch
// whose job is not in the program yet ends as not available.
void registerAllJobs(JobRegistry& jobs) {
  jobs.add("/STM112", [](const std::string&, const std::string&) { return tables::XSTM112(true); });
  jobs.add("/STM303", [](const std::string&, const std::string&) {
    return download::XSTM303(/*automatic=*/true);
  });
  jobs.add("/STM900", [](const std::string& count, const std::string& folder) {
    return download::XSTM900(count, folder);
  });
  jobs.add("/STM909",
           [](const std::string& count, const std::string&) { return download::XSTM909(count); });
  jobs.add("/STM602A",
           [](const std::string&, const std::string&) { return scans::movers::XSTM602(1, true); });
  jobs.add("/STM602B",
           [](const std::string&, const std::string&) { return scans::movers::XSTM602(2, true); });
  for (int band = 1; band <= 5; ++band) {
    const std::string n = std::to_string(band);
    jobs.add("/STM603UP" + n, [band](const std::string& count, const std::string&) {
      return scans::movers::XSTM603(count, 1, band);
    });
    jobs.add("/STM603DN" + n, [band](const std::string& count, const std::string&) {
      return scans::movers::XSTM603(count, 2, band);
    });
  }
}

xbase::Status registerAll() {
  static const xbase::Status result = [] {
    texts::installMessageHooks();
    common::installKitHooks();
    integrity::registerDeleteRoutines();
    if (xbase::Status s = registerAllTables(xbase::DataDictionary::global()); !s.ok()) {
      return s;
    }
    if (xbase::Status s = registerAllKeyedTexts(texts::KeyedTextRegistry::global()); !s.ok()) {
      return s;
    }
    registerAllScreens();
    registerAllJobs(JobRegistry::global());
    return xbase::Status::Ok();
  }();
  return result;
}

namespace {

xbase::Status seedShippedTexts(const std::string& folder) {
  auto stlang = xbase::WorkArea::open(folder + "STLANG", xbase::ShareMode::kShared);
  if (!stlang.ok()) {
    return stlang.status();
  }
  if (xbase::Status s = (*stlang)->addIndex(folder + "STLANG1"); !s.ok()) {
    return s;
  }
  return texts::seedKeyedTexts(**stlang);
}

}  // namespace

xbase::Status seedAllTables(const std::string& folder, const TableFilter& wanted) {
  xbase::Status first;
  for (xbase::Status s : {params::seedTables(folder, wanted), master::seedTables(folder, wanted),
                          seedShippedTexts(folder)}) {
    if (first.ok() && !s.ok()) {
      first = s;
    }
  }
  return first;
}

}  // namespace shell
