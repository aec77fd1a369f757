#pragma once

#include <array>
#include <string>

#include "platform/kit/generated_screen.h"

namespace shell {

// The form "Reindex Files" (STM450F): nine lines that explain the rebuild, the check box "Need
// Rebuild" and the buttons Ok and Cancel. It edits no table; a confirmed edit with the box
// ticked hands xDoIndex back to DOINDEX.
class Stm450f : public kit::FormScreen {
 public:
  Stm450f() : FormScreen("STM450F") {}

  // Runs the form (see FormScreen::EXE); the nine lines are set in the current language first.
  bool run(const std::string& state);

  // Hand-over from DOINDEX, read back after the form has closed.
  bool xDoIndex = false;
  bool xIsNtxBar = false;
  // The nine lines of this opening.
  std::array<std::string, 9> xMsg;
  // Edit variables: the box "Need Rebuild" ("Y" ticked, "N" not) and the develop-only box.
  xbase::Value sAction{"N"};
  xbase::Value sIsNtxBar{false};

  bool GET(const std::string& state) override;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm450f& STM450F();
bool STM450FEXE(const std::string& state = "i");

// DOINDEX: "1.Reindex files". Shows the form and, when the user ticked "Need Rebuild" and
// confirmed, rebuilds every index (REINDEXNOW). Always true.
bool DOINDEX();

// REINDEXNOW: rebuilds every index file of the data dictionary, in dictionary order, with the
// index builder ZNQINDEX and the progress text "Reindex i/n NAME" ("重整資料 " in Chinese). STLANG
// is closed for the rebuild and opened again afterwards onto the main window's open stack; no
// keyed text may be looked up in between. Failures are told by ZNQINDEX's error boxes, and the
// rebuild goes on with the next index.
void REINDEXNOW();

// The progress text of index `item` of `count` named `indexName`.
std::string reindexProgressText(int item, int count, const std::string& indexName);

}  // namespace shell
