/*
 * Supports the test binary: it runs the built program in a child process and captures its output,
 * makes throwaway folders, and swaps process-wide registrations (jobs, batch bindings, current
 * folder, declared tables) for the lifetime of a scoped object whose destructor puts them back. A
 * gtest listener, installed from main, registers the program once before the first test, then
 * snapshots a ProcessState before and after each test and turns every difference into a named
 * line. Any difference sets a flag that main reads after RUN_ALL_TESTS to fail the run. So each
 * scoped helper must be destroyed before its test ends, or the guard reports the swap as a leak.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "common/clock.h"
#include "common/display_helpers.h"
#include "editors/stm100.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/screen_registry.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/ntx_page.h"
#include "platform/xbase/workspace.h"
#include "shell/startup.h"
#include "shell/subsystems.h"
#include "shell/unattended_jobs.h"
#include "texts/keyed_texts.h"
#include "utilities/batch_runner.h"
#include "utilities/purge.h"

namespace testing_support {

// The registry is made on the first call and never freed, so every later call, from any fixture,
// gets the same object; the initialisation of a function-local static runs only once, even when
// threads call at the same time.
const texts::KeyedTextRegistry& programTexts() {
  // Built once and kept for the test run; a registration that fails leaves it as far as it got,
  // and the test of the registration itself reports why.
  static const texts::KeyedTextRegistry* registry = [] {
    auto* shipped = new texts::KeyedTextRegistry;
    (void)shell::registerAllKeyedTexts(*shipped);
    return shipped;
  }();
  return *registry;
}

// Both keys lose trailing blanks and are upper-cased before comparing, so "ok  " finds a row keyed
// "OK"; the first matching row wins. Only pSysLang exactly "ENG" gives the English text; any other
// value, "" included, gives the Chinese one.
std::string shippedText(const std::string& key) {
  for (const texts::KeyedText& row : programTexts().rows()) {
    if (xbase::toUpperAscii(xbase::rTrim(row.key)) == xbase::toUpperAscii(xbase::rTrim(key))) {
      return common::app().pSysLang == "ENG" ? row.english : row.chinese;
    }
  }
  return {};
}

// mkdtemp replaces the XXXXXX in `pattern` in place and creates the folder under that unique name;
// when it fails, path_ stays empty and path() returns an empty path.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvo-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made != nullptr ? std::filesystem::path(made) : std::filesystem::path();
}

// An empty path (creation failed) is skipped, so nothing relative to the current folder is
// removed; the error_code overload keeps remove_all from throwing out of a destructor.
TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) {
    std::filesystem::remove_all(path_, ec);
  }
}

// The child sends its standard output into the pipe and execs argv[0], searched on PATH; 127 is
// its exit code when exec fails. Returns -1 when the pipe cannot be made or when the child did not
// exit normally, e.g. it was killed by a signal.
int runProgram(const std::vector<std::string>& argv, std::string* out) {
  int pipefd[2];
  if (pipe(pipefd) != 0) {
    return -1;
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipefd[1], STDOUT_FILENO);
    close(pipefd[0]);
    close(pipefd[1]);
    std::vector<char*> args;
    for (const auto& a : argv) {
      args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent must drop its own write end, or read below never sees end of file and the loop
  // waits forever.
  close(pipefd[1]);
  std::string collected;
  char buf[4096];
  ssize_t n;
  // The output is drained before waitpid, so a child writing more than the pipe holds is not left
  // blocked waiting for a reader.
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) {
    collected.append(buf, static_cast<size_t>(n));
  }
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out != nullptr) {
    *out = std::move(collected);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// env removes the three display variables; `sh -c` redirects standard error into standard output
// and then execs `program` ($0) with the remaining arguments as "$@", so the exit status is the
// program's own.
int runWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                      std::string* out) {
  std::vector<std::string> argv = {"env",
                                   "-u",
                                   "DISPLAY",
                                   "-u",
                                   "WAYLAND_DISPLAY",
                                   "-u",
                                   "QT_QPA_PLATFORM",
                                   "sh",
                                   "-c",
                                   "exec \"$0\" \"$@\" 2>&1",
                                   program};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, out);
}

// registerAll() runs first so the job saved is the program's own. When the switch has no job, job_
// stays empty and the destructor adds an empty Job under name_.
JobSetAside::JobSetAside(std::string name, Job replacement) : name_(std::move(name)) {
  EXPECT_TRUE(shell::registerAll().ok());
  if (const shell::Job* job = shell::JobRegistry::global().find(name_); job != nullptr) {
    job_ = *job;
  }
  shell::JobRegistry::global().add(name_, std::move(replacement));
}

JobSetAside::~JobSetAside() {
  shell::JobRegistry::global().add(name_, job_);
}

void markIndexLeftMidChange(const std::string& path) {
  std::fstream ntx(path, std::ios::binary | std::ios::in | std::ios::out);
  ntx.seekp(xbase::kNtxChangeMarkOffset);
  ntx.write(xbase::kNtxChangeMark.data(),
            static_cast<std::streamsize>(xbase::kNtxChangeMark.size()));
  EXPECT_TRUE(ntx.good()) << path;
}

// Each bound process is copied into saved_ before its name is bound to an empty process, so a test
// starts with every batch name unbound.
BatchBindingsSetAside::BatchBindingsSetAside() {
  for (const utilities::BatchName& n : utilities::batchNames()) {
    if (const utilities::BatchProcess* p = utilities::boundBatchProcess(n.name); p != nullptr) {
      saved_.emplace_back(n.name, *p);
    }
    utilities::bindBatchProcess(n.name, {});
  }
}

// Every name is cleared first, so a binding the test made under a name that had none before is
// dropped too; then only the saved bindings are restored.
BatchBindingsSetAside::~BatchBindingsSetAside() {
  for (const utilities::BatchName& n : utilities::batchNames()) {
    utilities::bindBatchProcess(n.name, {});
  }
  for (const auto& [name, process] : saved_) {
    utilities::bindBatchProcess(name, process);
  }
}

// previous_ is read before the change. The throwing overload is used here, so a folder that cannot
// be entered throws from the constructor and no destructor runs.
CurrentFolder::CurrentFolder(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

// The error_code overload keeps a destructor from throwing when the old folder is gone.
CurrentFolder::~CurrentFolder() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
}

// Only names this object added are removed; declarations that existed before it are left alone.
DeclaredTables::~DeclaredTables() {
  for (const std::string& name : added_) {
    xbase::DataDictionary::global().remove(name);
  }
}

// A name already declared counts as Ok but is not recorded, so the destructor never removes a
// declaration it did not make; a failed add is not recorded either.
xbase::Status DeclaredTables::add(xbase::TableDecl table) {
  xbase::DataDictionary& dd = xbase::DataDictionary::global();
  if (dd.find(table.fileName) != nullptr) {
    return xbase::Status::Ok();
  }
  std::string name = table.fileName;
  xbase::Status s = dd.add(std::move(table));
  if (s.ok()) {
    added_.push_back(std::move(name));
  }
  return s;
}

namespace {

// What one test may change in the process and must put back: the current folder, the
// environment, the application state, the clock and the program's registries. The program's
// own registration is made once before the first test, so every test starts from what the
// program starts from, whatever ran before it.
struct ProcessState {
  std::string folder;
  std::vector<std::string> environment;
  common::AppState app;
  // Each entry is "name type", with the callable's target_type name or "(none)", so swapping a
  // hook for a callable of another type, or clearing it, shows up; a replacement of the same type
  // does not.
  std::vector<std::string> hooks;
  std::vector<std::string> tables;
  // Only the count is kept, so a test that changes a text without changing the number of rows goes
  // unseen.
  size_t keyedTexts = 0;
  std::vector<std::string> screens;
  std::vector<std::string> jobs;
  std::vector<std::string> batchBindings;
  std::vector<std::string> openFiles;

  // Environment entries are sorted so the comparison does not depend on the order of environ.
  static ProcessState read() {
    ProcessState s;
    std::error_code ec;
    s.folder = std::filesystem::current_path(ec).string();
    for (char** e = environ; *e != nullptr; ++e) {
      s.environment.emplace_back(*e);
    }
    std::sort(s.environment.begin(), s.environment.end());
    s.app = common::app();
    auto hook = [&s](const char* name, const auto& function) {
      s.hooks.push_back(std::string(name) + " " +
                        (function ? function.target_type().name() : "(none)"));
    };
    hook("clock", common::clockSource());
    hook("chart window", common::chartWindowHook());
    hook("desktop height", common::desktopHeightHook());
    hook("news import", editors::newsImportHook());
    hook("code conversion", shell::firstRunStockCodeConversion());
    hook("free space", utilities::freeSpaceSource());
    const kit::Hooks& kit = kit::hooks();
    hook("kit message table 1", kit.stdMsg);
    hook("kit message table 2", kit.stdMsg1);
    hook("kit language", kit.language);
    hook("kit help", kit.help);
    hook("kit print window", kit.printWindow);
    hook("kit words", kit.word);
    for (const xbase::TableDecl* t : xbase::DataDictionary::global().tables()) {
      s.tables.push_back(t->fileName);
    }
    s.keyedTexts = texts::KeyedTextRegistry::global().rows().size();
    for (const std::string& id : kit::ScreenRegistry::global().ids()) {
      // Screens and jobs are recorded with their callable's type, like the hooks, so replacing one
      // with a callable of another type counts as a change.
      s.screens.push_back(id + " " + kit::ScreenRegistry::global().find(id)->target_type().name());
    }
    for (const std::string& name : shell::JobRegistry::global().switches()) {
      s.jobs.push_back(name + " " + shell::JobRegistry::global().find(name)->target_type().name());
    }
    for (const utilities::BatchName& n : utilities::batchNames()) {
      if (const utilities::BatchProcess* p = utilities::boundBatchProcess(n.name); p != nullptr) {
        s.batchBindings.push_back(std::string(n.name) + " " + p->target_type().name());
      }
    }
    s.openFiles = xbase::Workspace::active().openFiles();
    return s;
  }
};

// Scalar form: adds "what: before -> after" only when the two differ.
void tellDifference(std::vector<std::string>& out, const char* what, const std::string& before,
                    const std::string& after) {
  if (before != after) {
    out.push_back(std::string(what) + ": " + before + " -> " + after);
  }
}

// Names what `after` gained and lost against `before` (both sorted or both in one fixed order).
void tellDifference(std::vector<std::string>& out, const char* what,
                    const std::vector<std::string>& before, const std::vector<std::string>& after) {
  if (before == after) {
    return;
  }
  // Sorted copies let set_difference work as a multiset difference: before {a,b}, after {b,c}
  // gives gained [c], lost [a]; before {a}, after {a,a} gives gained [a]. Lists holding the same
  // items in another order still add a line, with both lists empty.
  std::vector<std::string> a = before;
  std::vector<std::string> b = after;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> gained;
  std::vector<std::string> lost;
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(gained));
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(lost));
  out.push_back(std::string(what) + ": gained " + ::testing::PrintToString(gained) + ", lost " +
                ::testing::PrintToString(lost));
}

// Turns the state into "name=value" lines for the list comparison. It is used only when operator==
// reports a difference, so a change in a field not listed here gives a line with empty gained and
// lost lists.
std::vector<std::string> appFields(const common::AppState& a) {
  std::string codes;
  for (const std::string& c : a.p500CodeAry) {
    codes += c + ",";
  }
  return {"pExePath=" + a.pExePath,
          "pSysLang=" + a.pSysLang,
          "pNeedDetailData=" + std::to_string(a.pNeedDetailData),
          "pVersion=" + a.pVersion,
          "p500CodeAry=" + codes,
          "p500CodePos=" + std::to_string(a.p500CodePos),
          "pDecodeSeed=" + a.pDecodeSeed,
          "pStCodeSeed=" + a.pStCodeSeed,
          "pIsDevelop=" + std::to_string(a.pIsDevelop),
          "pHkexTxtDir=" + a.pHkexTxtDir,
          "pErrorLogFile=" + a.pErrorLogFile,
          "pDlyDatDir=" + a.pDlyDatDir};
}

// Fails the run (exit status 1) when a test leaves the process other than it found it, naming
// the test and what it changed, and puts the state back where it can so that later tests are
// not misled by it.
class StateGuard : public ::testing::EmptyTestEventListener {
 public:
  // A function-local static, so the flag exists before any listener does and main can read it
  // after the run; once set it stays true.
  static bool& leaked() {
    static bool value = false;
    return value;
  }

 private:
  // The program's registration happens before the first OnTestStart snapshot, so it is part of the
  // baseline and not counted as a change made by the first test.
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    EXPECT_TRUE(shell::registerAll().ok());
  }
  void OnTestStart(const ::testing::TestInfo&) override { before_ = ProcessState::read(); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ProcessState after = ProcessState::read();
    std::vector<std::string> changes;
    tellDifference(changes, "current folder", before_.folder, after.folder);
    tellDifference(changes, "environment", before_.environment, after.environment);
    // AppState is compared as a whole first; it is only broken into fields for the report.
    if (!(before_.app == after.app)) {
      tellDifference(changes, "application state", appFields(before_.app), appFields(after.app));
    }
    tellDifference(changes, "hooks", before_.hooks, after.hooks);
    tellDifference(changes, "tables", before_.tables, after.tables);
    tellDifference(changes, "keyed texts", std::to_string(before_.keyedTexts),
                   std::to_string(after.keyedTexts));
    tellDifference(changes, "screens", before_.screens, after.screens);
    tellDifference(changes, "jobs", before_.jobs, after.jobs);
    tellDifference(changes, "batch bindings", before_.batchBindings, after.batchBindings);
    tellDifference(changes, "files open in the workspace", before_.openFiles, after.openFiles);
    if (changes.empty()) {
      return;
    }
    leaked() = true;
    std::string text = std::string("[  LEAKED  ] ") + info.test_suite_name() + "." + info.name() +
                       " left the process changed:";
    for (const std::string& c : changes) {
      // Each change line is cut to 400 characters so a large registry difference cannot flood
      // standard error.
      text += "\n    " + c.substr(0, 400);
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::error_code ec;
    // Only the current folder and the application state are put back; hooks, registries, the
    // environment and open files stay as the test left them, and later tests compare against that
    // new state.
    std::filesystem::current_path(before_.folder, ec);
    common::app() = before_.app;
  }

  ProcessState before_;
};

}  // namespace

// The listener is appended with new and handed to gtest's listener list, which deletes it when the
// run ends.
void installStateGuard() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateGuard);
}

bool stateLeaked() {
  return StateGuard::leaked();
}

}  // namespace testing_support
