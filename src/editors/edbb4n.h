#pragma once

#include <string>

#include "platform/kit/generated_screen.h"
#include "platform/xbase/date.h"

namespace editors {

// Before Name: the editor of one former name of a stock, a row of B4NAME (the stock's code, the
// date from which the name held, the English and Chinese names). The code and the date are the
// row's key: they are entered only in an add, and a pair another row holds is refused. The
// stock master's former-name list opens it.
class EdbB4N : public kit::FormScreen {
 public:
  EdbB4N() : FormScreen("EdbB4N") {}
  std::string table() const override { return "B4Name"; }

  // Edit variables, named like the fields.
  xbase::Value StCode{0.0};
  xbase::Value NameStart{xbase::Date()};
  xbase::Value StEngName{std::string(20, ' ')};
  xbase::Value StChiName{std::string(20, ' ')};

  bool STCODE(int moment);
  bool NAMESTART(int moment);
  bool STCHINAME(int moment);

  std::string duplicateMessage() const override;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

EdbB4N& EDBB4N();
// Opens the editor: "a" adds a row (the inherited values give the stock's StCode), "m" changes
// the current row, "i" shows the table with its own menu. False when the editor is open already
// or B4NAME cannot be opened.
bool EDBB4NEXE(const std::string& state = "i", kit::InheritedValues inherited = {});
// Deletes the current B4NAME row, after the question when `ask`; false when the user declined or
// the row's lock was refused (nothing is deleted then).
bool EDBB4NDEL(bool ask = false);

// Add Name to Before: after the answer "1" to its question, copies the code, name start and
// names of the stock shown in the stock master into B4NAME as a former name (a row with that
// code and name start already there is refused) and shows it in the master's former-name list.
void XADD2B4();

}  // namespace editors
