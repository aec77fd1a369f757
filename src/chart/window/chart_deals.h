#pragma once

#include <vector>

#include "chart/engine/chart_state.h"
#include "common/each_deal_window.h"
#include "platform/xbase/date.h"

namespace chart {

// The each-deal list of stock `code` on `day` from DLYDETL: the deals in sequence order (the
// period marks "--" of checksum rows left out), a separator line, one total line per price from
// the lowest to the highest (equal prices keep their first-seen order), and the day's totals with
// the average price. Empty when the day has no deals.
std::vector<common::DealAryRow> eachDealRows(int code, xbase::Date day);

// SAYEACHDEAL: the list of the day the click at (x, y) hits in the price panel or panel A, in the
// each-deal window; without deals the prompt with the day and "No data on this day".
void SAYEACHDEAL(const ChartState& s, int code, double x, double y);

}  // namespace chart
