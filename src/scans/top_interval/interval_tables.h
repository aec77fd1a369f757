#pragma once

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace scans::top_interval {

// PRN636, the result of Top Interval, one row per kept stock: StCode N5, StName C20, Percent2
// N14.4 (the rise from the low to a later high, or the whole fall from the high to a later low,
// in percent), LoDate D, HiDate D, LoPrice N9.3, HiPrice N9.3, Descript2 C55 (the way and the
// period). Index PRN6361 descend(str(Percent2,10,0))+str(StCode,5,0): the largest whole
// percentage first, then by code. The unattended copies PRN636A and PRN636B are plain copies of
// its table file.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

}  // namespace scans::top_interval
