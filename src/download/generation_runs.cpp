/*
 * Turns raw quotation pages or ready report texts into daily data files outside the download run
 * itself. XSTM325 converts each picked page into a scratch text, reads its head with
 * recogniseReport, pairs the pages by trade date, and asks for confirmation. It then converts each
 * pair again, generates the day through generateDay, and moves both pages to the backup folder.
 * XSTM900 and XSTM909 take the newest pairs of report texts through developerPairs and
 * reportTextPairs, and either generate data files or only check the reports. The sales work table
 * is shared scratch and is emptied at the end of a run.
 */
#include "download/generation_runs.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/app_state.h"
#include "common/date_helpers.h"
#include "common/error_log.h"
#include "common/language.h"
#include "common/picklist.h"
#include "download/data_files.h"
#include "download/download_forms.h"
#include "download/download_run.h"
#include "download/report_parser.h"
#include "download/report_text.h"
#include "download/run_support.h"
#include "download/sales_records.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"

namespace download {
namespace {

using namespace kit::literals;
using xbase::Date;
namespace fs = std::filesystem;

// The names of the files of `folder` whose name ends in one of `endings` (any case), sorted.
std::vector<std::string> filesEndingIn(const std::string& folder,
                                       const std::vector<std::string>& endings,
                                       char firstLetter = 0) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code overload, a missing or unreadable folder ends the loop at once and yields
  // an empty list.
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file()) {
      continue;
    }
    const std::string name = e.path().filename().string();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first letter is compared with the name as it stands, so 'M' does not pick "m…" names,
    // while the ending is compared in lower case.
    if (firstLetter != 0 && name[0] != firstLetter) {
      continue;
    }
    for (const std::string& ending : endings) {
      // The name must be strictly longer than the ending, so a file named only ".htm" is not
      // taken.
      if (lower.size() > ending.size() &&
          lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0) {
        names.push_back(name);
        break;
      }
    }
  }
  // Sorting uses the byte order of the original names, so upper-case and lower-case names do not
  // interleave.
  std::sort(names.begin(), names.end());
  return names;
}

std::string yymmdd(Date d) {
  // Drops the first two characters (the century) of the eight-digit dtos text.
  return d.dtos().substr(2);
}

}  // namespace

ReportKind recogniseReport(const std::string& textPath) {
  ReportKind kind;
  ReportLines lines;
  // When the text cannot be read, the kind stays all false with an empty date, and XSTM325 then
  // reports the page as not a daily report.
  if (!readReportLines(textPath, lines)) {
    return kind;
  }
  // The title, the board and the date line stand in the head of the report, in any order: the
  // head ends where the first data section (the other information, or the quotations) begins.
  for (std::string_view line : lines) {
    if (big5Contains(line, "其他資料"_b5) || big5Contains(line, "報價"_b5)) {
      break;
    }
    // Only the first test that matches counts for a line, so a line that names a board is never
    // also read as a date line or as the title.
    if (big5Contains(line, "MAIN BOARD AND TRADING ONLY STOCKS")) {
      kind.mainBoard = true;
    } else if (big5Contains(line, "GROWTH ENTERPRISE MARKET")) {
      kind.gemBoard = true;
    } else if (big5Contains(line, "日期"_b5) && big5Contains(line, "星期"_b5)) {
      kind.date = dateOfDateLine(line);
    } else if (big5Contains(line, "DAILY QUOTATIONS")) {
      kind.daily = true;
    }
  }
  return kind;
}

void XSTM325() {
  RunReporter reporter(false);
  SalesWorkTable work;
  TableSet tables;
  // Both the scratch work table and STPARAM must open, or the run ends before anything is listed.
  if (!work.open() || !tables.open("STPARAM")) {
    return;
  }
  std::string rawFolder;
  if (!rawPageFolder(tables.text("STPARAM", "RawHtmPath"), false, reporter, rawFolder)) {
    return;
  }
  const std::string dataFolder = common::app().pDlyDatDir;
  const std::string backupFolder = backupFolderOf(common::app().pExePath);
  std::vector<std::string> pages = filesEndingIn(rawFolder, {".htm", ".html"});
  // The sorted names are reversed so that the later names head the pick list.
  std::reverse(pages.begin(), pages.end());
  const std::vector<std::string> picked = common::DOPICKLIST(
      pages, common::engChi("Select Raw HTM From ", "選擇原始 HTM 檔案 "_b5) + rawFolder,
      common::engChi("Available", "可選擇"_b5), common::engChi("Selected", "已選擇"_b5));
  if (picked.empty()) {
    return;
  }

  // Date -> main page, growth page (" " when none).
  std::map<Date, std::pair<std::string, std::string>> pairs;
  // One scratch text in the raw folder is reused for every page and removed right after the page
  // is recognised.
  const std::string checkText = rawFolder + "tmp876331.txt";
  kit::DBMSGON("");
  for (const std::string& name : picked) {
    const std::string full = rawFolder + name;
    kit::DBMSGUPD(common::engChi("Checking ", "檢查 "_b5) + full);
    if (!convertForRun(full, checkText, reporter)) {
      continue;
    }
    const ReportKind kind = recogniseReport(checkText);
    std::error_code ec;
    fs::remove(checkText, ec);
    if (!kind.daily) {
      reporter.fail(common::engChi("Not a daily report ", "不是日報表 "_b5) + full);
      continue;
    }
    if (kind.date.isEmpty()) {
      reporter.fail(common::engChi("Cannot get trade date in ", "不能讀取交易日期 "_b5) + full);
      continue;
    }
    // A page that names both boards fills both places of its date; one that names neither
    // adds nothing.
    if (kind.mainBoard || kind.gemBoard) {
      // try_emplace keeps the pair already made for the date, so a later picked page of the same
      // board and date replaces the earlier name. A " " marks a board with no page yet, and this
      // marker is tested below.
      auto& pair = pairs.try_emplace(kind.date, " ", " ").first->second;
      if (kind.mainBoard) {
        pair.first = name;
      }
      if (kind.gemBoard) {
        pair.second = name;
      }
    }
  }
  kit::DBMSGOFF();
  if (pairs.empty()) {
    reporter.fail(common::engChi("Nothing to do !", "無任何製作 ! "_b5));
    return;
  }
  GenerationConfirmation confirm;
  confirm.message = common::engChi("Confirm generate daily data", "確認製作每日資料檔案"_b5);
  confirm.rawFolder = rawFolder;
  confirm.dataFolder = dataFolder;
  confirm.backupFolder = backupFolder;
  // The map is ordered oldest first, so walking it in reverse lists the newest date first, with
  // the two data file names that date will give.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    const Date d = it->first;
    confirm.rows.push_back({d.toText(), it->second.first, it->second.second,
                            "S" + yymmdd(d) + ".DAT D" + yymmdd(d) + ".DAT"});
  }
  if (!confirmGeneration(confirm)) {
    return;
  }
  // Every date that lacks a board is reported before the single refusal, and then nothing is
  // generated, not even for the dates that are complete.
  bool paired = true;
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    if (it->second.first == " ") {
      reporter.fail(common::engChi("Missing MainBoard HTM file in ", "找不到主板HTM檔案 "_b5) +
                    it->first.toText());
      paired = false;
    }
    if (it->second.second == " ") {
      reporter.fail(common::engChi("Missing GemBoard HTM file in ", "找不到創業板HTM檔案 "_b5) +
                    it->first.toText());
      paired = false;
    }
  }
  if (!paired) {
    reporter.fail(common::engChi(
        "Both MainBoard and GemBoard files must exist on the same date !//Check the files and try "
        "again !",
        "同一天的主板HTM檔案和創業板HTM檔案必須同時存在 !//請檢查清楚然後再嘗試 !"_b5));
    return;
  }
  ReportRun run;
  run.needDetail = common::app().pNeedDetailData;
  run.dataFolder = dataFolder;
  run.progress = [](const std::string& text) { kit::DBMSGUPD(text); };
  const std::string mainText = rawFolder + "tmp846231.txt";
  const std::string gemText = rawFolder + "tmp826631.txt";
  kit::DBMSGON(common::engChi("Process ", "製作中 "_b5));
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
    const std::string mainPage = rawFolder + it->second.first;
    const std::string gemPage = rawFolder + it->second.second;
    // If either page fails to convert, the day is skipped and both of its pages stay in the raw
    // folder.
    if (!convertForRun(mainPage, mainText, reporter) ||
        !convertForRun(gemPage, gemText, reporter)) {
      continue;
    }
    run.tradeDate = it->first;
    // The run object is reused for each day, so the date and the left-out lines are reset before
    // each generation.
    run.leftOut.clear();
    kit::DBMSGUPD(common::engChi("Process ", "製作中 "_b5) + it->first.toText());
    // A holiday gives no note. Any other failed day is noted with the run's failure text or, when
    // that is empty, with a pointer to the error log.
    if (!generateDay(work, run, mainText, gemText) && !run.holiday) {
      reporter.note(it->first.toText() + ": " +
                    (run.failure.empty() ? common::engChi("no data file, see the error log",
                                                          "沒有數據檔案, 請看錯誤日誌"_b5)
                                         : run.failure));
    }
    for (const std::string& line : run.leftOut) {
      reporter.note(it->first.toText() + ": " + line);
    }
    // Once both pages have converted, they are moved whether or not the day produced data, so the
    // same day is not offered again from the raw folder.
    for (const std::string& page : {mainPage, gemPage}) {
      std::string error;
      if (!moveToBackup(page, backupFolder, error)) {
        reporter.fail(error);
      }
    }
  }
  kit::DBMSGOFF();
  std::error_code ec;
  fs::remove(mainText, ec);
  fs::remove(gemText, ec);
  // The work table is only scratch: each generation empties it again before it fills it.
  (void)work.zap();
  reporter.showSummary();
  kit::DBMSGW(common::engChi("Generate daily data completed !", "製作完成"_b5));
}

bool reportTextPairs(const std::string& folder, std::vector<std::string>& mainTexts,
                     std::vector<std::string>& gemTexts) {
  if (!fs::is_directory(folder)) {
    // A missing folder is logged and nothing is listed.
    common::SAYANDKEEPERROR(5, "STM900 Dir error " + folder);
    return false;
  }
  // Lists M*.txt and G*.txt, both reversed so the newest come first. The two lists are paired by
  // position, so their counts must match and each pair must carry the same six characters after
  // the board letter.
  mainTexts = filesEndingIn(folder, {".txt"}, 'M');
  gemTexts = filesEndingIn(folder, {".txt"}, 'G');
  std::reverse(mainTexts.begin(), mainTexts.end());
  std::reverse(gemTexts.begin(), gemTexts.end());
  bool ok = true;
  if (mainTexts.empty()) {
    common::SAYANDKEEPERROR(5, "STM900 No Mainboard TXT file list in " + folder);
    ok = false;
  }
  // Both empty boards are logged before the run returns, so one run reports both faults.
  if (gemTexts.empty()) {
    common::SAYANDKEEPERROR(5, "STM900 No GEM board TXT file list in " + folder);
    ok = false;
  }
  if (!ok) {
    return false;
  }
  if (mainTexts.size() != gemTexts.size()) {
    common::SAYANDKEEPERROR(5, "STM900 Total TXT file of MAIN and GEM board not pair in " + folder);
    return false;
  }
  for (size_t i = 0; i < mainTexts.size(); ++i) {
    // For a name such as M<yymmdd>.TXT this takes the six characters after the letter. The
    // comparison is case-sensitive, as the message says.
    const std::string m = mainTexts[i].substr(1, 6);
    const std::string g = gemTexts[i].substr(1, 6);
    if (m != g) {
      kit::DBMSGERR("File name is case sensitive//Some of Main and GEM file list not pair !//" + m +
                    "/" + g);
      return false;
    }
  }
  return true;
}

namespace {

// The pairs of report texts a developer run handles, newest first: the count of the switch's
// argument, or -1 (after the reason) when the count is empty or more than there are pairs, or
// the texts do not pair.
long developerPairs(const std::string& count, const std::string& folder,
                    std::vector<std::string>& mains, std::vector<std::string>& gems) {
  if (trimBlanks(count).empty()) {
    kit::DBMSGERR("No Parameter !");
    return -1;
  }
  if (!reportTextPairs(folder, mains, gems)) {
    return -1;
  }
  // Example: with five pairs, "3" takes the three newest and "9" is refused. A count that reads as
  // zero or less handles no pair, and the run then returns true.
  const long n = static_cast<long>(xbase::val(count));
  if (n > static_cast<long>(mains.size())) {
    kit::DBMSGERR("Only has " + std::to_string(mains.size()) + " files in " + folder);
    return -1;
  }
  return std::max(0L, n);
}

std::string closedFolder(std::string folder) {
  // Appends '/' unless the folder already ends in '/' or '\'; an empty folder stays empty.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
    folder += '/';
  }
  return folder;
}

}  // namespace

bool XSTM900(const std::string& count, const std::string& folderArg) {
  std::string folder = common::app().pHkexTxtDir;
  if (!trimBlanks(folderArg).empty()) {
    // A folder argument replaces the developer folder and is stored in the application state, so a
    // later XSTM909 reads from it.
    folder = closedFolder(trimBlanks(folderArg));
    common::app().pHkexTxtDir = folder;
  }
  std::vector<std::string> mains;
  std::vector<std::string> gems;
  const long n = developerPairs(count, folder, mains, gems);
  if (n < 0) {
    return false;
  }
  SalesWorkTable work;
  if (!work.open()) {
    return false;
  }
  kit::DBMSGON("STM900");
  ReportRun run;
  run.needDetail = common::app().pNeedDetailData;
  run.unattended = true;
  run.dataFolder = common::app().pDlyDatDir;
  run.progress = [](const std::string& text) { kit::DBMSGUPD(text); };
  bool all = true;
  for (long i = 0; i < n; ++i) {
    // The trade date is taken from the main text's name, not from its contents.
    run.tradeDate = common::GETTRADEDATE(mains[static_cast<size_t>(i)]);
    // generateDay comes before `&& all`, so every pair is still generated after an earlier
    // failure.
    all = generateDay(work, run, folder + mains[static_cast<size_t>(i)],
                      folder + gems[static_cast<size_t>(i)]) &&
          all;
  }
  // The work table is only scratch: each generation empties it again before it fills it.
  (void)work.zap();
  kit::DBMSGOFF();
  return all;
}

bool XSTM909(const std::string& count) {
  const std::string folder = common::app().pHkexTxtDir;
  std::vector<std::string> mains;
  std::vector<std::string> gems;
  const long n = developerPairs(count, folder, mains, gems);
  if (n < 0) {
    return false;
  }
  common::SAYANDKEEPERROR(5, "********** STM909 start HkexTxtDir is " + folder + " **********");
  kit::DBMSGON("STM909");
  ReportRun run;
  bool all = true;
  for (long i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    run.tradeDate = common::GETTRADEDATE(mains[k]);
    // The read count is reset per pair, while the rest of the run object carries over between
    // pairs.
    run.readCount = 0;
    const std::string position = std::to_string(i + 1) + "/" + std::to_string(n);
    kit::DBMSGUPD(position + " STM909 Check " + folder + mains[k]);
    Date date;
    bool holiday = false;
    // A failed main check skips the growth check. A failure that is a holiday does not make the
    // run fail.
    if (!checkMainReport(folder + mains[k], run, date, holiday)) {
      all = all && holiday;
      continue;
    }
    kit::DBMSGUPD(position + " STM909 Check " + folder + gems[k]);
    if (!checkGemReport(folder + gems[k], run, date, holiday)) {
      all = all && holiday;
    }
  }
  kit::DBMSGOFF();
  common::SAYANDKEEPERROR(5, "---------- STM909 end ----------");
  return all;
}

void XSTM901() {}

std::string REPLACECHINESEFONTS(const std::string& text) {
  std::string out = text;
  for (const auto& [from, to] :
       {std::pair{"業績"_b5, "報告"_b5}, std::pair{"年度"_b5, "期度"_b5}}) {
    // Each word is replaced at most once, and the second search runs on the text as the first
    // replacement left it.
    const size_t at = big5Find(out, from);
    if (at != std::string::npos) {
      out.replace(at, from.size(), to);
    }
  }
  return out;
}

std::string CUTEXTRASPACE(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A blank is kept only after a kept non-blank, so leading blanks go and each run of blanks
    // keeps one. Only ' ' counts, not tabs. Example: "  a   b " becomes "a b " here, and the last
    // step makes it "a b".
    if (c != ' ' || (!out.empty() && out.back() != ' ')) {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
}

}  // namespace download
