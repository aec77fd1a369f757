#include "texts/stm510e.h"

#include "common/small_dialogs.h"
#include "integrity/delete_routines.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_window.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"

namespace texts {
namespace {

// Ten-digit item ids of this screen.
constexpr const char* kIdFile = "0133000443";

const std::string& colourText() {
  static const std::string c = "N/G";
  return c;
}

}  // namespace

Stm510e& STM510E() {
  static Stm510e screen;
  return screen;
}

bool STM510EEXE(const std::string& state) {
  return STM510E().EXE(state);
}

bool Stm510e::LANGKEY(int moment) {
  if (moment == 1) {
    return cState != "m";  // the key of an existing row never changes
  }
  (void)xbase::Workspace::active().select(table());
  return kit::DDPKCHK(1, kit::TBPKEXP(*oWin), "", cState);
}

bool Stm510e::LANGCHI(int moment) {
  if (moment == 2 || moment == 3) {
    LangChi = xbase::Value(common::GETONGET(LangChi.text()));
  }
  return true;
}

bool Stm510e::DEL(bool ask) {
  if (ask && !kit::DFYESNO(DFSTDMSG(1000))) {
    return false;
  }
  integrity::STLANGDID();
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
  auto state = stateBlock();

  kit::DFMENUADD(*w, kit::menuFileHeader("^File", "Operations on current file", kIdFile, state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "11", "^Insert", "add", [this] { GET("a"); }, "Insert new record",
                         "0133000444", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "12", "^Modify", "mod", [this] { GET("m"); }, "Modify current record",
                         "0133000445", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "13", "^Delete", "del", [this] { DEL(true); }, "Delete current record",
                         "0133000446", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "14", "^Search on keys", "win", [this] { kit::DDKEY(table()); },
                         "Search using the index keys", "0133000447", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "15", "Search ^window", "A07", [this] { kit::DDWIN(table()); },
                         "Open a search window", "0133000448", state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));

  w->W_PRIMARYKEY = {
      kit::KeyPart{"LANGKEY", [this] { return LangKey.text(); }, 'C', 40, "LangKey"}};

  auto text = [](std::string id, int row, int col, std::string words) {
    kit::Control c;
    c.kind = kit::ControlKind::kText;
    c.id = std::move(id);
    c.row = row;
    c.col = col;
    c.text = std::move(words);
    c.colours = {colourText()};
    return c;
  };
  auto button = [state](std::string id, int left, int right, std::string caption, std::string act) {
    kit::Control c;
    c.kind = kit::ControlKind::kButton;
    c.id = std::move(id);
    c.row = 8;
    c.bottom = 12;
    c.col = left;
    c.right = right;
    c.text = std::move(caption);
    c.colours = {"W+/G", "N/G", "G+/G", "B/G", "W+/R", "G+/R"};
    c.active = [state] {
      std::string s = state();
      return s == "a" || s == "m";
    };
    c.run = [act] { kit::DBACT2KBD(act); };
    return c;
  };
  auto edit = [this, state](std::string id, int row, xbase::Value* var, std::string picture,
                            std::string message, std::function<bool(int)> check) {
    kit::Control c;
    c.kind = kit::ControlKind::kEdit;
    c.id = id;
    c.alias = table();
    c.row = row;
    c.col = 13;
    c.picture = std::move(picture);
    c.message = std::move(message);
    c.variable = id;
    c.get = [var] { return *var; };
    c.set = [var](const xbase::Value& v) { *var = v; };
    c.check = std::move(check);
    c.active = [state] {
      std::string s = state();
      return s == "a" || s == "m";
    };
    c.colours = {"N/G", "G+/G", "N/W*", "W+/BG"};
    return c;
  };
  w->W_CONTROL.push_back(text("say0003", 2, 3, "Key     :"));
  w->W_CONTROL.push_back(text("say0004", 4, 3, "English :"));
  w->W_CONTROL.push_back(text("say0005", 6, 3, "Chinese :"));
  w->W_CONTROL.push_back(button("but0001", 3, 11, GETMG("OK"), "wri"));
  w->W_CONTROL.push_back(button("but0002", 16, 24, GETMG("Cancel"), "esc"));
  w->W_CONTROL.push_back(edit("LangKey", 2, &LangKey, std::string(40, '!'), "Language key",
                              [this](int m) { return LANGKEY(m); }));
  w->W_CONTROL.push_back(
      edit("LangEng", 4, &LangEng, std::string(46, 'X'), "English language", nullptr));
  w->W_CONTROL.push_back(edit("LangChi", 6, &LangChi, std::string(46, 'X'), "Chinese language",
                              [this](int m) { return LANGCHI(m); }));
  return w;
}

}  // namespace texts
