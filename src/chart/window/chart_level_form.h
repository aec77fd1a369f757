#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/param_form.h"

namespace chart {

// The chart's monitor level form: a level from 9 (high) down to 0 (low), one radio button each,
// for the stock of a chart window. It starts at the caller's PRIVATE xMonLevel; OK hands the
// level back to xMonLevel and sets xRet. It opens no table.
class ChartLevelForm : public kit::ParamForm {
 public:
  ChartLevelForm() : ParamForm("STM500G") {}

  xbase::Value sMonLevel{0.0};

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

ChartLevelForm& STM500G();
// Opens the form in `state` ("i" view, "a" or "m" edit); true when confirmed or viewed.
bool STM500GEXE(const std::string& state = "i");

}  // namespace chart
