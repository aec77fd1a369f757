#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::movers {

// STM602F "Top Something Entry": the stock type, the way, the band of closing prices (always
// 0 to 999.9 at the start), the number of stocks kept and the trading day of a Top Something
// run, taken from and given back to its process variables.
class Stm602f : public kit::ParamForm {
 public:
  Stm602f() : ParamForm("STM602F") {}

  xbase::Value sTypeCode{"   "};
  xbase::Value sTopWay{1};
  xbase::Value sPriceFm{0};
  xbase::Value sPriceTo{999.9};
  xbase::Value sTopTot{0};
  xbase::Value sTxDate{xbase::Date()};

  // The check of "Number of Top": from leaving the field on, below 2 is "Too small !".
  bool STOPTOT(int nMode);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

// Opens the form in `cState` ("a" from the process); false when it is open already.
bool STM602FEXE(const std::string& cState);

}  // namespace scans::movers
