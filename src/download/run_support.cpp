/*
 * Gathers and shows a run's failures, keeps the aliases of the tables a run opens, builds the raw
 * page and backup folder paths, and converts a page into report text. RunReporter appends each
 * failure to the error log. A run by hand queues it in m_lines until showSummary(), showDays() or
 * the destructor shows the queue in one window; an automatic run puts it on the message line at
 * once. TableSet stores the workspace alias of each table it opens, so that area(), text() and
 * closeAll() can find that table again. The reporting convertForRun is built on the quiet one,
 * which fills `why` and `advice`.
 */
#include "download/run_support.h"

#include <filesystem>
#include <utility>

#include "common/error_log.h"
#include "common/language.h"
#include "common/table_access.h"
#include "download/page_converter.h"
#include "download/report_text.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"

namespace download {

using namespace kit::literals;
namespace fs = std::filesystem;

namespace {

// The lines of a list window, each closed by CR LF. A box text's line break "//" after a sentence
// ("... !//") breaks the line in the list too; an address keeps its "//".
std::string listText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    size_t from = 0;
    // Each "!//" ends one list line. The "!" stays (at + 1), the "//" is dropped, and the search
    // goes on after it. E.g. "Bad page !//Download again" gives "Bad page !" and "Download again".
    // A "//" with no "!" before it, as in an address, is left alone.
    for (size_t at; (at = line.find("!//", from)) != std::string::npos; from = at + 3) {
      text += line.substr(from, at + 1 - from) + "\r\n";
    }
    text += line.substr(from) + "\r\n";
  }
  return text;
}

}  // namespace

// A run by hand that never called showSummary() or showDays() still shows its gathered lines when
// the reporter goes out of scope. Both of those empty m_lines, so after either one this shows
// nothing.
RunReporter::~RunReporter() {
  showSummary();
}

// The log gets `text` alone. The advice is joined to the shown line with CR LF, and that CR LF
// also makes showSummary() use a list window instead of the one-line error box.
void RunReporter::fail(const std::string& text, const std::string& advice) {
  m_ok = false;
  common::appendErrorLog(text);
  note(advice.empty() ? text : text + "\r\n" + advice);
}

// An automatic run shows the line at once and keeps nothing, so m_lines stays empty and no summary
// window ever opens for it.
void RunReporter::note(const std::string& text) {
  if (m_automatic) {
    kit::DBMSGUPD(text);
  } else {
    m_lines.push_back(text);
  }
}

// Only marks the run as failed; nothing is logged or gathered here.
void RunReporter::dayFailed() {
  m_ok = false;
}

void RunReporter::showSummary() {
  if (m_automatic || m_lines.empty()) {
    return;
  }
  // std::exchange empties m_lines while it takes the single line, so the destructor does not show
  // the same box a second time.
  if (m_lines.size() == 1 && m_lines[0].find("\r\n") == std::string::npos) {
    // One failure alone is the error box it always was.
    kit::DBMSGERR(std::exchange(m_lines, {}).front());
    return;
  }
  std::string text = listText(m_lines);
  // The count is taken before the clear. E.g. three gathered lines end the text with "Total:3".
  text += "Total:" + std::to_string(m_lines.size());
  m_lines.clear();
  kit::ui().showWideTextList(common::engChi("Errors of this run ", "今次執行的錯誤 "_b5), text);
}

void RunReporter::showDays(const std::string& title, const std::vector<std::string>& days) {
  if (m_automatic) {
    // An account, not progress: a message of its own, which an unattended run writes to
    // standard error whatever that is.
    if (!days.empty()) {
      // The day lines are joined with a plain "\n", with none after the last one, and nothing is
      // shown when there are no days.
      std::string text;
      for (const std::string& line : days) {
        text += (text.empty() ? "" : "\n") + line;
      }
      kit::DBMSGON(text);
      kit::DBMSGOFF();
    }
    return;
  }
  // By hand, the day lines come first, followed by every gathered failure. The gathered lines are
  // cleared so that the destructor does not show them again. No window opens when both are empty.
  std::vector<std::string> lines = days;
  lines.insert(lines.end(), m_lines.begin(), m_lines.end());
  m_lines.clear();
  if (!lines.empty()) {
    kit::ui().showWrappedTextList(title, listText(lines));
  }
}

bool TableSet::open(const std::string& name) {
  if (!common::SNETUSE(name, /*exclusive=*/false, 2)) {
    return false;
  }
  // The alias is read from the workspace's current area right after SNETUSE succeeds. A name
  // opened twice keeps only its latest alias, so closeAll() closes only that one.
  m_aliases[name] = xbase::Workspace::active().current()->alias();
  return true;
}

xbase::WorkArea* TableSet::area(const std::string& name) const {
  const auto it = m_aliases.find(name);
  // nullptr for a name never opened through this set; otherwise whatever the workspace finds under
  // the stored alias.
  return it == m_aliases.end() ? nullptr : xbase::Workspace::active().find(it->second);
}

std::string TableSet::text(const std::string& name, const std::string& field) const {
  xbase::WorkArea* a = area(name);
  // Moves the table to its first record as a side effect. An unknown name, a failed move, an empty
  // table, a missing field and a non-text field all give "".
  if (a == nullptr || !a->goTop().ok() || a->eof()) {
    return {};
  }
  auto v = a->field(field);
  return v.ok() && v->isText() ? trimBlanks(v->text()) : std::string();
}

void TableSet::closeAll() {
  // Closes by alias. The map is then emptied, so a second call, such as the destructor's after an
  // explicit closeAll(), closes nothing.
  for (const auto& [name, alias] : m_aliases) {
    xbase::Workspace::active().close(alias);
  }
  m_aliases.clear();
}

bool rawPageFolder(const std::string& setting, bool create, RunReporter& reporter,
                   std::string& folder) {
  // E.g. the setting "  C:\data\raw " becomes "C:/data/raw/" after trimming, slash turning and the
  // closing '/'.
  folder = trimBlanks(setting);
  for (char& c : folder) {
    if (c == '\\') {
      c = '/';
    }
  }
  if (folder.empty()) {
    reporter.fail(common::engChi("Raw HTM file path empty, please enter the path !",
                                 "請在系統參數畫面輸入原始HTM檔案目錄 ! "_b5));
    return false;
  }
  if (folder.back() != '/') {
    folder += '/';
  }
  std::error_code ec;
  // An error of create_directories goes into ec and is not thrown. Success is judged only by the
  // is_directory check that follows.
  if (create && !fs::is_directory(folder)) {
    fs::create_directories(folder, ec);
  }
  if (!fs::is_directory(folder)) {
    reporter.fail(common::engChi(create ? "Cannot create " : "Raw HTM folder not found ",
                                 create ? "不能產生 "_b5 : "找不到原始HTM檔案目錄 "_b5) +
                  folder);
    return false;
  }
  return true;
}

namespace {

std::string below(const std::string& programFolder, const char* name) {
  std::string folder = programFolder;
  // A '/' is added only to a non-empty folder that lacks one. So "" gives the bare "syshtmbk/",
  // and "C:/prog" gives "C:/prog/syshtmbk/".
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  return folder + name;
}

}  // namespace

std::string backupFolderOf(const std::string& programFolder) {
  return below(programFolder, "syshtmbk/");
}

std::string defaultRawFolderOf(const std::string& programFolder) {
  return below(programFolder, "RAWHTM/");
}

bool convertForRun(const std::string& page, const std::string& text, std::string& why,
                   std::string& advice) {
  std::error_code ec;
  // The old text file is removed first, with errors ignored, so that a failed conversion does not
  // leave an earlier text in its place. `advice` is cleared here so that it is set only for a
  // corrupted page.
  fs::remove(text, ec);
  advice.clear();
  if (!fs::exists(page)) {
    why = common::engChi("Cannot find ", "找不到 "_b5) + page;
    return false;
  }
  if (xbase::Status s = convertPage(page, text); !s.ok()) {
    why = common::engChi("Cannot convert ", "不能轉換 "_b5) + "\"" + page + "\": " + s.message();
    // Only a corruption status brings the advice to download again; other conversion errors give
    // the reason alone.
    if (s.isCorruption()) {
      advice =
          page + common::engChi(" has error, please download again !", " 有錯誤, 請重新下載 !"_b5);
    }
    return false;
  }
  return true;
}

bool convertForRun(const std::string& page, const std::string& text, RunReporter& reporter) {
  std::string why;
  std::string advice;
  if (!convertForRun(page, text, why, advice)) {
    reporter.fail(why, advice);
    return false;
  }
  return true;
}

}  // namespace download
