#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace devtools {

// Stock list generator: one line per stock of the chosen types that traded on the latest trading
// day and whose names pass the name filter: the code in five digits, the Chinese and the English
// name in 20 bytes each and "<br>", CR LF.

// CANADDNAME: false for the names the list leaves out (rights, old and numbered issues, equity
// warrants), true always for an English name holding "testname1234".
bool CANADDNAME(const std::string& engName, const std::string& chiName);
// CUTSPECIALCHAR: the name without the blanks around it and without any Big5 ideographic space.
std::string CUTSPECIALCHAR(const std::string& name);

void XSTM522();

// STM522F, the form of the output file and the stock types.
class Stm522f : public kit::ParamForm {
 public:
  Stm522f() : ParamForm("STM522F") {}

  xbase::Value sOutFile{std::string(46, ' ')};
  xbase::Value sTypeCode{std::string(15, ' ')};

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm522f& STM522F();

}  // namespace devtools
