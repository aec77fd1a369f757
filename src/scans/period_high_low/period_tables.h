#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::period_high_low {

// PRN630, the result of the Period Highest or Lowest scan, one row per listed stock: StCode N5,
// StChiName C20, StEngName C20, TreeType C1 ("H" the tree reached the forest high, "L" the
// low), Descript2 C70 (the description in the language of the run). Index PRN6301
// str(StCode,5,0). The unattended copies PRN630A and PRN630B are plain copies of its table file.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::period_high_low
