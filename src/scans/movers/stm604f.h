#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::movers {

// The Move Pcn label for an action: "Minimum Raise %    :" (R), "Minimum Decline %  :" (D),
// "Max Spread         :" (H), "None Transaction % :" (N), or the Chinese, padded to 20 bytes.
std::string SAYACTSTR(const std::string& action);
// The line that spells out the test for an action, a window of `totPassDy` rows and `movePcn`
// (a percentage, or ticks for H), padded or cut to 40 bytes (a Chinese character takes two).
std::string SAYMOVSTR(const std::string& action, double totPassDy, double movePcn);

// STM604F "Slow Movement Entry": the stock type, the action, the band of closing prices
// (always 0 to 999.9 at the start), the ending date, the window and the action's measure of a
// Slow Movement run, with the label and the line that explain the chosen action.
class Stm604f : public kit::ParamForm {
 public:
  Stm604f() : ParamForm("STM604F") {}

  xbase::Value sTypeCode{"   "};
  xbase::Value sAction{"R"};
  xbase::Value sPriceFm{0};
  xbase::Value sPriceTo{999.9};
  xbase::Value sEndDate{xbase::Date()};
  xbase::Value sTotPassDy{0};
  xbase::Value sMovePcn{0};

  // The check of "Total Pass Day": from leaving the field on, below 1 is "Too small !" (the
  // window is a number of rows and the percentage is taken of it).
  bool STOTPASSDY(int nMode);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

bool STM604FEXE(const std::string& cState);

}  // namespace scans::movers
