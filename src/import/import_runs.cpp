/*
 * Runs the summary and detail data-file imports through one routine, runImport, which a RunKind
 * sets up with its file letter, its order of files and its message texts. runImport checks the
 * parameter and the folder and lists the files with dataFilesOf. A run by hand then lets the
 * parameter form choose through the shared ImportFileChoice and the private variables xTotImp,
 * xCheckDataOnly and xRet. It builds a work list of files with their progress texts and passes
 * each file to a Unit bound to SummaryImport or DetailImport. The Unit's operations are called in
 * the order open, orders, importFile for each file, then close; close also runs when open fails.
 */
#include "import/import_runs.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "common/app_state.h"
#include "common/display_helpers.h"
#include "common/error_log.h"
#include "common/language.h"
#include "import/data_file_import.h"
#include "import/import_forms.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/number_text.h"

namespace import {

using namespace kit::literals;
namespace fs = std::filesystem;

namespace {

// What tells the summary run from the detail run.
struct RunKind {
  const char* id;  // "STM300"
  char letter;     // 'S'
  // Chooses the summary behaviour: picked files sorted by name, the newest files taken oldest
  // first, and refused() rather than box() for a missing folder or an empty one.
  bool summary;
  const char* importing;  // progress words, English and Chinese
  const char* importingChi;
  const char* checking;
  const char* checkingChi;
  const char* finished;  // English finish message
  const char* finishedChi;
  const char* processChi;  // the Chinese "Process" of the message window
  const char* noDataChi;   // the Chinese "No data in "
};

// The Chinese texts are UTF-8 literals; runImport turns them into Big5 through kit::utf8ToBig5
// (the chi lambda) only when it uses them.
constexpr RunKind kSummaryRun{"STM300",
                              'S',
                              true,
                              "Import Summary ",
                              "匯入收市數據 ",
                              "Checking Summary ",
                              "檢查收市數據 ",
                              "STM300 finished !  ",
                              "STM300 完成 !   ",
                              "工作中",
                              "目錄內沒有資料:"};
constexpr RunKind kDetailRun{"STM301",
                             'D',
                             false,
                             "Import Detail ",
                             "匯入買賣數據 ",
                             "Checking Detail ",
                             "檢查買賣數據 ",
                             "Stm301 finished !   ",
                             "STM301 完成 !   ",
                             "工作中  ",
                             "這裡沒有資料:"};

// A unit of four operations, as the run drives it.
struct Unit {
  std::function<bool()> open;
  std::function<void()> orders;
  // Takes the file name, the check-only flag and whether the message window was opened. A false
  // result leaves the run not all done but does not stop the later files.
  std::function<bool(const std::string&, bool, bool)> importFile;
  std::function<void()> close;
};

// Returns false for a missing parameter, a missing folder, no files or too large a count. It
// returns true when the form ends with xRet false, with nothing imported.
bool runImport(const RunKind& kind, bool automatic, const std::optional<std::string>& count) {
  const common::AppState& app = common::app();
  const std::string folder = app.pDlyDatDir;
  xbase::Value xTotImp{1};
  xbase::Value xCheckDataOnly{false};
  xbase::Value xRet{false};
  // The form reads and sets these by name only while the scope lives; xTotImp starts at 1 and
  // xCheckDataOnly at false.
  kit::PrivateScope privates{
      {"xTotImp", &xTotImp}, {"xCheckDataOnly", &xCheckDataOnly}, {"xRet", &xRet}};
  ImportFileChoice files;
  const UnitMessages messages(automatic);
  // Progress and finish windows appear for runs by hand, and for automatic runs only when
  // GETBACKRUN() gives "N".
  const bool shown = !automatic || common::GETBACKRUN() == "N";
  auto chi = [](const char* text) { return kit::utf8ToBig5(text); };

  // An automatic run needs a count that is present and not empty.
  if (automatic && (!count || count->empty())) {
    messages.box(std::string(kind.id) + common::engChi(" No Parameter !", " 沒有參數 !"_b5));
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    const std::string text = folder + common::engChi(" not found !", " 找不到 !"_b5);
    kind.summary ? messages.refused(text) : messages.box(text);
    return false;
  }
  files.sourceFiles = dataFilesOf(folder, kind.letter);
  if (files.sourceFiles.empty()) {
    const std::string text = common::engChi("No data in ", chi(kind.noDataChi)) + folder;
    kind.summary ? messages.refused(text) : messages.box(text);
    return false;
  }
  if (!kind.summary) {
    // dataFilesOf sorts in ascending order, so reversing puts the newest first: D01.DAT, D02.DAT,
    // D03.DAT become D03, D02, D01, and a count of 2 takes D03 and D02.
    std::reverse(files.sourceFiles.begin(), files.sourceFiles.end());
  }
  if (!automatic) {
    DataImportForm& form = kind.summary ? STM300F() : STM301F();
    // The form sees the local choice only during EXE; the pointer is cleared so that the form
    // keeps none after the call.
    form.choice = &files;
    form.EXE("a");
    form.choice = nullptr;
    if (!xRet.logical()) {
      return true;
    }
  }
  if (kind.summary) {
    // Only summary picks are sorted; detail picks stay in the order picked.
    std::sort(files.selectFiles.begin(), files.selectFiles.end());
  }
  if (count) {
    // A given count replaces whatever the form left in xTotImp.
    xTotImp = xbase::val(*count);
  }
  // The count is cut to a whole number and kept at zero or above: "2.7" gives 2 and "-3" gives 0.
  const double total = std::max(0.0, static_cast<double>(static_cast<long>(xTotImp.number())));
  const size_t available = files.sourceFiles.size();
  if (total > static_cast<double>(available)) {
    messages.box(common::engChi("The folder has only files:", "目錄內只有檔案:"_b5) +
                 std::to_string(available) + (kind.summary && !common::english() ? "  " : ""));
    return false;
  }
  // A count of 0 with nothing picked gives an empty work list, and the run reports all done.
  const auto taken = static_cast<size_t>(total);

  SummaryImport summary(automatic);
  DetailImport detail(automatic);
  // Both importers are built, but the lambdas capture only one of them by reference, and that one
  // is used.
  const Unit unit =
      kind.summary
          ? Unit{
                [&] { return summary.OPENDBF300(); }, [&] { summary.OPENNTX300(); },
                [&](const std::string& f, bool c, bool p) { return summary.DODLYSUMY300(f, c, p); },
                [&] { summary.CLODBF300(); }}
          : Unit{[&] { return detail.OPENDBF301(); }, [&] { detail.OPENNTX301(); },
                 [&](const std::string& f, bool c, bool p) { return detail.DODLYDETL301(f, c, p); },
                 [&] { detail.CLODBF301(); }};
  // Stays false when open fails, so the run then returns false.
  bool allDone = false;
  const bool checkOnly = xCheckDataOnly.logical();
  if (unit.open()) {
    unit.orders();
    bool windowOpen = false;
    if (shown) {
      kit::DBMSGON(std::string(kind.id) + " " + common::engChi("Process", chi(kind.processChi)));
      windowOpen = true;
    }
    const std::string words = checkOnly ? common::engChi(kind.checking, chi(kind.checkingChi))
                                        : common::engChi(kind.importing, chi(kind.importingChi));
    // The files to take, each with its progress text.
    std::vector<std::pair<std::string, std::string>> work;
    // Picked files replace the count entirely.
    if (!files.selectFiles.empty()) {
      for (const std::string& f : files.selectFiles) {
        work.emplace_back(f, words + f);
      }
    } else if (kind.summary) {
      // Takes the last `taken` names of the ascending list, oldest first: with 5 files and a count
      // of 2, the indexes are 3 and 4.
      for (size_t i = available - taken; i < available; ++i) {
        work.emplace_back(files.sourceFiles[i], words + files.sourceFiles[i]);
      }
    } else {
      for (size_t i = 0; i < taken; ++i) {
        // The numbers count down and are padded with zeros to four places: a count of 3 gives
        // "0003", "0002", "0001".
        std::string number = xbase::str(static_cast<double>(taken - i), 4, 0);
        std::replace(number.begin(), number.end(), ' ', '0');
        work.emplace_back(files.sourceFiles[i], words + number + " " + files.sourceFiles[i]);
      }
    }
    allDone = true;
    for (const auto& [file, progress] : work) {
      if (shown) {
        kit::DBMSGUPD(progress);
      }
      // importFile comes before && so that every file is tried even after one fails.
      allDone = unit.importFile(file, checkOnly, windowOpen) && allDone;
    }
    if (shown) {
      kit::DBMSGOFF();
    }
  }
  // Runs even when open failed, so that whatever open managed is released.
  unit.close();
  if (shown) {
    // The finish message appears even after a failed open or a refused file.
    kit::DBMSGON(common::engChi(kind.finished, chi(kind.finishedChi)));
    kit::DFINKEY(1);
    kit::DBMSGOFF();
  }
  return allDone;
}

}  // namespace

// Matches on an upper-case copy but returns and sorts the names as they are, so the sort is
// case-sensitive: "s01.DAT" sorts after "S02.DAT". A name needs more than four characters, so
// ".DAT" alone is left out. A folder that cannot be read gives an empty list.
std::vector<std::string> dataFilesOf(const std::string& folder, char letter) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string upper = xbase::toUpperAscii(name);
    if (it->is_regular_file(ec) && upper.size() > 4 && upper[0] == letter &&
        upper.compare(upper.size() - 4, 4, ".DAT") == 0) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool XSTM300(bool automatic, const std::optional<std::string>& count) {
  return runImport(kSummaryRun, automatic, count);
}

bool XSTM301(bool automatic, const std::optional<std::string>& count) {
  return runImport(kDetailRun, automatic, count);
}

}  // namespace import
