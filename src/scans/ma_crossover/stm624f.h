#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::ma_crossover {

// STM624F "Crossover Entry": the stock type, the period, a tolerance in per cent, the kind of
// crossing (BOTH, GOLDEN, DEATH) and one indicator group (MACD with three values, RSI with two,
// MA with the close and up to three averages) of a Crossover Scanning run. Every numeric field
// is checked whatever group is chosen. The scan behind it has no process: nothing opens the form
// but a direct call.
class Stm624f : public kit::ParamForm {
 public:
  Stm624f() : ParamForm("STM624F") {}

  xbase::Value sTypeCode{"   "};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sTolerance{0};
  xbase::Value sCrossType{"BOTH"};
  xbase::Value sCrossGrp{"MACD"};
  xbase::Value sMacd1Val{0};
  xbase::Value sMacd2Val{0};
  xbase::Value sMacd3Val{0};
  xbase::Value sRsi1Val{0};
  xbase::Value sRsi2Val{0};
  xbase::Value sIsClosePr{false};
  xbase::Value sIsMaL1{false};
  xbase::Value sMa1Val{0};
  xbase::Value sIsMaL2{false};
  xbase::Value sMa2Val{0};
  xbase::Value sIsMaL3{false};
  xbase::Value sMa3Val{0};

  // The field checks, with the kit's moment (1 before entry: accepted; 2 on leaving, 3 at
  // confirm: tested). A refusal shows its error box and gives false.
  // Stock type and from date not blank ("Cannot empty ! ").
  bool STYPECODE(int n);
  bool SFMDATE(int n);
  // To date not blank ("Cannot empty ! ") and not before the from date ("Date error ! ").
  bool STODATE(int n);
  // Tolerance above 0 and at most 30 ("Value error ! ").
  bool STOLERANCE(int n);
  // Each value above 0 ("Value error ! "); the third MACD value also below the smaller of the
  // first two.
  bool SMACD1VAL(int n);
  bool SMACD2VAL(int n);
  bool SMACD3VAL(int n);
  bool SRSI1VAL(int n);
  bool SRSI2VAL(int n);
  bool SMA1VAL(int n);
  bool SMA2VAL(int n);
  bool SMA3VAL(int n);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm624f& STM624F();
// Opens the form: "a" or "m" one edit taking the caller's x-variables and, on OK, giving them
// back with xRet true; "i" shows the values. False when the form is open already.
bool STM624FEXE(const std::string& cState = "i");

// The Crossover Scanning process: it computes nothing, opens nothing and shows nothing.
void XSTM624();

}  // namespace scans::ma_crossover
