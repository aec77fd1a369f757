#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace scans::listings {

// STM642F "Meeting Date Entry": the first and last day of the Board Meeting window, neither of
// which may be left empty ("Cannot Blank !"); their order is not tested.
class Stm642f : public kit::ParamForm {
 public:
  Stm642f() : ParamForm("STM642F") {}

  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};

  bool SFMDATE(int nMode) { return filled(nMode, sFmDate); }
  bool STODATE(int nMode) { return filled(nMode, sToDate); }

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;

 private:
  static bool filled(int nMode, const xbase::Value& day);
};

bool STM642FEXE(const std::string& cState);

}  // namespace scans::listings
