/*
 * Defines the Language editor for one STLANG row: the shared screen object, its run entry, the
 * checks of the key and Chinese fields, and the form window. build binds the three edit fields to
 * the object's variables and names LangKey as the only primary key part. The kit calls each field
 * check with a moment number. LANGKEY relies on that key part for its duplicate test.
 */
#include "texts/stm510e.h"

#include "common/small_dialogs.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"

namespace texts {

Stm510e& STM510E() {
  return kit::screenObject<Stm510e>();
}

bool STM510EEXE(const std::string& state) {
  return STM510E().EXE(state);
}

// At moment 1 the key field check yields false only in modify state "m". At every other moment it
// becomes the kit's duplicate key test.
bool Stm510e::LANGKEY(int moment) {
  if (moment == 1) {
    return cState != "m";  // the key of an existing row never changes
  }
  // The editor's table is open while the editor runs: selecting it does not fail.
  (void)xbase::Workspace::active().select(table());
  // DDPKCHK gets the key built from the window's primary key parts, here LangKey alone, together
  // with the current edit state.
  return kit::DDPKCHK(1, kit::TBPKEXP(*oWin), "", cState);
}

bool Stm510e::LANGCHI(int moment) {
  // At moments 2 and 3 the Chinese text is passed through common::GETONGET and stored back. Other
  // moments leave it as typed, and the check never refuses.
  if (moment == 2 || moment == 3) {
    LangChi = xbase::Value(common::GETONGET(LangChi.text()));
  }
  return true;
}

std::unique_ptr<kit::Window> Stm510e::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{4, 9, 18, 72}, kit::WindowType::kForm, table());
  w->W_TITLE = "STM510E";
  w->W_PAGELABELS = {
      "Page N\xF8"
      "1"};
  w->W_MENUHIDDEN = true;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  w->W_MOUSEMETHOD = 258;
  addRecordMenu(
      *w, {"0133000443", "0133000444", "0133000445", "0133000446", "0133000447", "0133000448"});

  w->W_PRIMARYKEY = {
      kit::KeyPart{"LANGKEY", [this] { return LangKey.text(); }, 'C', 40, "LangKey"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(kit::controls::text("say0003", 2, 3, "Key     :"));
  cs.push_back(kit::controls::text("say0004", 4, 3, "English :"));
  cs.push_back(kit::controls::text("say0005", 6, 3, "Chinese :"));
  cs.push_back(kit::controls::button("but0001", 8, 3, 12, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(
      kit::controls::button("but0002", 8, 16, 12, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(kit::controls::edit(
      "LangKey", alias, 2, 13, &LangKey, std::string(40, '!'), "Language key",
      [this](int m) { return LANGKEY(m); }, state));
  cs.push_back(kit::controls::edit("LangEng", alias, 4, 13, &LangEng, std::string(46, 'X'),
                                   "English language", nullptr, state));
  cs.push_back(kit::controls::edit(
      "LangChi", alias, 6, 13, &LangChi, std::string(46, 'X'), "Chinese language",
      [this](int m) { return LANGCHI(m); }, state));
  return w;
}

}  // namespace texts
