#pragma once

#include <string>
#include <string_view>

#include "platform/kit/param_form.h"
#include "platform/xbase/date.h"

namespace alerts {

// The price compare run: holds every live alert of STALERT against the closes of one trading day
// in DLYSUMY. An alert is compared when NeedComp is "Y", it has not matched yet (LastMatch
// empty), the day lies within its dates, and its stock has a daily row that day; each
// comparison stamps LastRun, a match also LastMatch.

// Whether `close` stands to `target` as the operator says ("<", "<=", "=", "=>", ">", "<>",
// compared exactly after the blanks around it are removed). A zero close is no price: it
// matches nothing. Any other operator text matches nothing.
bool operandMatches(std::string_view op, double close, double target);

// DATEOK: whether `date` lies within `from`..`to`, both inclusive; an empty bound bounds nothing.
bool DATEOK(xbase::Date date, xbase::Date from, xbase::Date to);

// XSTM425: the run. Interactive (false): walks the caller's open StAlert (the alert list's) after
// the date form, with tones and a box for the matches that ask for them; the list's table comes
// back on its record. Unattended (true): compares the newest trading day of HSINDEX without a
// form, opening and closing STALERT itself; it asks nothing, sounds nothing and waits for nobody:
// each match and each alert that could not be compared is one line of the error log. True when
// the tables could be opened and every eligible alert was compared (a cancelled form counts as
// done).
bool XSTM425(bool automatic);

// Processes of the alert subsystem that do nothing; a batch row may name them.
bool XSTM406(bool automatic);
bool XSTM407(bool automatic);

// STM425F, the date form of the interactive run: the trade date to compare (the caller's
// xEndDate), neither empty nor a Saturday or Sunday.
class Stm425f : public kit::ParamForm {
 public:
  Stm425f() : ParamForm("STM425F") {}

  xbase::Value sEndDate{xbase::Date()};

  bool SENDDATE(int moment);

 protected:
  std::vector<Param> params() override { return {{"EndDate", &sEndDate, xbase::Date()}}; }
  std::unique_ptr<kit::Window> build() override;
};

Stm425f& STM425F();

}  // namespace alerts
