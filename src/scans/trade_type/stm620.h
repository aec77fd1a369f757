#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace scans::trade_type {

// Trade Type: the single deals of DLYDETL over a range of days (the latest trading day by
// default) whose stock, stock type, price, size and trade type pass the run's filters, one PRN620
// row per deal and one PRN621 row per stock. Attended the run asks in STM620F and ends in the
// report STM620R; unattended it takes the defaults and shows only its progress. True when the
// run went to its end (tables opened, parameters confirmed and accepted, walk done).
bool XSTM620(bool lAuto);

// The trade type filter of a deal: `xTypeCode` is trimmed and upper-cased in place; "ALL" takes
// every deal, "SPE" every deal with a trade type letter, any other code the deals whose letter
// equals it (so a code of another length, the empty one included, takes none).
bool TYPECODEMATCH(xbase::Value& xTypeCode, std::string_view txType);

}  // namespace scans::trade_type
