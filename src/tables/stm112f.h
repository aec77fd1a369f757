#pragma once

#include <string>
#include <vector>

#include "platform/kit/param_form.h"

namespace tables {

// The short-selling listing's parameter form: the date range, a stock code (0: all), the order
// (by code, by the stock's own percentage "Tree", by the market percentage "Forest"), the date
// footers, and the "Greater Than" percentage below which rows are dropped. It starts from the
// listing's xFmDate, xToDate, xIsFooter, xSortSeq and xTolerance (the code always at 0) and on
// OK writes them back with xStCode and sets xRet.
class Stm112f : public kit::ParamForm {
 public:
  Stm112f() : ParamForm("STM112F") {}

  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sStCode{0};
  xbase::Value sIsFooter{false};
  xbase::Value sSortSeq{3};
  xbase::Value sTolerance{0};

  bool SFMDATE(int moment);
  bool STODATE(int moment);
  // Any code is accepted, 0 included.
  bool SSTCODE(int /*moment*/) { return true; }
  // The tolerance cannot be entered while the listing is ordered by code.
  bool STOLERANCE(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm112f& STM112F();
bool STM112FEXE(const std::string& state = "i");

}  // namespace tables
