#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"
#include "platform/xbase/value.h"

namespace scans::top_interval {

// "Edit PRN636": the editor of one Top Interval result row. It has no input fields: the two key
// fields Percent2 and StCode are held in edit buffers of the screen, filled from the current row
// and written back on OK, so an insert stores a row keyed 0 and 0 with its other fields blank.
// A key another row holds (PRN6361: whole percent descending, then code) is refused. Its menu is
// hidden: Insert, Modify, Delete, the two searches, Exit and Save work through their actions.
class Stm636e : public kit::FormScreen {
 public:
  Stm636e() : FormScreen("STM636E") {}
  std::string table() const override { return "PRN636"; }

  // Edit buffers, named like the fields.
  xbase::Value Percent2{0.0};
  xbase::Value StCode{0.0};

 protected:
  std::unique_ptr<kit::Window> build() override;
  void recordToVariables() override;
  bool variablesToRecord() override;
};

Stm636e& STM636E();
// Opens the editor: "a" adds a row, "m" changes the current row (each one edit, then the window
// closes), "i" shows the rows with the hidden menu. False when the editor is open already or
// PRN636 cannot be opened.
bool STM636EEXE(const std::string& state = "i");

}  // namespace scans::top_interval
