#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"

namespace tables {

// XSTM638: the Stock Name Search. Asks a text (GETANS) until the user leaves with Esc; for each
// text PRN639 is emptied and gets a row for every stock of STMAST whose English or Chinese name
// holds the text (letters without regard to case, whole characters) and then for every former
// name of B4NAME that does, described as "Old Name"; the Stock Name Browser shows the result and
// the question comes back with the last text when it closes.
void XSTM638();

// The Stock Name Browser: PRN639 by code and name start, with Delete (after the question,
// through PRN639DID) and Chart.
class Stm639 : public kit::ListScreen {
 public:
  Stm639() : ListScreen("STM639") {}
  std::string table() const override { return "PRN639"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm639& STM639();
bool STM639EXE();

}  // namespace tables
