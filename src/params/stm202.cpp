/*
 * Builds the Spread Table list over SPREAD and its editor. The list shows three columns, and its
 * menu has only Exit. The editor keys records on SpreadFm, formatted as str(SpreadFm, 7, 2), and
 * checks only that field.
 */
#include "params/stm202.h"

#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/xbase/number_text.h"
#include "texts/keyed_texts.h"

namespace params {
namespace {

using texts::GETMG;

}  // namespace

Stm202& STM202() {
  return kit::screenObject<Stm202>();
}

bool STM202EXE() {
  return STM202().EXE();
}

Stm202e& STM202E() {
  return kit::screenObject<Stm202e>();
}

// Opens the editor in the given state and passes the inherited values through; every other
// argument is fixed, including "r".
bool STM202EEXE(const std::string& state, kit::InheritedValues inherited) {
  return STM202E().EXE(state, 0, {}, {}, {}, "r", std::move(inherited));
}

std::unique_ptr<kit::Window> Stm202::build() {
  // A list window in columns 20 to 58. Exit only sets lBreak.
  auto w = kit::TBBRWNEW(kit::GridRect{0, 20, 23, 58}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("Spread Table");
  w->W_MENUHIDDEN = true;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 418;
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  kit::TBADDCOLUMN(*w,
                   kit::Column{field("SpreadFm"), 12, "SpreadFm", GETMG("From"), "999999999.99"});
  kit::TBADDCOLUMN(*w, kit::Column{field("SpreadTo"), 12, "SpreadTo", GETMG("To"), "999999999.99"});
  kit::TBADDCOLUMN(*w, kit::Column{field("SpreadPr"), 8, "SpreadPr", GETMG("Spread"), "9999.999"});
  kit::DFMENUADD(*w, kit::menuExit(stateBlock(), [this] { lBreak = true; }));
  return w;
}

// The whole check is the shared key-field check for this screen; nothing else about the band is
// tested.
bool Stm202e::SPREADFM(int moment) {
  return controls::keyFieldCheck(*this, moment);
}

std::string Stm202e::duplicateMessage() const {
  return "Record Duplicate";
}

std::unique_ptr<kit::Window> Stm202e::build() {
  auto w = controls::editorWindow(*this, kit::GridRect{5, 17, 17, 64});
  addRecordMenu(
      *w, {"0050000194", "0050000195", "0050000196", "0050000197", "0050000198", "0050000199"});

  // The key of the values being edited: str(SpreadFm, 7, 2).
  w->W_PRIMARYKEY = {kit::KeyPart{
      "SPREADFM", [this] { return xbase::str(SpreadFm.number(), 7, 2); }, 'N', 7, "SpreadFm"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0006", 2, 3, GETMG("Price")));
  cs.push_back(controls::text("say0011", 2, 11, ":"));
  cs.push_back(controls::text("say0009", 2, 12, ">"));
  cs.push_back(controls::text("say0010", 2, 23, "<="));
  cs.push_back(controls::text("say0008", 4, 3, GETMG("Spread")));
  cs.push_back(controls::text("say0012", 4, 11, ":"));
  // OK writes and Cancel escapes, and both work only in states a and m.
  cs.push_back(controls::button("but0001", 6, 3, 10, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 6, 16, 10, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(controls::edit(
      "SpreadFm", alias, 2, 14, &SpreadFm, "9999.99", "Spread From",
      [this](int m) { return SPREADFM(m); }, state));
  // SpreadTo and SpreadPr have no check, so a band end below its start is accepted.
  cs.push_back(
      controls::edit("SpreadTo", alias, 2, 27, &SpreadTo, "9999.99", "Spread To", nullptr, state));
  cs.push_back(
      controls::edit("SpreadPr", alias, 4, 14, &SpreadPr, "9.999", "Spread price", nullptr, state));
  return w;
}

}  // namespace params
