#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::ma_crossover {

// STM640F "MA Crossover Entry": the stock type, the period, the end-date price range, the
// tolerance band, the numerator (the close or one of three averages), the averages ticked as
// denominators, the three average lengths and Skip Suspend of an MA Crossover run. On OK the
// average chosen as numerator is unticked, and the run goes ahead (xRet) only when a
// denominator is left and the three lengths are not all 0.
class Stm640f : public kit::ParamForm {
 public:
  Stm640f() : ParamForm("STM640F") {}

  xbase::Value sTypeCode{"   "};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sPriceFm{0};
  xbase::Value sPriceTo{0};
  xbase::Value sFmToler{0};
  xbase::Value sToToler{0};
  xbase::Value sMaNtr{"CLO"};
  xbase::Value sMa1Val{0};
  xbase::Value sMa2Val{0};
  xbase::Value sMa3Val{0};
  xbase::Value sIsDomMa1{true};
  xbase::Value sIsDomMa2{false};
  xbase::Value sIsDomMa3{false};
  xbase::Value sSkipSusp{true};

  // The period: at most 366 days from start to end ("Date range too large !"), the end not
  // before the start ("Date range error !").
  bool STODATE(int nMode);
  // The price range: the upper bound not below the lower ("Price range error !").
  bool SPRICETO(int nMode);
  // The tolerance band: the upper bound not below the lower ("Tolerance range error !").
  bool STOTOLER(int nMode);

  bool GET(const std::string& state) override;

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

// The numerator rule and the choice checks on the caller's parameters after a confirmed form:
// the numerator's own average is no denominator; xRet stays true only when a denominator is
// ticked and xMa1Val + xMa2Val + xMa3Val is not 0 (else an error box says why).
void checkChoice();

bool STM640FEXE(const std::string& cState);

}  // namespace scans::ma_crossover
