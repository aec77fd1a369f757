#pragma once

#include <string>

#include "platform/kit/generated_screen.h"
#include "platform/xbase/date.h"

namespace editors {

// Daily Summary: the editor of one row of DLYSUMY, one stock's summary of one trading day. The
// stock is never typed: an add takes the scrambled code from the caller's inherited values, a
// modify keeps the row's own, and the form shows the stock number the code stands for.
class EdbSumy : public kit::FormScreen {
 public:
  EdbSumy() : FormScreen("EdbSumy") {}
  std::string table() const override { return "DlySumy"; }

  // Edit variables, named like the fields.
  xbase::Value StCode2{std::string(7, ' ')};
  xbase::Value TxDate{xbase::Date()};
  xbase::Value IsSuspend{std::string(1, ' ')};
  xbase::Value BidClo{0.0};
  xbase::Value AskClo{0.0};
  xbase::Value DlyLow{0.0};
  xbase::Value DlyHigh{0.0};
  xbase::Value DlyClo{0.0};
  xbase::Value PreClo{0.0};
  xbase::Value ShaTrade{0.0};
  xbase::Value TurnOver{0.0};

  // Field checks: the code is never entered; the date is entered only in an add, and a stock
  // and day another row holds is refused.
  bool STCODE2(int moment);
  bool TXDATE(int moment);

  // An add without a stock from the caller is refused.
  bool GET(const std::string& state) override;
  std::string duplicateMessage() const override;

 protected:
  std::unique_ptr<kit::Window> build() override;
  // An add starts on today's date.
  void recordToVariables() override;
};

EdbSumy& EDBSUMY();
// Opens the editor: "a" adds a row (the inherited values give the stock's StCode2), "m" changes
// the current row, "i" shows the table with its own menu. False when the editor is open already
// or DLYSUMY cannot be opened.
bool EDBSUMYEXE(const std::string& state = "i", kit::InheritedValues inherited = {});
// Deletes the current DLYSUMY row, after the question when `ask`; false when the user declined
// or the row's lock was refused (nothing is deleted then).
bool EDBSUMYDEL(bool ask = false);

}  // namespace editors
