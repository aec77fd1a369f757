#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::ma_crossover {

// PRN640, the result of the MA Crossover scan: a header row (StCode 0, StName "Numerator:" and
// the numerator code, Ma1Val..Ma3Val the three lengths) and one row per kept stock-day: StCode
// N5, StName C20, TxDate D, DlyClo N9.3, Ma1Val..Ma3Val N9.3, Col1Pcn..Col3Pcn N12.4 (percent
// from each chosen average), TagTag N1 (1 and 2 alternating from stock to stock). Index PRN6401
// str(StCode,5,0)+DESCEND(dtos(TxDate)): the header first, stocks by code, newest day first.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::ma_crossover
