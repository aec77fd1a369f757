#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::movers {

// STM610F "Top Suspect Transaction": the stock type, increase or decrease, the band of closing
// prices (always 0 to 999.9 at the start), the back days, the recent trade date and the number
// of stocks kept of a Top Suspect run.
class Stm610f : public kit::ParamForm {
 public:
  Stm610f() : ParamForm("STM610F") {}

  xbase::Value sTypeCode{"   "};
  xbase::Value sAction{"I"};
  xbase::Value sPriceFm{0};
  xbase::Value sPriceTo{999.9};
  xbase::Value sBackDay{0};
  xbase::Value sEndDate{xbase::Date()};
  xbase::Value sTopTot{0};

  // The back days: more than one only with an increase ("More Back Day can only use when
  // Increase !"), and at least one ("Back Day Error !").
  bool SBACKDAY(int nMode);
  // The number of top: at least one ("Too small !"): every back day keeps that many stocks.
  bool STOPTOT(int nMode);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

bool STM610FEXE(const std::string& cState);

}  // namespace scans::movers
