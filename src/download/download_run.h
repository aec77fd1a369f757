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

// The trading days whose market row is missing: going back from today over the 20 most recent
// trading days (Monday to Friday, not a non-trade day; today only once the time of day has
// reached `downloadTime`, at once when it is empty), those not in `held`; oldest first.
std::vector<xbase::Date> missingTradingDays(const RunClock& clock, const std::string& downloadTime,
                                            const std::set<xbase::Date>& held,
                                            const std::set<xbase::Date>& restDays,
                                            int maxDays = 20);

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
