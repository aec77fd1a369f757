#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/kit/param_form.h"

namespace scans::bid_freely {

// STM622F "Bid Freely Entry": the stock code (0 every stock), the stock type, the window of
// trading dates, the side (both with a minimum spread, bid only, ask only), the minimum spread
// and Sum. The values of the last OK are remembered for the rest of the program's run and
// offered again in place of the scan's defaults.
class Stm622f : public kit::ParamForm {
 public:
  Stm622f() : ParamForm("STM622F") {}

  xbase::Value sStCode{0};
  xbase::Value sTypeCode{"   "};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sIEO{"BOTH"};
  xbase::Value sMinPcn{0};
  xbase::Value sNeedSum{"N"};

  // The minimum spread: entered only with both sides; at least xMinPcnConstant ("Input error !").
  bool SMINPCN(int nMode);

  bool GET(const std::string& state) override;

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;

 private:
  std::optional<std::array<xbase::Value, 7>> m_remembered;
};

bool STM622FEXE(const std::string& cState);

}  // namespace scans::bid_freely
