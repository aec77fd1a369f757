/*
 * Builds the two screens of stock-type maintenance over StType: a list window and a record editor.
 * The list shows the type code and the English and Chinese names, with File, Insert, Modify and
 * Delete menu entries. The editor lays out the three fields with OK and Cancel and checks the type
 * code through the shared key check. Each screen is reached through a function that returns its
 * kit screen object and through a run function.
 */
#include "params/stm104.h"

#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "texts/keyed_texts.h"

namespace params {
namespace {

using texts::GETMG;

}  // namespace

Stm104& STM104() {
  return kit::screenObject<Stm104>();
}

bool STM104EXE() {
  return STM104().EXE();
}

Stm104e& STM104E() {
  return kit::screenObject<Stm104e>();
}

// Forwards the caller's state ("i" by default in the header) and inherited values to EXE; every
// other argument is fixed.
bool STM104EEXE(const std::string& state, kit::InheritedValues inherited) {
  return STM104E().EXE(state, 0, {}, {}, {}, "r", std::move(inherited));
}

std::unique_ptr<kit::Window> Stm104::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{4, 0, 19, 79}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("Stock Type Maintenance");
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 418;
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  // The "!" picture turns typed letters into capitals, so a code typed as "sec" is held as "SEC",
  // the form the seeded types use.
  kit::TBADDCOLUMN(*w, kit::Column{field("TypeCode"), 6, "TypeCode", GETMG("Type"), "!!!!!!"});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("TypeEng"), 26, "TypeEng", GETMG("English"), std::string(26, 'X')});
  kit::TBADDCOLUMN(
      *w, kit::Column{field("TypeChi"), 40, "TypeChi", GETMG("Chinese"), std::string(40, 'X')});
  addTableMenu(*w, {GETMG("File"), "", "0025000062"}, {GETMG("Insert"), "", "0025000063"},
               {GETMG("Modify"), "", "0025000064"}, {GETMG("Delete"), "", "0025000065"});
  return w;
}

bool Stm104e::TYPECODE(int moment) {
  return controls::keyFieldCheck(*this, moment);
}

// The key under which registerKeyedTexts stores the duplicate wording, not the wording itself.
std::string Stm104e::duplicateMessage() const {
  return "Record Duplicate";
}

std::unique_ptr<kit::Window> Stm104e::build() {
  auto w = controls::editorWindow(*this, kit::GridRect{6, 18, 16, 66});
  addRecordMenu(
      *w, {"0026000066", "0026000067", "0026000068", "0026000069", "0026000070", "0026000071"});

  // The key part is read from the edit variable as 3 characters of type C, the same form as
  // STTYPE1's key TypeCode, so the typed code is what gets compared with the table.
  w->W_PRIMARYKEY = {
      kit::KeyPart{"TYPECODE", [this] { return TypeCode.text(); }, 'C', 3, "TypeCode"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0003", 1, 3, GETMG("Type")));
  cs.push_back(controls::text("say0009", 1, 11, ":"));
  cs.push_back(controls::text("say0004", 2, 3, GETMG("English")));
  cs.push_back(controls::text("say0010", 2, 11, ":"));
  cs.push_back(controls::text("say0005", 3, 3, GETMG("Chinese")));
  cs.push_back(controls::text("say0011", 3, 11, ":"));
  cs.push_back(controls::button("but0001", 4, 3, 8, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 4, 16, 8, 24, GETMG("Cancel"), state, "am", "esc"));
  // Only the type code has a field check; the two descriptions are taken as typed.
  cs.push_back(controls::edit(
      "TypeCode", alias, 1, 13, &TypeCode, "!!!", "Stock type code",
      [this](int m) { return TYPECODE(m); }, state));
  cs.push_back(controls::edit("TypeEng", alias, 2, 13, &TypeEng, std::string(26, 'X'),
                              "English description", nullptr, state));
  cs.push_back(controls::edit("TypeChi", alias, 3, 13, &TypeChi, std::string(26, 'X'),
                              "Chinese Description", nullptr, state));
  return w;
}

}  // namespace params
