#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::trade_type {

// STM620F "Trade Type Entry": the stock type, code, dates, price band, trade type and fewest
// shares of a Trade Type run, each shown from the run's parameters (no defaults of its own).
class Stm620f : public kit::ParamForm {
 public:
  Stm620f() : ParamForm("STM620F") {}

  xbase::Value sStockType{"   "};
  xbase::Value sStCode{0};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sPriceFm{0};
  xbase::Value sPriceTo{0};
  xbase::Value sTypeCode{"   "};
  xbase::Value sShareVal{0};

  // The trade type, trimmed, must be a non-empty piece of "ALL-SPE-U-Y-X-P-D-M-C" (the codes
  // and the separators between them); any other text is refused with that text.
  bool STYPECODE(int nMode);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

bool STM620FEXE(const std::string& cState);

}  // namespace scans::trade_type
