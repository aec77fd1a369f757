#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::period_high_low {

// STM630F "Highest Tree Lowest Tree": the stock type, the test (highest, lowest or both), the
// forest period and the tree period of a Period Highest or Lowest run.
class Stm630f : public kit::ParamForm {
 public:
  Stm630f() : ParamForm("STM630F") {}

  xbase::Value sTypeCode{"   "};
  xbase::Value sTreeType{"H"};
  xbase::Value sForestFm{xbase::Date()};
  xbase::Value sForestTo{xbase::Date()};
  xbase::Value sTreeFm{xbase::Date()};
  xbase::Value sTreeTo{xbase::Date()};

  // The to-dates may not lie after today ("Date too large !"), on leaving and on confirm.
  bool SFORESTTO(int nMode);
  bool STREETO(int nMode);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

bool STM630FEXE(const std::string& cState);

}  // namespace scans::period_high_low
