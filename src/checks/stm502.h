#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.h"
#include "platform/kit/param_form.h"
#include "platform/xbase/date.h"

namespace checks {

// Check Missing Daily Data: the trading-day calendar between two dates (Monday to Friday without
// the non-trade days of RESTDAY) held against one kind of daily data, each list of missing items
// shown in a list window of its own. The kinds: "PO1" the check stock's DLYSUMY rows, "PO2" its
// DLYDETL and DLYSUMY rows, "PRE" the detail and summary data files of the daily data folder,
// "RAW" the report texts of the developer folder (offered only from the Develop menu). The run
// writes to no table.

// "yymmdd" of a date: the last two digits of the year, the month and the day.
std::string yymmdd(xbase::Date date);

// GETLASTTRADEDAY: on Saturday and Sunday the Friday before; on a weekday the day itself when
// the time of day has reached `dlTime` (the time the day's report counts as published, compared
// as text), else the day before.
xbase::Date lastTradeDay(const common::ClockReading& now, std::string_view dlTime);

// The days from `from` to `to`, both included, that are Monday to Friday and not rest days. An
// empty bound, or `from` after `to`, gives none.
std::vector<xbase::Date> tradingDays(xbase::Date from, xbase::Date to,
                                     const std::function<bool(xbase::Date)>& restDay);

// The names of the files of `folder` (ending with '/') that begin with `letter` and end with
// `extension` (".DAT"), without regard to case, in capitals and sorted.
std::vector<std::string> folderListing(const std::string& folder, char letter,
                                       std::string_view extension);

// The names of `expected`, in order, that `listing` does not hold.
std::vector<std::string> missingNames(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& listing);

// Develop mode, after a check of the report texts: GENRAWHTMBAT writes the shell script
// tempDownloadHtm.sh into rawPageScriptFolder(hkexTxtDir) (the report-text folder less its last
// four characters, "TXT/"), replacing one that is there: for each missing main-board text
// M<yymmdd>.TXT of `missingMain`, one `curl -o` line that fetches the day's main-board page into
// `rawFolder` (the script's folder when empty) as m<yymmdd>c.htm and one for the growth board's
// page as g<yymmdd>.htm, then a line of one blank. The user runs it by hand; nothing runs it.
// False when it cannot be written (`script` names it).
inline const std::string kMainPageHost = "https://www.hkex.com.hk";
inline const std::string kGemPageHost = "http://www.hkgem.com";
std::string rawPageScriptFolder(const std::string& hkexTxtDir);
bool GENRAWHTMBAT(const std::vector<std::string>& missingMain, const std::string& hkexTxtDir,
                  const std::string& rawFolder, std::string& script);

// XSTM502: the run, with "PUBLISH" (the utility menu) or "DEVELOP" (the Develop menu); the form
// opens again after every check until it is left without confirming.
void XSTM502(const std::string& type);

// STM502F, the run's form: the kind of check, the check stock, the dates and, from the Develop
// menu, the report-text folder.
class Stm502f : public kit::ParamForm {
 public:
  Stm502f() : ParamForm("STM502F") {}

  xbase::Value sStCode{0.0};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sTypeCode{std::string("PO1")};
  xbase::Value sHkexDir{std::string(40, ' ')};

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm502f& STM502F();

}  // namespace checks
