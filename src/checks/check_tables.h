#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace checks {

// DEVMISS (alias DevMiss), the stocks' missing trading days, one row per stock and trading day
// for which DLYSUMY holds no row: StCode N5, MissDate D, StChiName C20 (Big5), StEngName C20,
// TypeCode C3. DEVMISS1 str(StCode,5,0)+dtos(MissDate): a stock's days together, ascending; a
// stock and day occur once.
// Declares it in `dictionary`; a table already declared there is left as it is.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace checks
