#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/xbase/date.h"

namespace download {

// The download of the daily quotation pages (XSTM303) and the steps it shares with the
// generation from raw pages.
//
// A run lists the missing trading days, fetches each day's main-board and growth-board pages
// over HTTP into the raw page folder as M<yyyymmdd>.htm and G<yyyymmdd>.htm, converts them into
// report texts, writes the day's summary (and detail) data files into the daily data folder,
// moves the pages into the backup folder syshtmbk/ below the program's folder, and hands the
// data files it wrote to the import (import_handoff.h). Every failure of a day (fetch,
// conversion, parsing, move) is shown and written to the error log, and the run goes on with the
// next day.

// The clock a run asks for today and the time of day ("HH:MM:SS").
struct RunClock {
  std::function<xbase::Date()> today;
  std::function<std::string()> timeOfDay;
};
RunClock systemClock();

// The days to download, oldest first: going back from today to the latest day the index table
// holds (`latestHeld`; with none, only the count ends the walk), each trading day (Monday to
// Friday, not a non-trade day of `restDays`, today only once the time of day has reached
// `downloadTime`, at once when that is empty) that is not `settled`, at most `maxDays` of them.
// Days older than the latest held day are never listed again.
std::vector<xbase::Date> missingTradingDays(const RunClock& clock, const std::string& downloadTime,
                                            xbase::Date latestHeld,
                                            const std::set<xbase::Date>& restDays,
                                            const std::set<xbase::Date>& settled = {},
                                            int maxDays = 20);

// The days a download fetched and found to give no data: a holiday report, a page the exchange
// does not publish (answered "not found" for a day before today), a report the checks refuse for
// what it is (not a page cut short or damaged, which a new download may mend). Later runs do not
// fetch them again. Kept in the text file DLNODATA.TXT of the program's folder, one line a day:
// yyyymmdd, a blank, the reason. A user who wants such a day fetched again removes its line.
class SettledDays {
 public:
  explicit SettledDays(std::string path) : m_path(std::move(path)) {}
  // Reads the file; a missing file holds no day. Lines that do not begin with a date are passed
  // over.
  void load();
  const std::set<xbase::Date>& days() const { return m_days; }
  // Appends the day; false (with the reason in `error`) when the file cannot be written.
  bool add(xbase::Date day, const std::string& reason, std::string& error);

 private:
  std::string m_path;
  std::set<xbase::Date> m_days;
};
std::string settledDaysFile(const std::string& programFolder);

// A page address: left part, the day as the format word says ("YYMMDD", "YYYYMMDD", anything
// else "000000"), right part.
std::string pageAddress(const std::string& left, const std::string& format,
                        const std::string& right, xbase::Date day);

// Moves a page into the backup folder (created when missing), replacing a page of that name
// there. False, with the reason in `error`, when the page stays where it was.
bool moveToBackup(const std::string& page, const std::string& backupFolder, std::string& error);

// XSTM303: the whole run. `automatic` (the switch and the batch runner) asks nothing; otherwise
// the confirmation form STM303F opens before anything is fetched. True when every listed day
// gave its data files (or nothing was missing).
bool XSTM303(bool automatic, const RunClock& clock = systemClock());

}  // namespace download
