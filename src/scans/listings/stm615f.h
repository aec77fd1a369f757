#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::listings {

// STM615F "New Stock Entry": the new stock date, the stock type and whether stocks with a former
// name are listed ("Include" ticked: "Y"), with the latest trading day shown beside them.
class Stm615f : public kit::ParamForm {
 public:
  Stm615f() : ParamForm("STM615F") {}

  xbase::Value sNewDate{xbase::Date()};
  xbase::Value sTypeCode{"   "};
  xbase::Value sHasOld{"Y"};

  // The new stock date cannot be left empty ("Date cannot empty !").
  bool SNEWDATE(int nMode);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

bool STM615FEXE(const std::string& cState);

}  // namespace scans::listings
