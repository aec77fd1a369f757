#pragma once

namespace scans::bid_freely {

// Bid Freely: the stock-days of a window of trading dates (ending on a day the stock has a row)
// on which a stock's closing quotes were bid only ("BID"), ask only ("ASK"), or both with the
// ask at least a minimum percentage above the bid ("BOTH"), into PRN623; in Sum mode the rows
// become one count row per stock, most days first. Attended the run asks in STM622F and then
// opens the browser STM623; unattended it takes the defaults (type "SEC", the latest trading
// day, both sides, 20 %). True when the run completed.
bool XSTM622(bool lAuto);

// The automatic entry (the switch and the batch name).
bool autoSTM622();

}  // namespace scans::bid_freely
