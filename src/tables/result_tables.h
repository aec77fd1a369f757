#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace tables {

// The work and result tables of the index and short-selling listings and of the news and name
// searches, each emptied and refilled by its own process:
//   PRN110  the index listing's days (PRN1101: the date, oldest first);
//   PRN112  the short-selling listing's stock-days; its three orders each begin with the date so
//           that a day stays one group of the report, then the code (PRN1121), the stock's own
//           short turnover percentage (PRN1122) or the market percentage (PRN1123), highest
//           first;
//   PRN635  one row per stock with counted news (PRN6351: the code);
//   PRN639  one row per matching current or former name (PRN6391: code, then name start).
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace tables
