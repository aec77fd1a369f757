#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"

namespace tables {

// The news result editor: one PRN635 row, its code (the key; not entered in modify) and the
// memo of the news items collected for the stock.
class Stm637e : public kit::FormScreen {
 public:
  Stm637e() : FormScreen("STM637E") {}
  std::string table() const override { return "PRN635"; }

  xbase::Value StCode{0};
  xbase::Value DescMemo{std::string()};

  // The code's check: not entered in modify; in add a code that a row has is refused.
  bool STCODE(int moment);

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// The Daily News Browser: PRN635 by stock code, with Modify (the result editor), Delete (after
// the question, through PRN635DID) and Chart (the chart of the row's stock, with the list of
// the result's stocks).
class Stm637 : public kit::ListWithEditor<Stm637e> {
 public:
  Stm637() : ListWithEditor("STM637") {}
  std::string table() const override { return "PRN635"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm637& STM637();
bool STM637EXE();
Stm637e& STM637E();
bool STM637EEXE(const std::string& state = "i");

}  // namespace tables
