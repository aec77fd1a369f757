#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"

namespace common {

// A look-up window: a list window over a small reference table from which a field check lets
// the user pick one row. Enter accepts the row under the cursor (Act "ret"), Escape leaves (Act
// "esc"); either way the window closes and the table stays on that row. It edits nothing.
//
// A table the window opened itself is closed again; a table that was open before keeps the row
// the cursor was left on, in the order it had before. The window starts on the table's current
// row when that row is in the window's range (a field look-up has just sought the typed value),
// else on the first row.
// The keyed screen texts belong to the texts subsystem, above this one: it installs its look-up
// here at start (texts::installMessageHooks). Without one a keyed text shows as its key.
using KeyedTextLookup = std::string (*)(const std::string& key);
void setKeyedTextLookup(KeyedTextLookup lookup);

class LookupWindow : public kit::ListScreen {
 public:
  // The constants of one window. The prompts of items "1" (File) and "11" (Accept) are keys
  // of keyed texts, or the texts themselves.
  struct Layout {
    const char* envId;   // the form name ("StMWin")
    const char* alias;   // the table
    kit::GridRect rect;  // on the kit's 25 x 80 grid
    bool keyedPrompts;
    const char* filePrompt;
    const char* fileMessage;
    const char* fileId;
    const char* acceptPrompt;
    const char* acceptMessage;
    const char* acceptId;
  };

  explicit LookupWindow(const Layout& layout) : ListScreen(layout.envId), layout_(layout) {}
  std::string table() const override { return layout_.alias; }

  // <ID>EXE: true when the window was shown and closed; false when it is open already or its
  // table cannot be opened.
  bool EXE(int order = 0, kit::KeyBlock key = {}, kit::CondBlock filter = {},
           kit::CondBlock breakCond = {}, const std::string& closeMode = "r");
  // <ID>UPW: the browse re-read (from the current row when it is in range) and redrawn.
  void UPW(const std::string& group = "#") override;
  // <ID>INK: the action loop in state `state` (always "i").
  using kit::ListScreen::INK;
  void INK(const std::string& state);

 protected:
  std::unique_ptr<kit::Window> build() override;
  virtual void addColumns(kit::Window& w) = 0;

 private:
  // Puts the table in the window's order and on its first row unless the current row is in the
  // window's range.
  void startRow();

  Layout layout_;
};

// The stock look-up over STMAST: code, English and Chinese names, monitor level (blank when
// none) and interim announcement date.
LookupWindow& STMWIN();
// The monitor-level look-up over MONLEV: the level's label (SAYMONLEVEL) and its number.
LookupWindow& MONWIN();
// The stock-type look-up over STTYPE: code, English and Chinese descriptions.
LookupWindow& STTWIN();

bool STMWINEXE(int order = 0, kit::KeyBlock key = {}, kit::CondBlock filter = {},
               kit::CondBlock breakCond = {}, const std::string& closeMode = "r");
bool MONWINEXE(int order = 0, kit::KeyBlock key = {}, kit::CondBlock filter = {},
               kit::CondBlock breakCond = {}, const std::string& closeMode = "r");
bool STTWINEXE(int order = 0, kit::KeyBlock key = {}, kit::CondBlock filter = {},
               kit::CondBlock breakCond = {}, const std::string& closeMode = "r");

// Makes the three windows known to the kit under their form names ("StMWin", "MonWin",
// "StTWin"), so that its table window opens the one the data dictionary names for an index.
void registerLookupWindows();

}  // namespace common
