#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"

namespace tables {

// The Short Selling browse: SHORTSL by stock code and, within a stock, newest day first, with
// the day's short-selling share of turnover, prices, and short and total shares and amounts.
// It only reads; its File menu holds Search (XSTM105S).
class Stm105 : public kit::ListScreen {
 public:
  Stm105() : ListScreen("STM105") {}
  std::string table() const override { return "ShortSl"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm105& STM105();
bool STM105EXE();

// XSTM105S: asks a stock code and a trade date on the code-and-date form (the date offered is
// the latest trading day of HSINDEX, or yesterday when HSINDEX cannot be opened) and, on OK,
// moves SHORTSL, open in the browse's order SHORTSL1, to that stock's row of that day or the
// next row after it in that order: the stock's newest row before the day, else the next stock's
// newest row, else the end of the table.
void XSTM105S();

}  // namespace tables
