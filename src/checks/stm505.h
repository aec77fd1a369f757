#pragma once

#include <string>
#include <vector>

#include "platform/kit/generated_screen.h"
#include "platform/kit/param_form.h"
#include "platform/xbase/date.h"

namespace checks {

// The individual missing data check: every (stock, trading day) pair of a range for which
// DLYSUMY holds no row, written into DEVMISS (emptied first) and shown in the missing data
// browse. Stocks are chosen by type (blank: all) and code (0: all); the trading days are Monday
// to Friday without RESTDAY's days. Its texts are English in both languages.

// Missing data editor: one DEVMISS row; in modify only the names and the type change.
class Stm505e : public kit::FormScreen {
 public:
  Stm505e() : FormScreen("STM505E") {}
  std::string table() const override { return "DevMiss"; }

  xbase::Value StCode{0.0};
  xbase::Value StChiName{std::string(20, ' ')};
  xbase::Value StEngName{std::string(20, ' ')};
  xbase::Value MissDate{xbase::Date()};
  xbase::Value TypeCode{std::string(3, ' ')};

  bool STCODE(int moment);
  bool STCHINAME(int moment);
  bool MISSDATE(int moment);

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// Missing data browse: DEVMISS in DEVMISS1 order, with Chart and change ("Space").
class Stm505b : public kit::ListWithEditor<Stm505e> {
 public:
  Stm505b() : ListWithEditor("STM505B") {}
  std::string table() const override { return "DevMiss"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// STM505F, the form of the check: stock type, stock code and the two dates. It refuses an empty
// date, a From date after the To date and a range of more than a year, so that a run stays
// bounded.
class Stm505f : public kit::ParamForm {
 public:
  Stm505f() : ParamForm("STM505F") {}

  xbase::Value sTypeCode{std::string(3, ' ')};
  xbase::Value sStCode{0.0};
  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};

  bool STODATE(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm505e& STM505E();
Stm505b& STM505B();
Stm505f& STM505F();
bool STM505BEXE();
// XSTM505: the check, then the browse of what it found. False when the check was not confirmed
// or did not complete (a failed step is told in an error box; no browse then).
bool XSTM505();

}  // namespace checks
