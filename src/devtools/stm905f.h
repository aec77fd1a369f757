#pragma once

#include "platform/kit/param_form.h"

namespace devtools {

// STM905F, the form "Generate New Stock Name For User": the output path (ending with '/') and
// the target date, beside the values its caller shows through xOutFile, xLatestStockDate,
// xLatestStockDate2, xCrcStMast and xCrcB4Name. No entry of the program opens it.
class Stm905f : public kit::ParamForm {
 public:
  Stm905f() : ParamForm("STM905F") {}

  xbase::Value sOutPath{std::string(40, ' ')};
  xbase::Value sInputDate{xbase::Date()};

  bool SOUTPATH(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm905f& STM905F();

}  // namespace devtools
