#pragma once

#include <string>

#include "platform/kit/generated_screen.h"
#include "platform/xbase/date.h"

namespace editors {

// Daily Detail: the editor of one deal of DLYDETL. The stock is never typed: an add takes the
// scrambled code from the caller's inherited values, a modify keeps the row's own, and the form
// shows the stock number the code stands for. Date and sequence are entered only in an add.
class EdbDetl : public kit::FormScreen {
 public:
  EdbDetl() : FormScreen("EdbDetl") {}
  std::string table() const override { return "DlyDetl"; }

  // Edit variables, named like the fields.
  xbase::Value StCode2{std::string(7, ' ')};
  xbase::Value TxDate{xbase::Date()};
  xbase::Value Seq2{0.0};
  xbase::Value ShaTrade{0.0};
  xbase::Value StPrice{0.0};
  xbase::Value TurnOver{0.0};
  xbase::Value AmPm{std::string(2, ' ')};
  xbase::Value TxType{std::string(1, ' ')};

  // Field checks: the code is never entered, the date only in an add; the sequence is entered
  // only in an add, and a stock, day and sequence another row holds is refused.
  bool STCODE2(int moment);
  bool TXDATE(int moment);
  bool SEQ2(int moment);

  // An add without a stock from the caller is refused.
  bool GET(const std::string& state) override;
  std::string duplicateMessage() const override;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

EdbDetl& EDBDETL();
// Opens the editor: "a" adds a deal (the inherited values give the stock's StCode2), "m"
// changes the current deal, "i" shows the table with its own menu. False when the editor is
// open already or DLYDETL cannot be opened.
bool EDBDETLEXE(const std::string& state = "i", kit::InheritedValues inherited = {});
// Deletes the current DLYDETL row, after the question when `ask`; false when the user declined
// or the row's lock was refused (nothing is deleted then).
bool EDBDETLDEL(bool ask = false);

}  // namespace editors
