/*
 * Runs one pass over the batch schedule BATRUN and keeps the fixed table of names a row may carry,
 * with the processes bound to them. XSTM506 builds a Pass. Its run opens or checks the table,
 * saves the caller's position, walks the rows in PROCESS, restores the position and closes what it
 * opened; CLOSEDBF runs even when opening failed. Each due row's FuncName goes through
 * batchCallOf, and runRow looks the name up among the bindings made by bindBatchProcess. A row
 * that cannot run is logged and the walk goes on. Bindings live in one map shared by all passes.
 */
#include "utilities/batch_runner.h"

#include <map>

#include "common/clock.h"
#include "common/display_helpers.h"
#include "common/error_log.h"
#include "common/language.h"
#include "common/table_access.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/workspace.h"

namespace utilities {
namespace {

using namespace kit::literals;

constexpr char kAlias[] = "BATRUN";

// A function-local static, so the map exists before any binding made at start. Its keys are in the
// form keyOf gives.
std::map<std::string, BatchProcess>& bindings() {
  static std::map<std::string, BatchProcess> processes;
  return processes;
}

// The name as the table keys it: without the blanks around it, in capitals.
std::string keyOf(std::string_view name) {
  return xbase::toUpperAscii(xbase::allTrim(name));
}

// Linear scan of the fixed table. The key must already be trimmed and in capitals, since the
// comparison is exact.
bool inTable(const std::string& key) {
  for (const BatchName& n : batchNames()) {
    if (key == n.name) {
      return true;
    }
  }
  return false;
}

// Gives an empty string when the field is missing or not text, so such a row reads as not switched
// on instead of failing the pass.
std::string fieldText(xbase::WorkArea& area, const char* name) {
  auto value = area.field(name);
  return value.ok() && value->isText() ? value->text() : std::string();
}

// A message window shown for up to a second (a key ends it early).
void flash(const std::string& text) {
  kit::DBMSGON(text);
  kit::DFINKEY(1);
  kit::DBMSGOFF();
}

class Pass {
 public:
  explicit Pass(bool automatic) : xAuto(automatic) {}

  bool run() {
    xBatRunBack = common::GETBACKRUN();
    bool ok = OPENDBF();
    if (ok) {
      if (shown()) {
        flash(common::engChi("Batch Running Start", "自動執行開始"_b5));
      }
      SAVECURREC();
      ok = PROCESS();
      RESTORECURREC();
      if (shown()) {
        flash(common::engChi("Batch Running End", "自動執行結束"_b5));
      }
    }
    CLOSEDBF();
    return ok;
  }

 private:
  // Messages show in an interactive pass. In an automatic one they show only when the background
  // setting read at the start of run is "N".
  bool shown() const { return !xAuto || xBatRunBack == "N"; }

  bool OPENDBF() {
    xbase::Workspace& ws = xbase::Workspace::active();
    if (!xAuto) {
      if (ws.find(kAlias) == nullptr) {
        common::appendErrorLog("Batch run: the batch schedule is not open.");
        return false;
      }
      return true;
    }
    // One try, and no retry question: a pass that nobody watches must not wait.
    if (!common::SNETUSE(common::tablePath(kAlias), true, 999)) {
      return false;
    }
    // Only the automatic pass opens BATRUN itself, so only then does CLOSEDBF close it.
    opened = true;
    return true;
  }

  void CLOSEDBF() {
    if (opened) {
      xbase::Workspace::active().close(kAlias);
      opened = false;
    }
  }

  void SAVECURREC() {
    if (xAuto) {
      return;
    }
    xbase::Workspace& ws = xbase::Workspace::active();
    xbase::WorkArea* current = ws.current();
    xArea = current != nullptr ? current->alias() : std::string();
    // find cannot be null here: in an interactive pass OPENDBF returned true only when BATRUN is
    // open.
    xRec = ws.find(kAlias)->recno();
  }

  void RESTORECURREC() {
    if (xAuto) {
      return;
    }
    xbase::Workspace& ws = xbase::Workspace::active();
    if (xbase::WorkArea* batrun = ws.find(kAlias)) {
      (void)batrun->goTo(xRec);
    }
    if (!xArea.empty()) {
      (void)ws.select(xArea);
    }
  }

  // Every due row in record order; false when a due row could not run or failed.
  bool PROCESS() {
    xbase::Workspace& ws = xbase::Workspace::active();
    bool allDone = true;
    if (!ws.select(kAlias).ok()) {
      return false;
    }
    xbase::WorkArea* batrun = ws.current();
    // The status of goTop or of the last skip is checked at the top of the next turn, so a failed
    // move ends the pass with false.
    for (xbase::Status s = batrun->goTop(); !batrun->eof(); s = batrun->skip(1)) {
      if (!s.ok()) {
        common::appendErrorLog("Batch run: " + s.message());
        return false;
      }
      // Example: NeedRun "Y", TimeFm "09:00", TimeTo blank and the time "08:59:30" skips the row;
      // at "09:00:00" it runs.
      if (fieldText(*batrun, "NeedRun") != "Y" ||
          !TIMEPASS(fieldText(*batrun, "TimeFm"), fieldText(*batrun, "TimeTo"),
                    common::now().time)) {
        continue;
      }
      const uint32_t row = batrun->recno();
      // runRow comes first so every due row runs even after an earlier one failed. With allDone
      // first, && would skip the call.
      allDone = runRow(batchCallOf(fieldText(*batrun, "FuncName"))) && allDone;
      // The process may have left another area current and moved nothing of ours; the row is
      // taken up again where it was.
      if (!ws.select(kAlias).ok() || !batrun->goTo(row).ok()) {
        common::appendErrorLog("Batch run: the batch schedule was lost during the pass.");
        return false;
      }
    }
    return allDone;
  }

  bool runRow(const BatchCall& call) {
    // Only capitalised here, since batchCallOf already trimmed the name. boundBatchProcess trims
    // and capitalises again. inTable uses this key to tell a name outside the table from one that
    // is merely unbound.
    const std::string key = xbase::toUpperAscii(call.name);
    const BatchProcess* process = boundBatchProcess(key);
    if (process == nullptr) {
      common::appendErrorLog(
          "Batch run: " + (call.name.empty() ? std::string("(no name)") : call.name) +
          (inTable(key) ? " is not available in this version of the program."
                        : " is not a process a batch row can name."));
      return false;
    }
    if (shown()) {
      kit::DBMSGON(common::engChi("Process ", "執行 "_b5) + call.name + "  ");
    }
    // The process gets true for automatic even in an interactive pass.
    const bool done = (*process)(true, call.count);
    if (shown()) {
      kit::DBMSGOFF();
    }
    if (!done) {
      common::appendErrorLog("Batch run: " + call.name + " did not finish its work.");
    }
    return done;
  }

  const bool xAuto;
  std::string xBatRunBack;
  std::string xArea;
  uint32_t xRec = 0;
  bool opened = false;
};

}  // namespace

const std::vector<BatchName>& batchNames() {
  static const std::vector<BatchName> names = {
      {"STM303", "Download daily reports", "of the missing trading days"},
      {"STM300", "Import summary data", "newest one file"},
      {"STM301", "Import detail data", "newest one file"},
      {"STM602A", "Top Something list", "by raise"},
      {"STM602B", "Top Something list", "by decline"},
      {"STM602C", "Top Something list", "by shares traded"},
      {"STM602D", "Top Something list", "by turnover"},
      {"STM604A", "Slow Movement scan", "raise"},
      {"STM604B", "Slow Movement scan", "decline"},
      {"STM604C", "Slow Movement scan", "high"},
      {"STM604D", "Slow Movement scan", "no change"},
      {"STM610", "Top Suspect scan", ""},
      {"STM615", "New Stock scan", ""},
      {"STM620", "Trade Type scan", ""},
      {"STM622", "Bid Freely scan", ""},
      {"STM630", "Period Highest or Lowest scan", "both tests"},
      {"STM112", "Short selling listing", ""},
      {"STM425", "Stock Price Compare", "newest trading day"},
      {"STM406", "Monitor level check", "(stop use)"},
      {"STM407", "Monitor level report", "(stop use)"},
  };
  return names;
}

bool bindBatchProcess(std::string_view name, BatchProcess process) {
  const std::string key = keyOf(name);
  if (!inTable(key)) {
    return false;
  }
  if (process) {
    bindings()[key] = std::move(process);
  } else {
    bindings().erase(key);
  }
  return true;
}

const BatchProcess* boundBatchProcess(std::string_view name) {
  auto it = bindings().find(keyOf(name));
  return it == bindings().end() ? nullptr : &it->second;
}

bool TIMEPASS(std::string_view from, std::string_view to, std::string_view now) {
  // The bounds are compared as text, which orders "HH:MM" correctly; only the blank test trims
  // them. Example: from "09:00", to "17:30" and now "17:30:59" gives "17:30", which is not above
  // the end, so the window holds.
  const std::string_view hhmm = now.substr(0, 5);
  const bool hasFrom = !xbase::allTrim(from).empty();
  const bool hasTo = !xbase::allTrim(to).empty();
  if (hasFrom && hhmm < from) {
    return false;
  }
  if (hasTo && hhmm > to) {
    return false;
  }
  return true;
}

BatchCall batchCallOf(std::string_view funcName) {
  BatchCall call{xbase::allTrim(funcName), {}};
  // The search is case-sensitive and matches anywhere in the name. "STM300" gets count "1",
  // "stm300" gets "", and a longer name containing "STM301" also gets "1".
  if (call.name.find("STM300") != std::string::npos ||
      call.name.find("STM301") != std::string::npos) {
    call.count.assign(1, '1');
  }
  return call;
}

bool XSTM506(bool automatic) {
  return Pass(automatic).run();
}

}  // namespace utilities
