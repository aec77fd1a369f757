#pragma once

#include <functional>
#include <map>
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
//
// One download runs at a time on a program folder: a second copy is refused with a message. The
// run ends with one line per day (what came in, a holiday, what will be fetched again and why,
// what was given up), shown and written to the error log.

// The clock a run asks for today and the time of day ("HH:MM:SS").
struct RunClock {
  std::function<xbase::Date()> today;
  std::function<std::string()> timeOfDay;
};
RunClock systemClock();

// The days of the walk, oldest first: going back from today to the latest day the index table
// holds (`latestHeld`; with none, only the count ends the walk), each trading day (Monday to
// Friday, not a non-trade day of `restDays`, today only once the time of day has reached
// `downloadTime`, at once when that is empty) that is not `settled`, at most `maxDays` of them.
std::vector<xbase::Date> missingTradingDays(const RunClock& clock, const std::string& downloadTime,
                                            xbase::Date latestHeld,
                                            const std::set<xbase::Date>& restDays,
                                            const std::set<xbase::Date>& settled = {},
                                            int maxDays = 20);

// The record of the days a download tried: DLNODATA.TXT in the program's folder, one line a day,
// "yyyymmdd kind reason". A holiday day ("holiday") showed its holiday report and is never fetched
// again; a pending day ("pending") was listed by a run and has not come in whole yet, so every
// later run fetches it again until it comes in or leaves the last 20 trading days. A day that
// comes in leaves the record. Lines of the earlier form, "yyyymmdd reason", read the same way: a
// reason that begins with "holiday" is a holiday, any other ("not published: ...", "refused:
// ...") a pending day, since only a holiday report proves that a day has no data.
class DayRecord {
 public:
  enum class Kind { kHoliday, kPending };
  struct Entry {
    Kind kind = Kind::kPending;
    std::string reason;
  };
  explicit DayRecord(std::string path) : m_path(std::move(path)) {}
  // Reads the file; a missing file holds no day. Lines that do not begin with a date are passed
  // over.
  void load();
  const std::map<xbase::Date, Entry>& entries() const { return m_entries; }
  std::set<xbase::Date> days(Kind kind) const;
  void set(xbase::Date day, Kind kind, const std::string& reason);
  void erase(xbase::Date day) { m_entries.erase(day); }
  // Writes the whole record in place of the file (a new file, then renamed); false, with the
  // reason in `error` in the language of the run, when it cannot be written.
  bool save(std::string& error) const;

 private:
  std::string m_path;
  std::map<xbase::Date, Entry> m_entries;
};
std::string settledDaysFile(const std::string& programFolder);

// The days one run fetches and the pending days it gives up.
struct DayPlan {
  std::vector<xbase::Date> fetch;    // oldest first
  std::vector<xbase::Date> givenUp;  // pending days older than the last `maxDays` trading days
};
// The walk (the holidays of `record` passed over) and, whatever is newer in the index table, every
// pending day of `record` within the last `maxDays` trading days (counted back from today as the
// walk counts them) that the index table (`held`) does not hold and that is still a trading day.
DayPlan planDays(const RunClock& clock, const std::string& downloadTime,
                 const std::set<xbase::Date>& held, const std::set<xbase::Date>& restDays,
                 const DayRecord& record, int maxDays = 20);

// A page address: left part, the day as the format word says ("YYMMDD", "YYYYMMDD", anything
// else "000000"), right part.
std::string pageAddress(const std::string& left, const std::string& format,
                        const std::string& right, xbase::Date day);

// Moves a page into the backup folder (created when missing), replacing a page of that name
// there. False, with the reason in `error`, when the page stays where it was.
bool moveToBackup(const std::string& page, const std::string& backupFolder, std::string& error);

// XSTM303: the whole run. `automatic` (the switch and the batch runner) asks nothing; otherwise
// the confirmation form STM303F opens before anything is fetched. True when every listed day
// came in whole or was a holiday (or nothing was missing).
bool XSTM303(bool automatic, const RunClock& clock = systemClock());

}  // namespace download
