#pragma once

#include <string>
#include <vector>

#include "platform/kit/param_form.h"

namespace tables {

// The code-and-date form "Enter Information": a stock code (always starting empty, refused
// when 0) and a trade date starting from the caller's xTxDate; on OK xStCode, xTxDate and xRet
// are set. Shared by the short-selling search and the result search of the MA Crossover scan.
class Stm105f : public kit::ParamForm {
 public:
  Stm105f() : ParamForm("STM105F") {}

  xbase::Value sStCode{0};
  xbase::Value sTxDate{xbase::Date()};

  bool SSTCODE(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm105f& STM105F();
bool STM105FEXE(const std::string& state = "i");

}  // namespace tables
