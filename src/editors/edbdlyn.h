#pragma once

#include <string>

#include "platform/kit/generated_screen.h"
#include "platform/xbase/date.h"

namespace editors {

// The news editor: one row of DLYNEWS, a news item of one stock, dated from TxDate (to TxDateTo
// when it covers several days), told apart within its stock and date by NewsSeq ("hh:mm", its
// time of entry unless overtyped), with its text in the memo NewsDesc. The key (stock, date,
// sequence) is fixed once the row exists; the stock code is never typed: an add takes it from
// the caller's inherited values and is refused without one.
class EdbDlyN : public kit::FormScreen {
 public:
  EdbDlyN() : FormScreen("EdbDlyN") {}
  std::string table() const override { return "DlyNews"; }

  // Edit variables, named like the fields.
  xbase::Value StCode{0.0};
  xbase::Value TxDate{xbase::Date()};
  xbase::Value NewsSeq{std::string(5, ' ')};
  xbase::Value TxDateTo{xbase::Date()};
  xbase::Value NewsDesc{std::string()};

  // The field checks of the three key fields.
  bool STCODE(int moment);
  bool TXDATE(int moment);
  bool NEWSSEQ(int moment);
  // The "CutSpace" button: the news text being edited (as typed) loses every blank.
  void CUTSPACE();

  bool GET(const std::string& state) override;
  std::string duplicateMessage() const override;

 protected:
  std::unique_ptr<kit::Window> build() override;
  void recordToVariables() override;
};

EdbDlyN& EDBDLYN();
// Opens the editor in `state` ("i" view, "a" add, "m" modify). In view state the window shows the
// first row at or after the key block's value in index `order` (0: the table's current row).
// False when the editor is open already or DLYNEWS cannot be opened.
bool EDBDLYNEXE(const std::string& state = "i", int order = 0, kit::KeyBlock key = {},
                kit::CondBlock filter = {}, kit::CondBlock breakCond = {},
                const std::string& closeMode = "r", kit::InheritedValues inherited = {});
// Deletes the current row through the table's delete routine, after the question when `ask`.
// False when the user declined or the row's lock was refused; nothing is deleted then.
bool EDBDLYNDEL(bool ask = false);
// The DLYNEWS1 key of one news item, as the index builds it: the stock code as five
// right-aligned digits, then the descending forms of the date and of the sequence.
std::string newsItemKey(int stockCode, xbase::Date date, const std::string& sequence);

}  // namespace editors
