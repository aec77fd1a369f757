#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace common {

// One line of the each-deal list, eight values shown in eight columns as they come:
//   1 code   stock number as text, right-aligned in 5 ("====" on the separator row)
//   2 date   the day as date text; "Sum"/"總共" on a sum row, "Avg"/"平均" on the average row
//   3 seq    the deal's sequence number (number; 0 on the other rows)
//   4 share  shares as picture text ("999,999,999,999"; "99,999,999,999" on sum and average)
//   5 price  the deal's price, the sum row's price, or the average price (number)
//   6 turnover as picture text ("@$ 999,999,999,999"; "@$ 99,999,999,999" on sum and average)
//   7 am/pm  the time-of-day mark right-aligned in 6 (" " on sum and average rows)
//   8 type   the trade type letter right-aligned in 5 (" " on sum and average rows)
// The chart lists the deal rows in sequence order, then the separator row, the sum rows by
// ascending price and the average row.
using DealAryRow = std::array<xbase::Value, 8>;

// The window's title: "Each Deal    Today: " (Chinese "看交易    今天:") followed by GETWEEK of
// `today`, a blank and `today` as date text. It shows the day the window opens, not the day of
// the deals.
std::string eachDealTitle(xbase::Date today);

// The eight column headings, English when pSysLang is exactly "ENG", Chinese otherwise.
std::vector<std::string> eachDealHeadings();

// The text a cell shows. Texts stand as they are; numbers are right-aligned in 10 characters, the
// price (column 5) with 3 decimals and every other number whole; a date shows as date text.
std::string eachDealCellText(int column, const xbase::Value& value);

// XSTM503: the each-deal window over `rows`, in a monospaced font of 9 points plus `fontOffset`
// (-4 to +4). Returns when the user has closed the window or pressed Esc.
void XSTM503(const std::vector<DealAryRow>& rows, double fontOffset);

}  // namespace common
