#include "shell/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "common/app_state.h"
#include "common/error_log.h"
#include "common/kit_hooks.h"
#include "common/language.h"
#include "common/table_access.h"
#include "integrity/check_integrity.h"
#include "platform/kit/font_settings.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/kit/window_host.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/index_check.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/workspace.h"
#include "shell/main_menu.h"
#include "shell/reindex.h"
#include "shell/shell_tables.h"
#include "shell/subsystems.h"
#include "shell/unattended_jobs.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace kit::literals;

std::string& programFolderSetting() {
  static std::string folder;
  return folder;
}

RunEnd& runEnd() {
  static RunEnd end = RunEnd::kWindowClosed;
  return end;
}

// Why the last start stopped early, for the unattended run's report.
std::string& stopReason() {
  static std::string reason;
  return reason;
}

bool occursIn(const std::string& piece, const std::string& text) {
  return text.find(piece) != std::string::npos;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string tablePath(const std::string& folder, const std::string& table) {
  return xbase::resolveFileName(folder + table, ".DBF");
}

// DFCHKPAR: `parameter` is one of the arguments, each trimmed and compared in capitals.
bool DFCHKPAR(const std::vector<std::string>& args, const std::string& parameter) {
  for (const std::string& a : args) {
    if (xbase::toUpperAscii(xbase::allTrim(a)) == parameter) {
      return true;
    }
  }
  return false;
}

std::string fieldText(xbase::WorkArea& area, const char* name) {
  auto value = area.field(name);
  return value.ok() && value->isText() ? value->text() : std::string();
}

// A new installation has no RUNONCE table: every table of the dictionary is created and the
// rows the system cannot work without are filled in, RUNONCE "Y" among them.
// The filter of the tables (file names in capitals) that an upgrade has just created: the only
// ones into which rows are filled, so that a row the user deleted from a table that was there
// stays deleted.
TableFilter createdTables(std::set<std::string> created) {
  return [created = std::move(created)](std::string_view table) {
    return created.contains(xbase::toUpperAscii(std::string(table)));
  };
}

void installWhenNew(const std::string& folder) {
  if (fileExists(tablePath(folder, "RUNONCE"))) {
    return;
  }
  std::set<std::string> created;
  for (const xbase::TableUpgradeResult& r :
       xbase::DataDictionary::global().createOrUpgradeAll(folder)) {
    if (!r.status.ok()) {
      kit::DBMSGERR(r.table + ": " + r.status.message());
    } else if (r.outcome.action == xbase::UpgradeAction::kCreated) {
      created.insert(xbase::toUpperAscii(r.table));
    }
  }
  if (xbase::Status s = integrity::writeDataDictionaryTable(folder); !s.ok()) {
    kit::DBMSGERR(s.message());
  }
  if (xbase::Status s = seedAllTables(folder, createdTables(std::move(created))); !s.ok()) {
    kit::DBMSGERR(s.message());
  }
  if (xbase::Status s = shell::seedTables(folder); !s.ok()) {
    kit::DBMSGERR(s.message());
  }
}

// The first run's work, with RUNONCE open exclusively.
void firstRun() {
  DDUPDDBF();
  if (firstRunStockCodeConversion()) {
    firstRunStockCodeConversion()();
  }
  REINDEXNOW();
  if (xbase::WorkArea* runonce = xbase::Workspace::active().find("RUNONCE")) {
    if (runonce->goTop().ok() && !runonce->eof()) {
      xbase::Status s = runonce->replace("IsFirstRun", std::string("N"));
      if (s.ok()) {
        s = runonce->commit();
      }
      if (!s.ok()) {
        kit::DBMSGERR(s.message());
      }
    }
  }
}

// Shows the progress of a long dictionary operation under `title`, rewriting the message line
// only when the item or its whole percentage changes.
class ProgressLine {
 public:
  explicit ProgressLine(std::string title) : title_(std::move(title)) { kit::DBMSGON(title_); }
  ~ProgressLine() { kit::DBMSGOFF(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void operator()(const xbase::DictionaryProgress& p) {
    int percent = p.total == 0 ? 0 : static_cast<int>(100.0 * p.done / p.total);
    if (p.item == item_ && percent == percent_) {
      return;
    }
    item_ = p.item;
    percent_ = percent;
    kit::DBMSGUPD(title_ + " " + std::to_string(p.item) + "/" + std::to_string(p.count) + " " +
                  std::string(p.name) + " " + std::to_string(percent) + "%");
  }

 private:
  std::string title_;
  int item_ = -1;
  int percent_ = -1;
};

// How long a start waits for the start of another copy on the same folder (see StartLock).
constexpr std::chrono::seconds kStartLockWait{120};
constexpr std::chrono::milliseconds kStartLockPause{100};

// The start of one copy of the program on a folder, from before a new installation is made up
// to the end of a pending first run (RUNONCE closed), runs under an exclusive lock of the
// program's folder: copies started together make the installation, the first run and the
// rebuild of a damaged index of STLANG one after the other instead of over each other's files.
// A copy waits at most kStartLockWait for the lock and then goes on without it.
class StartLock {
 public:
  explicit StartLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        break;  // no locks on this file system
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        break;
      }
      std::this_thread::sleep_for(kStartLockPause);
    }
  }
  ~StartLock() {
    if (fd_ >= 0) {
      ::close(fd_);  // releases the lock
    }
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

 private:
  int fd_ = -1;
};

std::optional<StartLock>& startLock() {
  static std::optional<StartLock> lock;
  return lock;
}

// A start that cannot go on.
bool stopStart(const std::string& reason) {
  stopReason() = reason;
  runEnd() = RunEnd::kStartStopped;
  return false;
}

// How long a start waits for another copy of the program that holds STLANG or its index while
// it rebuilds a damaged index, and the pause between two looks.
constexpr std::chrono::seconds kTextTableWait{20};
constexpr std::chrono::milliseconds kTextTablePause{100};

// Whether the table's index files can be used as they are (see checkIndexFile): OK, Locked when
// one of them is held by another copy, or the first other failure.
xbase::Status checkIndexFiles(const std::string& folder, const xbase::TableDecl& table) {
  xbase::Status busy;
  for (const xbase::IndexDecl& index : table.indexes) {
    xbase::Status s = checkIndexFile(folder, table, index);
    if (!s.ok() && !s.isLocked()) {
      return s;
    }
    if (s.isLocked()) {
      busy = s;
    }
  }
  return busy;
}

// STLANG's step of the start: its index files are built anew only when one is damaged, and the
// table is opened for the whole run on the main window's open stack. Copies of the program
// started together wait for each other: a copy that finds the table or an index held by another
// copy (which rebuilds it) looks again after a pause, for at most kTextTableWait. While the
// table is opened, a shared open of it is held, so that no copy can take it exclusively between
// the last look and the open.
bool openTextTable(MainMenu& m) {
  const std::string& folder = common::app().pExePath;
  xbase::DataDictionary& dictionary = xbase::DataDictionary::global();
  const xbase::TableDecl* stlang = dictionary.find("STLANG");
  if (stlang == nullptr) {
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kTextTableWait;
  std::unique_ptr<xbase::WorkArea> held;
  for (;;) {
    bool busy = false;
    if (xbase::Status s = checkIndexFiles(folder, *stlang); s.isLocked()) {
      busy = true;
    } else if (!s.ok()) {
      auto built = dictionary.reindex(folder, "STLANG");
      busy = !built.ok() && built.status().isLocked();
      if (built.ok()) {
        for (const xbase::IndexBuildResult& r : *built) {
          busy = busy || r.status.isLocked();
        }
      }
    }
    if (!busy) {
      auto probe = xbase::WorkArea::open(tablePath(folder, "STLANG"), xbase::ShareMode::kShared);
      if (probe.ok()) {
        held = std::move(*probe);
      }
      busy = !probe.ok() && probe.status().isLocked();
    }
    if (!busy || std::chrono::steady_clock::now() >= deadline) {
      break;
    }
    std::this_thread::sleep_for(kTextTablePause);
  }
  return kit::DFUSE("StLang", 0, m.openStack);
}

// An index that the start found damaged and could not build anew: which one, why, and how to
// rebuild it (for the error log of an unattended run as much as for the user).
std::string notRebuiltText(const std::string& index, const std::string& table,
                           const std::string& why) {
  const std::string file = xbase::toUpperAscii(index) + ".NTX";
  const std::string dbf = xbase::toUpperAscii(table) + ".DBF";
  return common::engChi(
      "The index " + file + " of " + dbf +
          " must be rebuilt (damaged, or left in the middle of a change) and could not be: " + why +
          "//Close the other copies of the program that use " + dbf +
          ", then start the program again (its start rebuilds the index) or choose G.About, "
          "1.Reindex files.",
      "索引 "_b5 + file + " (" + dbf + ") 須重建 (已損壞或在更改中途停止), 但未能重建: "_b5 + why +
          "//請關閉其他使用 "_b5 + dbf +
          " 的程式, 然後重新啟動程式 (啟動時會重建索引), 或選擇 G.About, 1.Reindex files。"_b5);
}

// Names on standard error, before the main window opens, every argument that looks like a switch
// ("/" first) and is none here: it has no effect on this path.
void nameUnusedSwitches(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string a = xbase::allTrim(args[i]);
    if (a.empty() || a.front() != '/' || xbase::toUpperAscii(a) == "/UPD") {
      continue;
    }
    const std::string why = switchOf(a).empty() || i == 0
                                ? " is no switch of this program"
                                : " runs its job only as the first argument";
    std::fprintf(stderr, "tolvo-stock: %s%s; the main window opens without it.\n", args[i].c_str(),
                 why.c_str());
  }
  std::fflush(stderr);
}

}  // namespace

xbase::Status checkIndexFile(const std::string& folder, const xbase::TableDecl& table,
                             const xbase::IndexDecl& index) {
  const std::string indexPath = xbase::resolveFileName(folder + index.name, ".NTX");
  auto file = xbase::NtxIndex::open(indexPath, xbase::ShareMode::kShared, /*readOnly=*/true);
  if (!file.ok()) {
    return file.status();
  }
  if ((*file)->unique() != index.unique ||
      !xbase::equalsIgnoreCase(xbase::allTrim((*file)->expressionText()),
                               xbase::allTrim(index.key))) {
    return xbase::Status::Corruption(index.name + ": built with another key");
  }
  file->reset();
  // Reads the first and last entries, the pages from the root down on each side.
  auto rebuild = xbase::indexNeedsRebuild(indexPath, tablePath(folder, table.fileName));
  if (!rebuild.ok()) {
    return rebuild.status();
  }
  if (*rebuild) {
    return xbase::Status::Corruption(index.name +
                                     ": damaged, left in the middle of a change or past its table");
  }
  return xbase::Status::Ok();
}

int exitStatus(RunEnd end) {
  switch (end) {
    case RunEnd::kWindowClosed:
    case RunEnd::kQuit:
    case RunEnd::kJobSucceeded:
      return 0;
    case RunEnd::kJobFailed:
    case RunEnd::kStartStopped:
      return 1;
    case RunEnd::kJobNotBuilt:
      return 2;
  }
  return 1;
}

void setProgramFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  programFolderSetting() = std::move(folder);
}

const std::string& DFEXEPATH() {
  return programFolderSetting();
}

std::function<void()>& firstRunStockCodeConversion() {
  static std::function<void()> conversion;
  return conversion;
}

bool DBESYS() {
  common::AppState& app = common::app();
  runEnd() = RunEnd::kWindowClosed;
  stopReason().clear();
  app.pExePath = DFEXEPATH();
  // The error log is known from here on, so that what goes wrong at start is kept too.
  app.pErrorLogFile = app.pExePath + "AllError.log";
  std::error_code ec;
  fs::current_path(app.pExePath, ec);
  kit::setTableFolder(app.pExePath);
  startLock().emplace(app.pExePath);
  installWhenNew(app.pExePath);
  // The kit's fonts; without a readable settings file it keeps its defaults.
  (void)kit::loadFontSettings(app.pExePath + kit::kFontSettingsFile);

  app.pSysLang = "ENG";
  app.pNeedDetailData = false;
  app.pVersion = "x";
  if (common::SNETUSE("STPARAM", false, 1)) {
    xbase::Workspace& ws = xbase::Workspace::active();
    if (xbase::WorkArea* stparam = ws.find("STPARAM")) {
      app.pSysLang = fieldText(*stparam, "SysLang");
      app.pVersion = xbase::allTrim(fieldText(*stparam, "SysVer"));
      app.pNeedDetailData = fieldText(*stparam, "NeedDetlDa") == "Y";
    }
    ws.close("STPARAM");
    return true;
  }
  // Held by another copy, the defaults stay, and so they do for a missing table (which "/UPD"
  // creates); a table that is there but cannot be read stops the start.
  auto probe = xbase::WorkArea::open(tablePath(app.pExePath, "STPARAM"), xbase::ShareMode::kShared);
  if (probe.ok() || probe.status().isLocked() || probe.status().isNotFound()) {
    return true;
  }
  return stopStart("The system parameter table STPARAM cannot be read: " +
                   probe.status().message());
}

void DDUPDDBF() {
  common::AppState& app = common::app();
  xbase::Workspace& ws = xbase::Workspace::active();
  const bool stlangOpen = ws.find("StLang") != nullptr;
  ws.close("StLang");
  // A table that this program holds exclusively (RUNONCE during the first run) is in use by its
  // caller and is left as it is.
  std::vector<const xbase::TableDecl*> tables;
  for (const xbase::TableDecl* t : xbase::DataDictionary::global().tables()) {
    xbase::WorkArea* open = ws.find(t->alias);
    if (open == nullptr) {
      open = ws.find(t->fileName);
    }
    if (open == nullptr || !open->exclusive()) {
      tables.push_back(t);
    }
  }
  std::vector<std::pair<std::string, xbase::Status>> failures;
  std::set<std::string> created;
  {
    ProgressLine progress(common::engChi("Updating", "正在更新"_b5));
    const int count = static_cast<int>(tables.size());
    for (int i = 0; i < count; ++i) {
      const xbase::TableDecl& t = *tables[static_cast<size_t>(i)];
      auto outcome = xbase::DataDictionary::global().upgrade(
          app.pExePath, t.fileName, [&](const xbase::DictionaryProgress& p) {
            progress(xbase::DictionaryProgress{i + 1, count, p.name, p.done, p.total});
          });
      if (!outcome.ok()) {
        failures.emplace_back(t.fileName, outcome.status());
      } else if (outcome->action == xbase::UpgradeAction::kCreated) {
        created.insert(xbase::toUpperAscii(t.fileName));
      }
    }
  }
  for (const auto& [table, status] : failures) {
    kit::DBMSGERR(table + ": " + status.message());
  }
  if (xbase::Status s = integrity::writeDataDictionaryTable(app.pExePath); !s.ok()) {
    kit::DBMSGERR(s.message());
  }
  if (xbase::Status s = seedAllTables(app.pExePath, createdTables(std::move(created))); !s.ok()) {
    kit::DBMSGERR(s.message());
  }
  if (stlangOpen) {
    // STLANG open again for the keyed texts; DFUSE tells the user when it cannot be opened.
    (void)kit::DFUSE("StLang", 0, menu().openStack);
  }
}

void DDINDEX(int /*mode*/) {
  const std::string& folder = common::app().pExePath;
  xbase::DataDictionary& dictionary = xbase::DataDictionary::global();
  for (const xbase::TableDecl* table : dictionary.tables()) {
    if (table->indexes.empty() || !fileExists(tablePath(folder, table->fileName))) {
      continue;
    }
    // An index that another copy holds is in use, not damaged.
    xbase::Status usable = checkIndexFiles(folder, *table);
    if (usable.ok() || usable.isLocked()) {
      continue;
    }
    auto built = dictionary.reindex(folder, table->fileName);
    if (!built.ok()) {
      kit::DBMSGERR(built.status().message());
      continue;
    }
    for (const xbase::IndexBuildResult& r : *built) {
      if (!r.status.ok()) {
        kit::DBMSGERR(notRebuiltText(r.index, table->fileName, r.status.message()));
      }
    }
  }
}

bool MENUEXE(const std::vector<std::string>& args) {
  common::AppState& app = common::app();
  runEnd() = RunEnd::kWindowClosed;
  stopReason().clear();
  auto argument = [&args](size_t position) {
    return position <= args.size() ? std::optional<std::string>(args[position - 1]) : std::nullopt;
  };

  // The PUBLIC variables of the run.
  app.p500CodeAry.clear();
  app.p500CodePos = 0;
  app.pIsDevelop = common::SETDEVELOP();
  app.pHkexTxtDir = developerTextFolder(fs::path(app.pExePath).parent_path().parent_path());
  app.pErrorLogFile = app.pExePath + "AllError.log";
  app.pDlyDatDir =
      app.pExePath.substr(0, app.pExePath.size() >= 4 ? app.pExePath.size() - 4 : 0) + "DLYDAT/";
  xbase::setDeletedHidden(true);

  // STLANG stays open for the keyed texts.
  MainMenu& m = menu();
  m.quit = false;
  if (!openTextTable(m)) {
    return stopStart("The text table STLANG cannot be opened.");
  }

  if (!common::SNETUSE("RUNONCE", true, 5)) {
    return stopStart("The table RUNONCE cannot be opened.");
  }
  if (xbase::WorkArea* runonce = xbase::Workspace::active().find("RUNONCE")) {
    if (runonce->goTop().ok() && fieldText(*runonce, "IsFirstRun") == "Y") {
      firstRun();
    }
  }
  xbase::Workspace::active().close("RUNONCE");

  std::error_code ec;
  if (!fs::is_directory(app.pDlyDatDir, ec)) {
    fs::create_directories(app.pDlyDatDir, ec);
    if (ec || !fs::is_directory(app.pDlyDatDir)) {
      kit::DBMSGERR(common::english() ? "Cannot create " + app.pDlyDatDir
                                      : "不能產生 "_b5 + app.pDlyDatDir);
    }
  }

  if (auto first = argument(1)) {
    std::string name = switchOf(*first);
    if (!name.empty()) {
      // A copy stopped in the middle of a change leaves indexes to rebuild: an unattended run
      // rebuilds them as the main window's start does, before its job needs them.
      DDINDEX(0);
      startLock().reset();
      switch (runJob(name, argument(2).value_or(""), argument(3).value_or(""))) {
        case JobOutcome::kSucceeded:
          runEnd() = RunEnd::kJobSucceeded;
          break;
        case JobOutcome::kFailed:
          runEnd() = RunEnd::kJobFailed;
          break;
        case JobOutcome::kNotBuilt:
          runEnd() = RunEnd::kJobNotBuilt;
          break;
      }
      return false;
    }
  }

  // The main window.
  nameUnusedSwitches(args);
  std::string cState = argument(1).value_or("i");
  const std::string closeMode = argument(6).value_or("r");
  if (DFCHKPAR(args, "/UPD")) {
    DDUPDDBF();
  }
  DDINDEX(0);
  startLock().reset();
  if (!occursIn(cState, "iam")) {
    cState = "i";
  }

  bool result = false;
  if (++m.openCount == 1) {
    m.aInh.clear();
    m.cState = cState;
    MENUDBF();
    kit::Window& w = MENUACT();
    kit::TBCONFIG(w);
    w.host()->show();
    MENUINK();
    if (m.quit) {
      --m.openCount;
      runEnd() = RunEnd::kQuit;
      return false;
    }
    MENUEND(closeMode);
    result = true;
    kit::DFCLOSE(m.openStack);
  }
  --m.openCount;
  runEnd() = RunEnd::kWindowClosed;
  return result;
}

RunEnd lastRunEnd() {
  return runEnd();
}

void EXITMENU() {
  startLock().reset();
  xbase::Workspace::active().closeAll();
  menu().openStack.clear();
}

int run(const CommandLine& commandLine) {
  if (!commandLine.ok) {
    std::fprintf(stderr, "tolvo-stock: %s\n", commandLine.error.c_str());
    return 1;
  }
  const std::string folder = programFolder(commandLine.root);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "tolvo-stock: cannot create %s: %s\n", folder.c_str(),
                 ec.message().c_str());
    return 1;
  }
  if (xbase::Status s = registerAll(); !s.ok()) {
    std::fprintf(stderr, "tolvo-stock: %s\n", s.message().c_str());
    return 1;
  }
  const bool unattended = !switchOf(commandLine.argument(1)).empty();
  std::optional<UnattendedSink> sink;
  if (unattended) {
    sink.emplace();
  }
  std::vector<std::string> args = commandLine.args;
  if (args.size() > 7) {
    args.resize(7);
  }
  setProgramFolder(folder);
  if (DBESYS()) {
    MENUEXE(args);
  }
  EXITMENU();
  if (lastRunEnd() == RunEnd::kStartStopped) {
    std::fprintf(stderr, "tolvo-stock: %s\n", stopReason().c_str());
    // The reason is on standard error already; a log that cannot be written has no other place.
    (void)common::appendErrorLog(stopReason());
  }
  return exitStatus(lastRunEnd());
}

}  // namespace shell
