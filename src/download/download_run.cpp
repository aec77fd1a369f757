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
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"

namespace download {
namespace {

using namespace kit::literals;
using xbase::Date;

namespace fs = std::filesystem;

// The texts of the confirmation form's notice, by language.
std::vector<std::string> noticeLines(bool needDetail) {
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

// A day of the run with its two pages.
struct Day {
  Date date;
  std::string mainPage;  // full names in the raw page folder
  std::string gemPage;
};

// The dates of a table's TxDate field.
std::set<Date> datesOf(xbase::WorkArea& area) {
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
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            char text[16];
            std::strftime(text, sizeof text, "%H:%M:%S", &local);
            return std::string(text);
          }};
}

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
    if (today - d > 7 * maxDays + 7 + static_cast<long>(restDays.size() + settled.size())) {
      break;
    }
    const int dow = d.dayOfWeek();  // 1 Sunday ... 7 Saturday
    if (dow == 1 || dow == 7 || restDays.count(d) != 0 || settled.count(d) != 0) {
      continue;
    }
    if (d == today && now < downloadTime) {
      continue;
    }
    days.push_back(d);
  }
  std::sort(days.begin(), days.end());
  return days;
}

void SettledDays::load() {
  m_days.clear();
  std::ifstream in(m_path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const Date d = Date::fromDtos(line.substr(0, 8));
    if (!d.isEmpty()) {
      m_days.insert(d);
    }
  }
}

bool SettledDays::add(Date day, const std::string& reason, std::string& error) {
  if (m_days.count(day) != 0) {
    return true;
  }
  std::string text = day.dtos() + " " + reason;
  for (char& c : text) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  std::ofstream out(m_path, std::ios::binary | std::ios::app);
  out << text << "\r\n";
  if (!out.flush()) {
    error = common::engChi("Cannot write ", "不能寫入 "_b5) + m_path;
    return false;
  }
  m_days.insert(day);
  return true;
}

std::string settledDaysFile(const std::string& programFolder) {
  std::string folder = programFolder;
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  return folder + "DLNODATA.TXT";
}

std::string pageAddress(const std::string& left, const std::string& format,
                        const std::string& right, Date day) {
  const std::string ymd = day.dtos();
  const std::string part = format == "YYMMDD"     ? ymd.substr(2)
                           : format == "YYYYMMDD" ? ymd
                                                  : std::string("000000");
  return left + part + right;
}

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
    if (ec || !fs::remove(page, ec)) {
      error = common::engChi("Cannot move ", "不能移動 "_b5) + page + ": " + ec.message();
      return false;
    }
  }
  return true;
}

bool XSTM303(bool automatic, const RunClock& clock) {
  RunReporter reporter(automatic);
  TableSet tables;
  SalesWorkTable work;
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
  if (!fs::is_directory(backupFolder)) {
    reporter.fail(common::engChi("Cannot create ", "不能產生 "_b5) + backupFolder);
  }

  SettledDays settled(settledDaysFile(common::app().pExePath));
  settled.load();
  const std::set<Date> held = datesOf(*tables.area("HSINDEX"));
  const std::vector<Date> dates =
      missingTradingDays(clock, downloadTime, held.empty() ? Date() : *held.rbegin(),
                         datesOf(*tables.area("RESTDAY")), settled.days());
  if (dates.empty()) {
    kit::DBMSGON(common::engChi("No need to download !", "無需要下載 !"_b5));
    if (!automatic) {
      kit::DFINKEY(2);
    }
    kit::DBMSGOFF();
    return true;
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
    if (!confirmDownload(confirm)) {
      return true;
    }
  }

  // A day that gives no data for good is kept, so that later runs do not fetch it again.
  auto settle = [&](Date day, const std::string& reason) {
    std::string error;
    if (!settled.add(day, reason, error)) {
      reporter.fail(error);
    }
  };
  const Date today = clock.today();
  kit::DBMSGON(common::engChi("Process... ", "處理中..."_b5));
  std::vector<Day> days;
  for (Date date : dates) {
    Day day{date, rawFolder + "M" + date.dtos() + ".htm", rawFolder + "G" + date.dtos() + ".htm"};
    for (const auto& [address, file] :
         {std::pair{pageAddress(mLeft, mFormat, mRight, date), day.mainPage},
          std::pair{pageAddress(gLeft, gFormat, gRight, date), day.gemPage}}) {
      kit::DBMSGUPD(common::engChi("Download ", "下載 "_b5) + address +
                    common::engChi(" To ", " 至 "_b5) + file);
      net::FetchLimits limits;
      limits.minBytes = 401;
      if (xbase::Status s = net::fetchToFile(address, file, limits); !s.ok()) {
        // One line a day: the other page of a day that cannot be made is not asked for.
        const bool unpublished = s.isNotFound() && date < today;
        reporter.fail(common::engChi("Cannot download ", "不能下載 "_b5) + s.message() +
                      (unpublished ? common::engChi(" - not published, not fetched again",
                                                    " - 沒有發佈, 不會再下載"_b5)
                                   : std::string()));
        if (unpublished) {
          settle(date, "not published: " + s.message());
        }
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
  const std::string mainText = rawFolder + "tmp866221.txt";
  const std::string gemText = rawFolder + "tmp846651.txt";
  std::vector<std::string> summaryFiles;
  std::vector<std::string> detailFiles;
  for (const Day& day : days) {
    if (!fs::exists(day.mainPage) || !fs::exists(day.gemPage)) {
      continue;  // the fetch has told why
    }
    if (!convertForRun(day.mainPage, mainText, reporter) ||
        !convertForRun(day.gemPage, gemText, reporter)) {
      reporter.dayFailed();
      continue;
    }
    run.tradeDate = day.date;
    run.leftOut.clear();
    kit::DBMSGUPD(common::engChi("Generate DAT file ", "製作DAT檔案 "_b5) + day.date.toText());
    const std::string dayText = day.date.toText() + ": ";
    if (generateDay(work, run, mainText, gemText)) {
      summaryFiles.push_back(run.dataFolder + summaryFileName(day.date));
      if (needDetail && fs::exists(run.dataFolder + detailFileName(day.date))) {
        detailFiles.push_back(run.dataFolder + detailFileName(day.date));
      } else if (needDetail) {
        reporter.dayFailed();
        reporter.note(dayText + common::engChi("no detail data file, see the error log",
                                               "沒有買賣數據檔案, 請看錯誤日誌"_b5));
      }
      for (const std::string& line : run.leftOut) {
        reporter.note(dayText + line);
      }
    } else if (run.holiday) {
      reporter.note(dayText + common::engChi("a holiday report, not fetched again",
                                             "休市報表, 不會再下載"_b5));
      settle(day.date, "holiday report");
    } else {
      reporter.dayFailed();
      const std::string why =
          run.failure.empty()
              ? common::engChi("no data file, see the error log", "沒有數據檔案, 請看錯誤日誌"_b5)
              : run.failure;
      if (run.cutShort) {
        // The page came cut or broken: a new download may mend it.
        const std::string page =
            run.failure.find(gemText) != std::string::npos ? day.gemPage : day.mainPage;
        reporter.note(
            dayText + why + "\r\n" + page +
            common::engChi(" has error, please download again !", " 有錯誤, 請重新下載 !"_b5));
      } else if (run.refused) {
        reporter.note(dayText + why + common::engChi(" - not fetched again", " - 不會再下載"_b5));
        settle(day.date, "refused: " + why);
      } else {
        reporter.note(dayText + why);
      }
    }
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
  if (xbase::Status s = work.zap(); !s.ok()) {
    reporter.fail("STM900: " + s.message());
  }
  kit::DBMSGOFF();
  work.close();
  tables.closeAll();

  if (!summaryFiles.empty()) {
    const ImportAfterDownload& import = importAfterDownload();
    if (import) {
      // The summary files first, then the detail files, oldest day first; each told by name.
      kit::DBMSGON(common::engChi("Process... ", "處理中..."_b5));
      bool imported = true;
      for (const std::vector<std::string>* files : {&summaryFiles, &detailFiles}) {
        for (const std::string& file : *files) {
          kit::DBMSGUPD(common::engChi("Import ", "匯入 "_b5) + fs::path(file).filename().string());
          DownloadedFiles one;
          one.unattended = automatic;
          (files == &summaryFiles ? one.summaryFiles : one.detailFiles).push_back(file);
          imported = import(one) && imported;
        }
      }
      kit::DBMSGOFF();
      if (!imported) {
        reporter.fail(
            common::engChi("The import of the new data files failed", "新數據檔案匯入失敗"_b5));
      }
    }
  }
  reporter.showSummary();
  return reporter.ok();
}

}  // namespace download
