#include "shell/subsystems.h"

#include "alerts/alert_screens.h"
#include "alerts/alert_tables.h"
#include "alerts/price_compare.h"
#include "checks/check_screens.h"
#include "checks/check_tables.h"
#include "common/error_log.h"
#include "common/kit_hooks.h"
#include "common/lookup_windows.h"
#include "devtools/devtool_screens.h"
#include "devtools/devtool_tables.h"
#include "editors/editor_screens.h"
#include "integrity/check_integrity.h"
#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "params/param_screens.h"
#include "params/param_tables.h"
#include "platform/kit/screen_registry.h"
#include "platform/xbase/work_area.h"
#include "shell/about.h"
#include "shell/main_menu.h"
#include "shell/reindex.h"
#include "shell/shell_tables.h"
#include "shell/shell_texts.h"
#include "shell/unattended_jobs.h"
#include "texts/message_hooks.h"
#include "texts/stm510.h"
#include "utilities/batch_runner.h"
#include "utilities/utility_screens.h"
#include "utilities/utility_tables.h"

namespace shell {

xbase::Status registerAllTables(xbase::DataDictionary& dictionary) {
  return xbase::registerAll(dictionary, {
                                            texts::registerTables,
                                            shell::registerTables,
                                            params::registerTables,
                                            master::registerTables,
                                            master::registerDailyTables,
                                            alerts::registerTables,
                                            utilities::registerTables,
                                            checks::registerTables,
                                            devtools::registerTables,
                                        });
}

xbase::Status registerAllKeyedTexts(texts::KeyedTextRegistry& registry) {
  for (texts::KeyedTextRegistrar registrar :
       {texts::registerKeyedTexts, shell::registerKeyedTexts, params::registerKeyedTexts,
        editors::registerKeyedTexts, alerts::registerKeyedTexts, utilities::registerKeyedTexts}) {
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
  integrity::registerScreens();
  alerts::registerScreens();
  utilities::registerScreens();
  checks::registerScreens();
  devtools::registerScreens();
  shell::registerScreens();
}

// The switches' jobs belong to the download, import, scan, listing and batch subsystems; a switch
// whose subsystem is not in the program ends as not available.
void registerAllJobs(JobRegistry& jobs) {
  jobs.add("/BATCH",
           [](const std::string&, const std::string&) { return utilities::XSTM506(true); });
}

namespace {

// The process behind each name a batch row can carry; a name bound to nothing is one this
// version of the program does not have, and a pass reports it and goes on.
void bindBatchProcesses() {
  auto bind = [](const char* name, std::function<bool(bool)> process) {
    utilities::bindBatchProcess(name,
                                [process = std::move(process)](bool automatic, const std::string&) {
                                  return process(automatic);
                                });
  };
  bind("STM425", alerts::XSTM425);
  bind("STM406", alerts::XSTM406);
  bind("STM407", alerts::XSTM407);
}

}  // namespace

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
    bindBatchProcesses();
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
                          utilities::seedTables(folder, wanted),
                          devtools::seedTables(folder, wanted), seedShippedTexts(folder)}) {
    if (first.ok() && !s.ok()) {
      first = s;
    }
  }
  return first;
}

}  // namespace shell
