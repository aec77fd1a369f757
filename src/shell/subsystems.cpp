/*
 * Gathers every subsystem's start-up registration into one sequence. It puts tables into the data
 * dictionary, keyed texts into their registry, screens into the screen registry, command-line
 * switches into the job registry and names into the batch runner. registerAll runs these steps
 * once, behind a function-local static, so a later call returns the first call's status and
 * registers nothing again. Table and keyed-text registration stop at the first failing status, and
 * registerAll then skips every later step. seedAllTables stands apart: it fills required rows in a
 * given folder and runs every seeding step even after one fails.
 */
#include "shell/subsystems.h"

#include "alerts/alert_screens.h"
#include "alerts/alert_tables.h"
#include "alerts/price_compare.h"
#include "chart/window/chart_date_form.h"
#include "chart/window/chart_window.h"
#include "checks/check_screens.h"
#include "checks/check_tables.h"
#include "common/error_log.h"
#include "common/kit_hooks.h"
#include "common/lookup_windows.h"
#include "devtools/devtool_screens.h"
#include "devtools/devtool_tables.h"
#include "download/download_run.h"
#include "download/download_screens.h"
#include "download/generation_runs.h"
#include "editors/editor_screens.h"
#include "editors/stm100.h"
#include "import/code_conversion.h"
#include "import/import_runs.h"
#include "import/import_screens.h"
#include "import/import_texts.h"
#include "import/news_import.h"
#include "integrity/check_integrity.h"
#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "params/param_screens.h"
#include "params/param_tables.h"
#include "platform/kit/screen_registry.h"
#include "platform/xbase/work_area.h"
#include "scans/bid_freely/bid_screens.h"
#include "scans/bid_freely/bid_tables.h"
#include "scans/bid_freely/stm622.h"
#include "scans/listings/listing_screens.h"
#include "scans/listings/listing_tables.h"
#include "scans/listings/stm615.h"
#include "scans/ma_crossover/crossover_screens.h"
#include "scans/ma_crossover/crossover_tables.h"
#include "scans/movers/mover_screens.h"
#include "scans/movers/mover_tables.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm603.h"
#include "scans/movers/stm604.h"
#include "scans/movers/stm610.h"
#include "scans/period_high_low/period_screens.h"
#include "scans/period_high_low/period_tables.h"
#include "scans/period_high_low/stm630.h"
#include "scans/top_interval/interval_screens.h"
#include "scans/top_interval/interval_tables.h"
#include "scans/top_interval/stm636.h"
#include "scans/trade_type/stm620.h"
#include "scans/trade_type/trade_screens.h"
#include "scans/trade_type/trade_tables.h"
#include "shell/about.h"
#include "shell/main_menu.h"
#include "shell/reindex.h"
#include "shell/shell_tables.h"
#include "shell/shell_texts.h"
#include "shell/startup.h"
#include "shell/unattended_jobs.h"
#include "tables/result_tables.h"
#include "tables/stm112.h"
#include "tables/table_screens.h"
#include "texts/message_hooks.h"
#include "texts/stm510.h"
#include "utilities/batch_runner.h"
#include "utilities/utility_screens.h"
#include "utilities/utility_tables.h"

namespace shell {

// The registrars go to xbase::registerAll as one list for the given dictionary; a new subsystem
// with tables needs its registrar added to this list.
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
                                            alerts::registerTables,
                                            utilities::registerTables,
                                            checks::registerTables,
                                            devtools::registerTables,
                                            scans::trade_type::registerTables,
                                            scans::listings::registerTables,
                                            scans::period_high_low::registerTables,
                                            scans::ma_crossover::registerTables,
                                            scans::bid_freely::registerTables,
                                            scans::top_interval::registerTables,
                                        });
}

xbase::Status registerAllKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each registrar is a plain function applied in the listed order to the same registry.
  for (texts::KeyedTextRegistrar registrar :
       {texts::registerKeyedTexts, shell::registerKeyedTexts, params::registerKeyedTexts,
        editors::registerKeyedTexts, tables::registerKeyedTexts, download::registerKeyedTexts,
        import::registerKeyedTexts, scans::movers::registerKeyedTexts,
        scans::trade_type::registerKeyedTexts, scans::listings::registerKeyedTexts,
        scans::period_high_low::registerKeyedTexts, scans::ma_crossover::registerKeyedTexts,
        scans::bid_freely::registerKeyedTexts, scans::top_interval::registerKeyedTexts,
        alerts::registerKeyedTexts, utilities::registerKeyedTexts, chart::registerKeyedTexts,
        checks::registerKeyedTexts, devtools::registerKeyedTexts}) {
    // The first failing registrar ends the loop and its status is returned; registrars after it
    // are never run, while texts added by earlier ones stay in the registry.
    if (xbase::Status s = registrar(registry); !s.ok()) {
      return s;
    }
  }
  // Reached only when every registrar in the list returned an OK status.
  return xbase::Status::Ok();
}

// Lookup windows come first, and the other subsystems register in the order shown. None of these
// calls returns a status, so this step cannot fail as a whole.
void registerAllScreens() {
  common::registerLookupWindows();
  texts::registerScreens();
  params::registerScreens();
  editors::registerScreens();
  import::registerScreens();
  // The stock master's "Import Daily News" runs the news import.
  editors::newsImportHook() = import::XSTM106;
  scans::movers::registerScreens();
  scans::trade_type::registerScreens();
  scans::listings::registerScreens();
  scans::period_high_low::registerScreens();
  scans::ma_crossover::registerScreens();
  scans::bid_freely::registerScreens();
  scans::top_interval::registerScreens();
  integrity::registerScreens();
  tables::registerScreens();
  alerts::registerScreens();
  utilities::registerScreens();
  checks::registerScreens();
  devtools::registerScreens();
  shell::registerScreens();
  download::registerScreens();
  // The chart subsystem installs its window instead of registering screens, and it does so last.
  chart::installChartWindow();
}

// The switches' jobs belong to the download, import, scan, listing and batch subsystems; a switch
// whose job is not in the program yet ends as not available.
void registerAllJobs(JobRegistry& jobs) {
  // Every job has the (count, folder) signature; each lambda drops the arguments its feature does
  // not take and passes true where the feature takes an automatic flag.
  jobs.add("/STM112", [](const std::string&, const std::string&) { return tables::XSTM112(true); });
  jobs.add("/STM303", [](const std::string&, const std::string&) {
    return download::XSTM303(/*automatic=*/true);
  });
  // /STM900 is the only job that uses the folder argument.
  jobs.add("/STM900", [](const std::string& count, const std::string& folder) {
    return download::XSTM900(count, folder);
  });
  jobs.add("/STM909",
           [](const std::string& count, const std::string&) { return download::XSTM909(count); });
  jobs.add("/STM602A",
           [](const std::string&, const std::string&) { return scans::movers::XSTM602(1, true); });
  jobs.add("/STM602B",
           [](const std::string&, const std::string&) { return scans::movers::XSTM602(2, true); });
  // Builds ten switches from one loop. For example, band 3 adds "/STM603UP3", which calls
  // XSTM603(count, 1, 3), and "/STM603DN3", which calls XSTM603(count, 2, 3).
  for (int band = 1; band <= 5; ++band) {
    // The switch suffix is the band number as text, so the names run from UP1 to UP5 and from DN1
    // to DN5.
    const std::string n = std::to_string(band);
    // band is captured by value because the lambda is stored and called long after this iteration
    // ends.
    jobs.add("/STM603UP" + n, [band](const std::string& count, const std::string&) {
      return scans::movers::XSTM603(count, 1, band);
    });
    jobs.add("/STM603DN" + n, [band](const std::string& count, const std::string&) {
      return scans::movers::XSTM603(count, 2, band);
    });
  }
  using Automatic = bool (*)();
  // Scans whose automatic entry takes no arguments; each pair is the switch name and the function
  // to call.
  const std::pair<const char*, Automatic> automaticJobs[] = {
      {"/STM630A", scans::period_high_low::autoSTM630A},
      {"/STM630B", scans::period_high_low::autoSTM630B},
      {"/STM622", scans::bid_freely::autoSTM622},
      {"/STM636A", scans::top_interval::autoSTM636A},
      {"/STM636B", scans::top_interval::autoSTM636B},
  };
  // Each entry is copied into its own lambda, which ignores both the count and the folder.
  for (const auto& [name, entry] : automaticJobs) {
    jobs.add(name, [run = entry](const std::string&, const std::string&) { return run(); });
  }
  jobs.add("/STM620",
           [](const std::string&, const std::string&) { return scans::trade_type::XSTM620(true); });
  jobs.add("/STM615",
           [](const std::string&, const std::string&) { return scans::listings::XSTM615(true); });
  // Unlike the batch binding of STM300, this passes the count through as given and does not turn
  // an empty count into nullopt.
  jobs.add("/STM300", [](const std::string& count, const std::string&) {
    return import::XSTM300(true, count);
  });
  jobs.add("/STM301", [](const std::string& count, const std::string&) {
    return import::XSTM301(true, count);
  });
  // switchOf only recognises names listed in switchNames, so a new switch needs an entry there as
  // well as a job here.
  jobs.add("/BATCH",
           [](const std::string&, const std::string&) { return utilities::XSTM506(true); });
  // Besides the switches, this step installs the first-run stock code conversion, so it must run
  // before anything that reads that hook.
  firstRunStockCodeConversion() = import::XSTM700;
}

namespace {

// The process behind each name a batch row can carry; a name bound to nothing is one this
// version of the program does not have, and a pass reports it and goes on.
void bindBatchProcesses() {
  // Adapts a process that takes only the automatic flag to the batch runner's (automatic, count)
  // signature by dropping the row's count.
  auto bind = [](const char* name, std::function<bool(bool)> process) {
    utilities::bindBatchProcess(name,
                                [process = std::move(process)](bool automatic, const std::string&) {
                                  return process(automatic);
                                });
  };
  // The import rows hand over their count ("1", or none).
  auto counted = [](const std::string& count) {
    // Turns the row's count into an optional, for example "1" into an engaged "1" and "" into
    // nullopt, so an import row without a count passes no count at all.
    return count.empty() ? std::nullopt : std::optional<std::string>(count);
  };
  // The two import rows are bound directly rather than through bind, because they are the only
  // rows here that use the count.
  utilities::bindBatchProcess("STM300", [counted](bool automatic, const std::string& count) {
    return import::XSTM300(automatic, counted(count));
  });
  utilities::bindBatchProcess("STM301", [counted](bool automatic, const std::string& count) {
    return import::XSTM301(automatic, counted(count));
  });
  bind("STM303", [](bool automatic) { return download::XSTM303(automatic); });
  // These functions already take the automatic flag, so they convert straight to the std::function
  // that bind expects.
  bind("STM602A", scans::movers::XSTM602A);
  bind("STM602B", scans::movers::XSTM602B);
  bind("STM602C", scans::movers::XSTM602C);
  bind("STM602D", scans::movers::XSTM602D);
  bind("STM604A", scans::movers::XSTM604A);
  bind("STM604B", scans::movers::XSTM604B);
  bind("STM604C", scans::movers::XSTM604C);
  bind("STM604D", scans::movers::XSTM604D);
  bind("STM610", scans::movers::XSTM610);
  bind("STM615", scans::listings::XSTM615);
  bind("STM620", scans::trade_type::XSTM620);
  // STM622 and STM630 ignore the automatic flag, so a batch row runs them the same way whether or
  // not the pass is automatic.
  bind("STM622", [](bool) { return scans::bid_freely::autoSTM622(); });
  // A batch row runs Period Highest or Lowest with both tests and no copy.
  bind("STM630", [](bool) { return scans::period_high_low::autoSTM630(); });
  bind("STM112", tables::XSTM112);
  bind("STM425", alerts::XSTM425);
  bind("STM406", alerts::XSTM406);
  bind("STM407", alerts::XSTM407);
}

}  // namespace

// The static is initialised once, even under concurrent first calls, so every later call returns
// the cached status. A first run that failed is never retried.
xbase::Status registerAll() {
  static const xbase::Status result = [] {
    // Message hooks, form-kit hooks and delete routines are installed before any registry is
    // filled, and none of them can fail.
    texts::installMessageHooks();
    common::installKitHooks();
    integrity::registerDeleteRoutines();
    // A table failure returns at once, so keyed texts, screens, jobs and batch bindings are all
    // left unregistered.
    if (xbase::Status s = registerAllTables(xbase::DataDictionary::global()); !s.ok()) {
      return s;
    }
    if (xbase::Status s = registerAllKeyedTexts(texts::KeyedTextRegistry::global()); !s.ok()) {
      return s;
    }
    // Screens, jobs and batch bindings are added only after both tables and keyed texts have
    // succeeded.
    registerAllScreens();
    registerAllJobs(JobRegistry::global());
    bindBatchProcesses();
    return xbase::Status::Ok();
  }();
  return result;
}

namespace {

// folder is joined directly to the file names, so it must end with '/'. For example, "data/" gives
// "data/STLANG", while "data" would give "dataSTLANG".
xbase::Status seedShippedTexts(const std::string& folder) {
  // The table is opened shared, so other users may hold it while the texts are seeded.
  auto stlang = xbase::WorkArea::open(folder + "STLANG", xbase::ShareMode::kShared);
  if (!stlang.ok()) {
    return stlang.status();
  }
  // The STLANG1 index is attached before seeding; a failure to attach it returns that status
  // without seeding anything.
  if (xbase::Status s = (*stlang)->addIndex(folder + "STLANG1"); !s.ok()) {
    return s;
  }
  return texts::seedKeyedTexts(**stlang);
}

}  // namespace

// Builds the status list by calling all five seeding steps. The elements of a braced list are
// evaluated left to right before the loop begins, so every step runs even after an earlier one has
// failed.
xbase::Status seedAllTables(const std::string& folder, const TableFilter& wanted) {
  xbase::Status first;
  for (xbase::Status s : {params::seedTables(folder, wanted), master::seedTables(folder, wanted),
                          utilities::seedTables(folder, wanted),
                          devtools::seedTables(folder, wanted), seedShippedTexts(folder)}) {
    // Once first holds a failure, later failures are not copied over it, so the earliest failing
    // step's status is the one returned.
    if (first.ok() && !s.ok()) {
      first = s;
    }
  }
  return first;
}

}  // namespace shell
