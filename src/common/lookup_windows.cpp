/*
 * Defines three look-up windows as subclasses of LookupWindow that differ only in their Layout
 * constants and their columns, and registers them with the kit by form name. EXE runs one showing:
 * it guards against re-entry with openCount, opens the table, sets the key and filter, positions
 * the row with startRow, shows the window and runs the action loop (INK), then closes the tables.
 * build makes the kit window with fixed colours, no toolbar and no message area. Its three menu
 * items are File, Accept and exit, and Accept and exit both set lBreak.
 */
#include "common/lookup_windows.h"

#include <cmath>

#include "common/display_helpers.h"
#include "platform/kit/browse.h"
#include "platform/kit/table_open.h"
#include "platform/kit/table_window.h"
#include "platform/kit/window_host.h"

namespace common {
namespace {

// Installed by setKeyedTextLookup and null until then. It is process-wide and shared by all three
// windows.
KeyedTextLookup keyedTextLookup = nullptr;

std::string keyedText(const std::string& key) {
  return keyedTextLookup != nullptr ? keyedTextLookup(key) : key;
}

// A field that does not hold a number counts as 0, which the level columns then show as a blank or
// as SAYMONLEVEL(0).
double numberOf(const std::function<xbase::Value()>& block) {
  xbase::Value v = block();
  return v.isNumber() ? v.number() : 0;
}

// A column whose width is its picture's, with no heading: the kit's defaults.
kit::Column pictured(std::function<xbase::Value()> value, const char* id,
                     const std::string& picture) {
  return kit::Column{std::move(value), static_cast<int>(picture.size()), id, "", picture};
}

class StmWin : public LookupWindow {
 public:
  StmWin()
      : LookupWindow(Layout{"StMWin", "StMast", kit::GridRect{0, 0, 23, 79}, true, "File", "",
                            "0051000202", "Accept", "", "0051000203"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    auto suggest = kit::fieldBlock("StMast", "Suggest");
    kit::TBADDCOLUMN(w, kit::Column{kit::fieldBlock("StMast", "StCode"), 8, "StCode",
                                    keyedText("Code"), "99999999"});
    kit::TBADDCOLUMN(w, kit::Column{kit::fieldBlock("StMast", "StEngName"), 20, "StEngName",
                                    keyedText("English"), std::string(20, 'X')});
    kit::TBADDCOLUMN(w, kit::Column{kit::fieldBlock("StMast", "StChiName"), 20, "StChiName",
                                    keyedText("Chinese"), std::string(20, 'X')});
    // The level as one digit; a stock without a level (0) shows a blank.
    kit::TBADDCOLUMN(
        w, kit::Column{[suggest] {
                         // Rounded to the nearest whole level: 2.6 shows "3", and 0.4 rounds to 0
                         // and shows a blank.
                         auto level = static_cast<long>(std::lround(numberOf(suggest)));
                         return xbase::Value(level == 0 ? std::string(" ") : std::to_string(level));
                       },
                       15, "exp00010005", keyedText("Monitor Level"), std::string(15, 'x')});
    kit::TBADDCOLUMN(w, kit::Column{kit::fieldBlock("StMast", "IntAnnDate"), 10, "IntAnnDate",
                                    keyedText("Int_announce"), "99/99/9999"});
  }
};

class MonWin : public LookupWindow {
 public:
  MonWin()
      : LookupWindow(Layout{"MonWin", "MonLev", kit::GridRect{5, 27, 17, 48}, true, "File", "",
                            "0065000226", "Accept", "", "0065000227"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    auto suggest = kit::fieldBlock("MonLev", "Suggest");
    // The label is computed from the same Suggest field on each redraw, so the label and the
    // number on a row come from one value.
    kit::TBADDCOLUMN(w, pictured([suggest] { return xbase::Value(SAYMONLEVEL(numberOf(suggest))); },
                                 "exp00010002", "XXXXXXXX"));
    kit::TBADDCOLUMN(w, pictured(suggest, "Suggest", "999999"));
  }
};

class SttWin : public LookupWindow {
 public:
  SttWin()
      : LookupWindow(Layout{"StTWin", "StType", kit::GridRect{4, 8, 19, 75}, false, "^File",
                            "Actions on BROWSE file", "0150000468", "Accept selection",
                            "Selects cursor position and close window", "0150000469"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    kit::TBADDCOLUMN(
        w, pictured(kit::fieldBlock("StType", "TypeCode"), "TypeCode", std::string(11, 'x')));
    kit::TBADDCOLUMN(
        w, pictured(kit::fieldBlock("StType", "TypeEng"), "TypeEng", std::string(26, 'X')));
    kit::TBADDCOLUMN(
        w, pictured(kit::fieldBlock("StType", "TypeChi"), "TypeChi", std::string(26, 'X')));
  }
};

}  // namespace

bool LookupWindow::EXE(int order, kit::KeyBlock key, kit::CondBlock filter,
                       kit::CondBlock breakCond, const std::string& closeMode) {
  bool result = false;
  // Re-entry guard: only the outer call, where the count goes from 0 to 1, shows the window. A
  // nested call returns false at once, and every call decrements the count on the way out.
  if (++openCount == 1) {
    cState = "i";
    if (DBF()) {
      kit::Window& w = ACT();
      kit::TBSETKEY(w, order, std::move(key), std::move(filter), std::move(breakCond));
      kit::TBCONFIG(w);
      startRow();
      w.host()->show();
      UPW();
      INK("i");
      // An empty close mode falls back to "r", the default of EXE.
      END(closeMode.empty() ? "r" : closeMode);
      result = true;
    }
    // Runs on both paths, after a failed DBF() as well as after the window has closed.
    kit::DFCLOSE(openStack, true, false);
  }
  --openCount;
  return result;
}

void LookupWindow::startRow() {
  kit::Window& w = *oWin;
  xbase::WorkArea* a = area();
  // Only an order between 1 and the table's index count is applied. An order of 0 keeps the
  // table's current order, and an order beyond the indexes (for example 3 on a table with 2) is
  // skipped instead of being handed to setOrder.
  if (a != nullptr && w.W_ORDER > 0 && w.W_ORDER <= a->indexCount()) {
    // In range (checked above): setting it does not fail.
    (void)a->setOrder(w.W_ORDER);
  }
  // The current row is kept only when the browse exists and has rows, and the window's filter, if
  // any, accepts the row the table stands on. Otherwise TBRESET moves the browse back.
  bool inRange = w.browse() != nullptr && !w.browse()->empty() && (!w.W_FILTER || w.W_FILTER());
  if (!inRange) {
    kit::TBRESET(w);
  }
}

// The group argument is ignored: every call re-positions and redraws the whole browse. The call
// does nothing before the window exists.
void LookupWindow::UPW(const std::string&) {
  if (oWin) {
    startRow();
    kit::TBSTAB(*oWin);
  }
}

void LookupWindow::INK(const std::string& state) {
  cState = state;
  INK();
}

std::unique_ptr<kit::Window> LookupWindow::build() {
  auto w = kit::TBBRWNEW(layout_.rect, kit::WindowType::kList, table());
  w->W_TITLE = "";
  // These defaults accept every row and never break, so startRow's filter test passes unless
  // another filter is set.
  w->W_FILTER = [] { return true; };
  w->W_BREAK = [] { return false; };
  w->W_MENUHIDDEN = true;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->icon = 8001;
  w->W_MOUSEMETHOD = 400;
  addColumns(*w);
  // Keyed layouts (StMWin, MonWin) look up "File" and "Accept" as keys; StTWin shows its prompts
  // as written, hot-key marks included.
  auto text = [this](const char* prompt) {
    return layout_.keyedPrompts ? keyedText(prompt) : std::string(prompt);
  };
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader(text(layout_.filePrompt), layout_.fileMessage,
                                         layout_.fileId, state));
  // Accept (Act "ret") and the exit item only set lBreak. Neither moves the table, so the row
  // under the cursor stays current after the window closes.
  kit::DFMENUADD(*w, kit::menuEntry(
                         "11", text(layout_.acceptPrompt), "ret", [this] { lBreak = true; },
                         layout_.acceptMessage, layout_.acceptId, state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  return w;
}

void setKeyedTextLookup(KeyedTextLookup lookup) {
  keyedTextLookup = lookup;
}

LookupWindow& STMWIN() {
  return kit::screenObject<StmWin>();
}

LookupWindow& MONWIN() {
  return kit::screenObject<MonWin>();
}

LookupWindow& STTWIN() {
  return kit::screenObject<SttWin>();
}

bool STMWINEXE(int order, kit::KeyBlock key, kit::CondBlock filter, kit::CondBlock breakCond,
               const std::string& closeMode) {
  return STMWIN().EXE(order, std::move(key), std::move(filter), std::move(breakCond), closeMode);
}

bool MONWINEXE(int order, kit::KeyBlock key, kit::CondBlock filter, kit::CondBlock breakCond,
               const std::string& closeMode) {
  return MONWIN().EXE(order, std::move(key), std::move(filter), std::move(breakCond), closeMode);
}

bool STTWINEXE(int order, kit::KeyBlock key, kit::CondBlock filter, kit::CondBlock breakCond,
               const std::string& closeMode) {
  return STTWIN().EXE(order, std::move(key), std::move(filter), std::move(breakCond), closeMode);
}

// Each registered lambda takes the kit's four arguments and leaves the close mode at its default
// "r".
void registerLookupWindows() {
  kit::registerLookupWindow(
      "StMWin", [](int order, kit::KeyBlock key, kit::CondBlock filter, kit::CondBlock breakCond) {
        return STMWINEXE(order, std::move(key), std::move(filter), std::move(breakCond));
      });
  kit::registerLookupWindow(
      "MonWin", [](int order, kit::KeyBlock key, kit::CondBlock filter, kit::CondBlock breakCond) {
        return MONWINEXE(order, std::move(key), std::move(filter), std::move(breakCond));
      });
  kit::registerLookupWindow(
      "StTWin", [](int order, kit::KeyBlock key, kit::CondBlock filter, kit::CondBlock breakCond) {
        return STTWINEXE(order, std::move(key), std::move(filter), std::move(breakCond));
      });
}

}  // namespace common
