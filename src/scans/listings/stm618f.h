#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/kit/param_form.h"

namespace scans::listings {

// STM618F "Closing Price Compare": stock code, stock type, From and To trade dates, the
// comparison, the days without trades and the collapse of a Closing Price Compare run. After the
// first confirmation in a run of the program the form starts from the values confirmed last,
// dates included, instead of the scan's defaults.
class Stm618f : public kit::ParamForm {
 public:
  Stm618f() : ParamForm("STM618F") {}

  xbase::Value sStCode{0};
  xbase::Value sTypeCode{"   "};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sOperand{"> "};
  xbase::Value sIEO{"E"};
  xbase::Value sNeedSum{"N"};

  // The type cannot be empty; the dates cannot be empty or on a weekend, and the To date cannot
  // be before the From date.
  bool STYPECODE(int nMode);
  bool SFMDATE(int nMode);
  bool STODATE(int nMode);

  bool GET(const std::string& state) override;
  // Forgets the values confirmed last, as at the start of the program.
  void forgetConfirmed() { m_remembered.reset(); }

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;

 private:
  bool dateFilled(int nMode, const xbase::Value& day);
  std::optional<std::vector<xbase::Value>> m_remembered;
};

bool STM618FEXE(const std::string& cState);

}  // namespace scans::listings
