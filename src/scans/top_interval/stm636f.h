#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::top_interval {

// STM636F "Top Interval": the stock type, the way (rise or fall) and the period of a Top
// Interval run. No field is checked.
class Stm636f : public kit::ParamForm {
 public:
  Stm636f() : ParamForm("STM636F") {}

  xbase::Value sTypeCode{"   "};
  xbase::Value sInterval{"RAISE"};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

bool STM636FEXE(const std::string& cState);

}  // namespace scans::top_interval
