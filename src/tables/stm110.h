#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/param_form.h"
#include "platform/kit/report.h"

namespace tables {

// XSTM110: the HSI Listing. Asks a range of days on STM110F (both defaulting to the latest
// trading day), refills PRN110 with the HSINDEX rows of the range (both ends included; a To date
// that is no trading day starts at the trading day before it) and prints them with STM110R.
// A form left without OK, or a table that cannot be opened, leaves PRN110 as it was.
void XSTM110();

// The HSI Listing's form: From and To, both required; no test that From is not after To.
class Stm110f : public kit::ParamForm {
 public:
  Stm110f() : ParamForm("STM110F") {}

  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};

  bool SFMDATE(int moment);
  bool STODATE(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm110f& STM110F();
bool STM110FEXE(const std::string& state = "i");

// The HSI Listing report: PRN110 one line per day (date and weekday, index close, turnover,
// shares traded, deals) under a header with the range asked.
class Stm110r : public kit::Report {
 public:
  Stm110r() : Report("STM110R", "PRN110", 5) {}

 protected:
  std::string title() const override;
  void DFCREATEGVR(kit::DataDefinition& vr) override;
  void PAGEHEADER() override;
  void REPORTFOOTER() override;

 private:
  void PRN110BODY();
};

Stm110r& STM110R();
bool STM110REXE();

}  // namespace tables
