/*
 * Decides which trading days' daily reports are missing, fetches two pages for each day, turns
 * them into data files, and imports them one day at a time. Across runs it keeps a record of days
 * settled as holidays or still pending. XSTM303 drives the run in order: take the folder lock,
 * open the tables, plan the days through planDays and missingTradingDays, ask for confirmation
 * when run by hand, mark every planned day pending and save, fetch, convert and generate, move the
 * pages to backup, import oldest first, then update and save the record and report one line a day.
 * A pending day is tried again while it lies within the last maxDays trading days, and is given up
 * after that.
 */
#include "download/download_run.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "common/app_state.h"
#include "common/error_log.h"
#include "common/language.h"
#include "common/table_access.h"
#include "download/data_files.h"
#include "download/download_forms.h"
#include "download/import_handoff.h"
#include "download/page_converter.h"
#include "download/report_text.h"
#include "download/run_support.h"
#include "download/sales_records.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/net/http_fetch.h"
#include "platform/text/big5.h"
#include "platform/xbase/os_file.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"

namespace download {
namespace {

using namespace kit::literals;
using xbase::Date;

namespace fs = std::filesystem;

// The texts of the confirmation form's notice, by language.
std::vector<std::string> noticeLines(bool needDetail) {
  // Both languages give eight lines, one for each xMessage line of the confirmation form, and only
  // the last line depends on needDetail.
  if (common::english()) {
    return {"Data Source : HKEX Daily Report",
            "Please read copyright notice from HKEX before download,",
            "TolvoStock is not responsible for the contents of any  ",
            "linked site and shall assume no liability (including,  ",
            "without limitation, liability for infringement of copyright, ",
            "any other intellectual property rights and misrepresentation ",
            "of information) for the content of any linked site.  ",
            needDetail ? "(Include capture sales record)" : "(Not capture sales record)"};
  }
  return {"資料來源 : 香港交易所日報表 "_b5,
          "下載前請先參閱港交所網站的版權內容,本軟件不負任何"_b5,
          "和超連結上的網站上所提供的資料和因此而引起的任何責任。"_b5,
          "(不承擔責任的範圍包括但不只限於版權侵權責任或任何其它知識產權責任) "_b5,
          "",
          "本功能已包括 數據製作 和 數據匯入"_b5,
          "",
          needDetail ? "(同時抓取買賣數據)"_b5 : "(不抓取買賣數據)"_b5};
}

// The dates of a table's TxDate field.
std::set<Date> datesOf(xbase::WorkArea& area) {
  // Non-date and empty values are skipped. The set keeps each date once and in order, so its last
  // element is the newest.
  std::set<Date> dates;
  const int field = area.fieldIndex("TxDate");
  for (xbase::Status s = area.goTop(); s.ok() && !area.eof(); s = area.skip()) {
    const xbase::Value v = area.fieldAt(field);
    if (v.isDate() && !v.date().isEmpty()) {
      dates.insert(v.date());
    }
  }
  return dates;
}

}  // namespace

RunClock systemClock() {
  return {[] { return Date::today(); },
          [] {
            // Local time as fixed-width, zero-padded HH:MM:SS text, which missingTradingDays
            // compares with the download time as text. The 16-byte buffer holds its 8 characters
            // and the terminator.
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            char text[16];
            std::strftime(text, sizeof text, "%H:%M:%S", &local);
            return std::string(text);
          }};
}

// Walks back from today one day at a time and keeps weekdays that are neither rest days nor
// settled. It stops at maxDays kept days or on reaching latestHeld, and returns the days oldest
// first. For example, with today a Wednesday past the download time, latestHeld the Monday before
// and maxDays 20, it keeps Tuesday and Wednesday, in that order. maxDays 0 gives no days.
std::vector<Date> missingTradingDays(const RunClock& clock, const std::string& downloadTime,
                                     Date latestHeld, const std::set<Date>& restDays,
                                     const std::set<Date>& settled, int maxDays) {
  const Date today = clock.today();
  const std::string now = clock.timeOfDay();
  std::vector<Date> days;
  // Every step goes one day back; the walk ends at the count or at the latest held day, and a
  // settled day or a non-trade day is at most every day of the sets, so it always ends.
  for (Date d = today; static_cast<int>(days.size()) < maxDays; d = d.addDays(-1)) {
    if (!latestHeld.isEmpty() && d <= latestHeld) {
      break;
    }
    // A guard on distance: with maxDays 20 and both sets empty, the walk goes at most 147 days
    // back, and each rest or settled day allows one more.
    if (today - d > 7 * maxDays + 7 + static_cast<long>(restDays.size() + settled.size())) {
      break;
    }
    const int dow = d.dayOfWeek();  // 1 Sunday ... 7 Saturday
    if (dow == 1 || dow == 7 || restDays.count(d) != 0 || settled.count(d) != 0) {
      continue;
    }
    // Today counts only once the time of day has reached downloadTime. An empty downloadTime is
    // never greater than the time, so in that case today always counts.
    if (d == today && now < downloadTime) {
      continue;
    }
    days.push_back(d);
  }
  std::sort(days.begin(), days.end());
  return days;
}

// Reads lines of the form save writes: an 8-digit date, a blank, a kind word and a reason.
// Trailing CR and blanks are dropped, a line whose first 8 characters are no date is skipped, and
// a later line for a date replaces an earlier one. A file that cannot be opened leaves the record
// empty.
void DayRecord::load() {
  m_entries.clear();
  std::ifstream in(m_path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
      line.pop_back();
    }
    const Date d = Date::fromDtos(line.substr(0, 8));
    if (d.isEmpty()) {
      continue;
    }
    std::string rest = line.size() > 9 ? line.substr(9) : std::string();
    Entry entry;
    // Only a leading "holiday" makes a holiday; any other text after the date, even none, gives a
    // pending entry. The 8-character word and its blank are cut from the reason only when both are
    // present.
    entry.kind = rest.rfind("holiday", 0) == 0 ? Kind::kHoliday : Kind::kPending;
    for (const char* word : {"holiday ", "pending "}) {
      if (rest.rfind(word, 0) == 0) {
        rest = rest.substr(8);
        break;
      }
    }
    entry.reason = rest;
    m_entries[d] = entry;
  }
}

std::set<Date> DayRecord::days(Kind kind) const {
  std::set<Date> out;
  for (const auto& [day, entry] : m_entries) {
    if (entry.kind == kind) {
      out.insert(day);
    }
  }
  return out;
}

// Line breaks become blanks so the entry stays on one line of the file and load reads it back
// whole. An entry already held for the day is replaced.
void DayRecord::set(Date day, Kind kind, const std::string& reason) {
  std::string text = reason;
  for (char& c : text) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  m_entries[day] = Entry{kind, text};
}

// Writes the entries in date order to a .NEW file beside the record, then renames it over the
// record. A write that fails therefore leaves the old file as it was, and the .NEW file is
// removed.
bool DayRecord::save(std::string& error) const {
  std::string text;
  for (const auto& [day, entry] : m_entries) {
    text += day.dtos() + (entry.kind == Kind::kHoliday ? " holiday " : " pending ") + entry.reason +
            "\r\n";
  }
  const std::string fresh = m_path + ".NEW";
  std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  std::error_code ec;
  // After close, the stream's state shows whether writing or closing failed.
  if (!out) {
    fs::remove(fresh, ec);
  } else {
    fs::rename(fresh, m_path, ec);
    if (!ec) {
      return true;
    }
    fs::remove(fresh, ec);
  }
  error = common::engChi("Cannot write ", "不能寫入 "_b5) + m_path;
  return false;
}

// The walk skips holidays and stops at the newest held day. Pending days are then added when they
// fall among the last maxDays trading days, counted over every day, and are given up when older
// than the first of those days. Pending days already held, already planned, on a weekend or on a
// rest day are left for XSTM303 to clear. The days to fetch come out oldest first, since they pass
// through a set.
DayPlan planDays(const RunClock& clock, const std::string& downloadTime, const std::set<Date>& held,
                 const std::set<Date>& restDays, const DayRecord& record, int maxDays) {
  DayPlan plan;
  const std::set<Date> holidays = record.days(DayRecord::Kind::kHoliday);
  const std::vector<Date> walk = missingTradingDays(
      clock, downloadTime, held.empty() ? Date() : *held.rbegin(), restDays, holidays, maxDays);
  // The last `maxDays` trading days, counted as the walk counts them but over every day.
  const std::vector<Date> window =
      missingTradingDays(clock, downloadTime, Date(), restDays, {}, maxDays);
  // With no window, as with maxDays 0, today is the limit, so every pending day before it is given
  // up.
  const Date oldestKept = window.empty() ? clock.today() : window.front();
  std::set<Date> fetch(walk.begin(), walk.end());
  for (Date day : record.days(DayRecord::Kind::kPending)) {
    const int dow = day.dayOfWeek();  // 1 Sunday ... 7 Saturday
    if (held.count(day) != 0 || fetch.count(day) != 0 || dow == 1 || dow == 7 ||
        restDays.count(day) != 0) {
      continue;
    }
    // A pending day newer than the window's first day but not in the window, such as today before
    // the download time, is neither fetched nor given up.
    if (day < oldestKept) {
      plan.givenUp.push_back(day);
    } else if (std::find(window.begin(), window.end(), day) != window.end()) {
      fetch.insert(day);
    }
  }
  plan.fetch.assign(fetch.begin(), fetch.end());
  return plan;
}

// A folder without a trailing slash gets one, and an empty folder gives the bare file name.
std::string settledDaysFile(const std::string& programFolder) {
  std::string folder = programFolder;
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  return folder + "DLNODATA.TXT";
}

// The format names the date part of the address: "YYMMDD" takes the last six digits of the
// YYYYMMDD text, "YYYYMMDD" takes all eight, and any other format gives "000000".
std::string pageAddress(const std::string& left, const std::string& format,
                        const std::string& right, Date day) {
  const std::string ymd = day.dtos();
  const std::string part = format == "YYMMDD"     ? ymd.substr(2)
                           : format == "YYYYMMDD" ? ymd
                                                  : std::string("000000");
  return left + part + right;
}

// Creates the backup folder when needed and moves the page there under its own file name. Returns
// false, with a message in error, when the folder cannot be made or the page cannot be moved.
bool moveToBackup(const std::string& page, const std::string& backupFolder, std::string& error) {
  std::error_code ec;
  fs::create_directories(backupFolder, ec);
  if (!fs::is_directory(backupFolder)) {
    error = common::engChi("Cannot create ", "不能產生 "_b5) + backupFolder;
    return false;
  }
  const fs::path target = fs::path(backupFolder) / fs::path(page).filename();
  fs::rename(page, target, ec);
  if (ec) {
    // Another file system: a copy, then the page goes.
    ec.clear();
    fs::copy_file(page, target, fs::copy_options::overwrite_existing, ec);
    // The copy counts only when the page is then removed; a failed remove reports the move as
    // failed and leaves the copy in the backup folder.
    if (ec || !fs::remove(page, ec)) {
      error = common::engChi("Cannot move ", "不能移動 "_b5) + page + ": " + ec.message();
      return false;
    }
  }
  return true;
}

namespace {

// What became of one listed day.
enum class Outcome { kImported, kHoliday, kNotPublished, kFailed, kGivenUp, kWritten };

// The fate of one day across the run. An empty why means no failure has been noted yet, which the
// generation loop tests before it converts a day.
struct DayResult {
  Date date;
  // kWritten marks a day whose data files were made. The import loop turns it into kImported or
  // kFailed, and dayLine treats any kWritten left over as failed.
  Outcome outcome = Outcome::kFailed;
  std::string why;  // of a day not brought in
  size_t stocks = 0;
  size_t deals = 0;
  bool dealsCounted = false;
  std::string mainPage;  // full names in the raw page folder
  std::string gemPage;
};

// The line of the run's end for a day: the date first, then what became of it.
std::string dayLine(const DayResult& r, int maxDays) {
  const std::string date = r.date.toText() + " ";
  switch (r.outcome) {
    case Outcome::kImported: {
      std::string text = date + common::engChi("imported: ", "已匯入: "_b5) +
                         std::to_string(r.stocks) + common::engChi(" stocks", " 隻股票"_b5);
      // Deals appear only when the detail file was read back after the import.
      if (r.dealsCounted) {
        text += ", " + std::to_string(r.deals) + common::engChi(" deals", " 宗買賣"_b5);
      }
      return text;
    }
    case Outcome::kHoliday:
      return date + common::engChi("holiday: the exchange's holiday report, not fetched again",
                                   "休市: 交易所休市報表, 不會再下載"_b5);
    case Outcome::kNotPublished:
      return date + common::engChi("not yet published (", "尚未發佈 ("_b5) + r.why +
             common::engChi(") - will be fetched again", ") - 會再下載"_b5);
    case Outcome::kGivenUp:
      return date + common::engChi("given up: not brought in within the last ", "放棄: 最近 "_b5) +
             std::to_string(maxDays) + common::engChi(" trading days", " 個交易日內未能下載"_b5);
    case Outcome::kFailed:
    case Outcome::kWritten:
      break;
  }
  return date + common::engChi("failed: ", "失敗: "_b5) + r.why +
         common::engChi(" - will be fetched again", " - 會再下載"_b5);
}

// One download at a time on a program folder: a lock on the file DLRUN.LCK there, held until
// the run ends (the system lets it go also when the program stops).
class RunLock {
 public:
  // Opens or creates DLRUN.LCK and tries, without waiting, an exclusive lock on its first byte.
  // The open file is kept in m_file, so the lock lasts as long as this object, which in XSTM303 is
  // the whole run.
  bool take(const std::string& programFolder) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') {
      folder += '/';
    }
    auto file = xbase::OsFile::openOrCreate(folder + "DLRUN.LCK");
    if (!file.ok()) {
      m_why = file.status().message();
      return false;
    }
    if (xbase::Status s = file->tryLock(0, 1, xbase::LockMode::kExclusive); !s.ok()) {
      m_why = s.message();
      // m_held tells a lock held by another process apart from any other failure, and refusal()
      // uses it to pick its message.
      m_held = s.isLocked();
      return false;
    }
    m_file = std::move(*file);
    return true;
  }
  // Why take() failed: another copy runs, or the lock file cannot be made.
  std::string refusal() const {
    if (m_held) {
      return common::engChi(
          "Another copy of the program is downloading the daily reports into this folder. "
          "Please download again when it has finished !",
          "另一個程式正在此目錄下載日報表, 請待其完成後再下載 !"_b5);
    }
    return common::engChi("Cannot start the download: ", "不能開始下載: "_b5) + m_why;
  }

 private:
  xbase::OsFile m_file;
  std::string m_why;
  bool m_held = false;
};

}  // namespace

// Returns false when the lock, a table, the raw folder or the first record save fails, and true
// when the user cancels; otherwise it returns reporter.ok() at the end of the run.
bool XSTM303(bool automatic, const RunClock& clock) {
  RunLock lock;
  if (!lock.take(common::app().pExePath)) {
    // A box by hand; unattended it goes to standard error and to the error log.
    kit::DBMSGERR(lock.refusal());
    return false;
  }
  RunReporter reporter(automatic);
  TableSet tables;
  SalesWorkTable work;
  // A table that cannot be opened ends the run at once with false.
  for (const char* name : {"STPARAM", "HKEXURL", "HSINDEX", "RESTDAY", "FTPSRV"}) {
    if (!tables.open(name)) {
      return false;
    }
  }
  if (!work.open()) {
    return false;
  }
  const std::string mLeft = tables.text("HKEXURL", "MUrlLeft");
  const std::string mFormat = tables.text("HKEXURL", "MUrlFmt");
  const std::string mRight = tables.text("HKEXURL", "MUrlRight");
  const std::string gLeft = tables.text("HKEXURL", "GUrlLeft");
  const std::string gFormat = tables.text("HKEXURL", "GUrlFmt");
  const std::string gRight = tables.text("HKEXURL", "GUrlRight");
  const std::string downloadTime = tables.text("FTPSRV", "DlTime");
  // An empty setting stands for the raw page folder a new installation gets (its name may be
  // longer than the setting holds).
  std::string rawSetting = tables.text("STPARAM", "RawHtmPath");
  if (rawSetting.empty()) {
    rawSetting = defaultRawFolderOf(common::app().pExePath);
  }
  std::string rawFolder;
  if (!rawPageFolder(rawSetting, true, reporter, rawFolder)) {
    return false;
  }
  const std::string backupFolder = backupFolderOf(common::app().pExePath);
  std::error_code ec;
  fs::create_directories(backupFolder, ec);
  // A backup folder that cannot be made is reported but does not stop the run; each later move
  // into it reports again.
  if (!fs::is_directory(backupFolder)) {
    reporter.fail(common::engChi("Cannot create ", "不能產生 "_b5) + backupFolder);
  }

  constexpr int kMaxDays = 20;
  DayRecord record(settledDaysFile(common::app().pExePath));
  record.load();
  // The newest HSINDEX date bounds how far back the walk goes.
  const std::set<Date> held = datesOf(*tables.area("HSINDEX"));
  const std::set<Date> restDays = datesOf(*tables.area("RESTDAY"));
  const DayPlan plan = planDays(clock, downloadTime, held, restDays, record, kMaxDays);
  std::vector<DayResult> results;
  // Given-up days get their result line now and leave the record, so later runs do not plan them
  // again.
  for (Date day : plan.givenUp) {
    DayResult given;
    given.date = day;
    given.outcome = Outcome::kGivenUp;
    results.push_back(given);
    record.erase(day);
  }
  // Pending days that came in since (an import by hand) or are no trading days any more leave
  // the record; every day of this run is pending until it is in, so that a run stopped half way
  // leaves them to the next one.
  for (const auto& [day, entry] : std::map<Date, DayRecord::Entry>(record.entries())) {
    const int dow = day.dayOfWeek();
    if (entry.kind == DayRecord::Kind::kPending &&
        (held.count(day) != 0 || dow == 1 || dow == 7 || restDays.count(day) != 0)) {
      record.erase(day);
    }
  }
  const std::vector<Date>& dates = plan.fetch;
  // Sorts the results by date, logs each day's line with the prefix STM303, and shows them all.
  // Given-up days are reported along with fetched ones.
  auto endOfRun = [&]() {
    std::sort(results.begin(), results.end(),
              [](const DayResult& x, const DayResult& y) { return x.date < y.date; });
    std::vector<std::string> lines;
    for (const DayResult& r : results) {
      lines.push_back(dayLine(r, kMaxDays));
      common::appendErrorLog("STM303 " + lines.back());
    }
    reporter.showDays(common::engChi("Download Daily Report ", "下載日報表 "_b5), lines);
  };
  if (dates.empty()) {
    // The record is saved even with nothing to fetch, since given-up and cleared entries may have
    // changed it.
    if (std::string error; !record.save(error)) {
      reporter.fail(error);
    }
    kit::DBMSGON(common::engChi("No need to download !", "無需要下載 !"_b5));
    // Only a run by hand waits for a key before the message goes.
    if (!automatic) {
      kit::DFINKEY(2);
    }
    kit::DBMSGOFF();
    work.close();
    tables.closeAll();
    endOfRun();
    return reporter.ok();
  }

  const bool needDetail = common::app().pNeedDetailData;
  if (!automatic) {
    const std::vector<std::string> notice = noticeLines(needDetail);
    DownloadConfirmation confirm;
    confirm.from = dates.front();
    confirm.to = dates.back();
    confirm.mainPattern = mLeft + mFormat + mRight;
    confirm.gemPattern = gLeft + gFormat + gRight;
    confirm.notice = notice;
    // On cancel the run returns true before the record is saved, so the given-up and cleared
    // entries stay on file for the next run.
    if (!confirmDownload(confirm)) {
      return true;
    }
  }

  for (Date date : dates) {
    // A day already pending keeps its reason; any other day gets "tried, not yet in".
    const auto it = record.entries().find(date);
    record.set(date, DayRecord::Kind::kPending,
               it != record.entries().end() && it->second.kind == DayRecord::Kind::kPending
                   ? it->second.reason
                   : std::string("tried, not yet in"));
  }
  if (std::string error; !record.save(error)) {
    // Without its record a day that fails could be lost: nothing is fetched.
    reporter.fail(error);
    return false;
  }

  kit::DBMSGON(common::engChi("Process... ", "處理中..."_b5));
  std::vector<DayResult> days;
  for (Date date : dates) {
    DayResult day;
    day.date = date;
    // Each day's pages are named M or G, plus the YYYYMMDD date and .htm, in the raw page folder.
    day.mainPage = rawFolder + "M" + date.dtos() + ".htm";
    day.gemPage = rawFolder + "G" + date.dtos() + ".htm";
    for (const auto& [address, file] :
         {std::pair{pageAddress(mLeft, mFormat, mRight, date), day.mainPage},
          std::pair{pageAddress(gLeft, gFormat, gRight, date), day.gemPage}}) {
      kit::DBMSGUPD(common::engChi("Download ", "下載 "_b5) + address +
                    common::engChi(" To ", " 至 "_b5) + file);
      net::FetchLimits limits;
      limits.minBytes = 401;
      if (xbase::Status s = net::fetchToFile(address, file, limits); !s.ok()) {
        // One line a day: the other page of a day that cannot be made is not asked for.
        common::appendErrorLog(common::engChi("Cannot download ", "不能下載 "_b5) + s.message());
        // A page not found marks the day as not yet published, with the bare message as why; any
        // other failure puts "cannot download" in front of the message.
        day.outcome = s.isNotFound() ? Outcome::kNotPublished : Outcome::kFailed;
        day.why =
            (s.isNotFound() ? std::string() : common::engChi("cannot download ", "不能下載 "_b5)) +
            s.message();
        break;
      }
    }
    days.push_back(day);
  }

  ReportRun run;
  run.needDetail = needDetail;
  run.unattended = automatic;
  run.dataFolder = common::app().pDlyDatDir;
  run.progress = [](const std::string& text) { kit::DBMSGUPD(text); };
  // Every day converts into these same two text files, which are removed once all days are done.
  const std::string mainText = rawFolder + "tmp866221.txt";
  const std::string gemText = rawFolder + "tmp846651.txt";
  for (DayResult& day : days) {
    // A day with a noted failure or a missing page is skipped, and its pages are not moved to
    // backup.
    if (!day.why.empty() || !fs::exists(day.mainPage) || !fs::exists(day.gemPage)) {
      if (day.why.empty()) {
        day.why = common::engChi("a page was not stored", "網頁沒有儲存"_b5);
      }
      continue;  // the fetch has told why
    }
    std::string advice;
    // The growth-board page is converted only when the main page converted, and convertForRun puts
    // its reason in why.
    if (!convertForRun(day.mainPage, mainText, day.why, advice) ||
        !convertForRun(day.gemPage, gemText, day.why, advice)) {
      common::appendErrorLog(day.why);
      continue;
    }
    run.tradeDate = day.date;
    run.leftOut.clear();
    kit::DBMSGUPD(common::engChi("Generate DAT file ", "製作DAT檔案 "_b5) + day.date.toText());
    const std::string dayText = day.date.toText() + ": ";
    // A generated day counts as written unless detail data is wanted and its detail file is
    // missing; then why is set and the outcome stays kFailed.
    if (generateDay(work, run, mainText, gemText)) {
      if (needDetail && !fs::exists(run.dataFolder + detailFileName(day.date))) {
        day.why = common::engChi("no detail data file, see the error log",
                                 "沒有買賣數據檔案, 請看錯誤日誌"_b5);
      } else {
        day.outcome = Outcome::kWritten;
      }
      for (const std::string& line : run.leftOut) {
        reporter.note(dayText + line);
      }
    } else if (run.holiday) {
      day.outcome = Outcome::kHoliday;
      record.set(day.date, DayRecord::Kind::kHoliday, "the exchange's holiday report");
    } else {
      day.why = run.failure.empty() ? common::engChi("no data file, see the error log",
                                                     "沒有數據檔案, 請看錯誤日誌"_b5)
                                    : run.failure;
    }
    // Every converted day's pages go to backup whatever the generation gave; a failed move is
    // reported, but the run goes on.
    for (const std::string& page : {day.mainPage, day.gemPage}) {
      std::string error;
      if (!moveToBackup(page, backupFolder, error)) {
        reporter.fail(error);
      }
    }
  }
  for (const std::string& text : {mainText, gemText}) {
    fs::remove(text, ec);
  }
  // The work table is emptied after all days, and a failure is reported with the STM900 prefix.
  if (xbase::Status s = work.zap(); !s.ok()) {
    reporter.fail("STM900: " + s.message());
  }
  kit::DBMSGOFF();
  work.close();
  tables.closeAll();

  // The import, a day at a time, oldest first: a day's detail file, then its summary file, whose
  // index row is written last, so that a day is in the index table only when all of it is in.
  // A day whose import fails stops the imports of the days after it: no later day is recorded
  // before an earlier one, and all of them are fetched again.
  const ImportAfterDownload& import = importAfterDownload();
  std::string stopped;
  bool opened = false;
  for (DayResult& day : days) {
    if (day.outcome != Outcome::kWritten) {
      continue;
    }
    // Each written day starts as failed, so every continue below leaves it failed with its why.
    day.outcome = Outcome::kFailed;
    if (!stopped.empty()) {
      day.why = stopped;
      continue;
    }
    // With no import function, every written day fails with this reason.
    if (!import) {
      day.why = common::engChi("no import in this program", "本程式沒有匯入"_b5);
      continue;
    }
    if (!opened) {
      kit::DBMSGON(common::engChi("Process... ", "處理中..."_b5));
      opened = true;
    }
    DownloadedFiles one;
    one.unattended = automatic;
    one.summaryFiles.push_back(run.dataFolder + summaryFileName(day.date));
    std::string names = summaryFileName(day.date);
    if (needDetail) {
      one.detailFiles.push_back(run.dataFolder + detailFileName(day.date));
      names += ", " + detailFileName(day.date);
    }
    kit::DBMSGUPD(common::engChi("Import ", "匯入 "_b5) + names);
    if (!import(one)) {
      day.why = common::engChi("the import of ", "匯入 "_b5) + names +
                common::engChi(" failed, see the error log", " 失敗, 請看錯誤日誌"_b5);
      stopped = common::engChi("not imported, since the import of ", "沒有匯入, 因為 "_b5) +
                day.date.toText() + common::engChi(" failed", " 的匯入失敗"_b5);
      continue;
    }
    day.outcome = Outcome::kImported;
    // The counts come from reading the files back. A read that fails leaves stocks at 0 and deals
    // uncounted, so the day's line leaves deals out.
    if (auto summary = readSummaryFile(one.summaryFiles.front()); summary.ok()) {
      day.stocks = summary->stocks.size();
    }
    if (needDetail) {
      if (auto detail = readDetailFile(one.detailFiles.front()); detail.ok()) {
        day.deals = detail->deals.size();
        day.dealsCounted = true;
      }
    }
  }
  if (opened) {
    kit::DBMSGOFF();
  }

  // Imported days leave the record and holidays keep the entry set above. Every other day is
  // counted as failed and stays pending with its reason. These results join the given-up ones for
  // endOfRun.
  for (DayResult& day : days) {
    if (day.outcome == Outcome::kImported) {
      record.erase(day.date);
    } else if (day.outcome != Outcome::kHoliday) {
      reporter.dayFailed();
      record.set(
          day.date, DayRecord::Kind::kPending,
          (day.outcome == Outcome::kNotPublished ? "not published: " : "failed: ") + day.why);
    }
    results.push_back(day);
  }
  // If this save fails, the file still holds every fetched day as pending from the earlier save,
  // and days since imported leave it on the next run as held.
  if (std::string error; !record.save(error)) {
    reporter.fail(error);
  }
  endOfRun();
  return reporter.ok();
}

}  // namespace download
