#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::listings {

// The result tables of the listing scans.
//
// PRN614 (New Stock), one row per stock listed: StCode N5, StChiName C20, StEngName C20,
// NameStart D, StEngName2 C20 (the latest former name); PRN6141 str(StCode,5,0).
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::listings
