#pragma once

namespace tables {

// XSTM112: the short-selling listing. Rebuilds PRN112 from the SHORTSL rows of a date range (of
// one stock, or of all), each with the stock's name, the day's index close and the market's
// shares and turnover from HSINDEX, the stock's short selling as percentages of its own and of
// the market's trading, and the rows below the chosen percentage dropped. The range defaults to
// the latest trading day. Interactively the form STM112F asks the parameters first and the
// report STM112R prints the result in the chosen order; in automatic mode (lAuto) the defaults
// are taken, and nothing is shown or printed. STMAST is read shared; PRN112 is held
// exclusively for the run.
//
// True when PRN112 was rebuilt; false when a table could not be opened (it then keeps its rows)
// or the form was left without OK.
bool XSTM112(bool lAuto);

}  // namespace tables
