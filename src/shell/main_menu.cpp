/*
 * Builds and drives the program's main window and the shell's own features. One MainMenu, held by
 * menu() for the whole run, is shared by the upper-case free functions, which only forward to it.
 * build() turns each MenuEntry from menuEntries() into a menu item. The item's state is worked out
 * again from its rule and the window's current cState each time the kit asks for it. Its action
 * runs the entry's feature through the global ScreenRegistry. INK repeats redisplay, wait and run
 * until lBreak is set or "esc" quits. registerScreens must add the shell's features for the
 * entries that name them to count as registered.
 */
#include "shell/main_menu.h"

#include "common/app_state.h"
#include "common/date_helpers.h"
#include "common/display_helpers.h"
#include "common/error_log.h"
#include "common/table_access.h"
#include "platform/kit/context.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/window_host.h"
#include "platform/xbase/workspace.h"
#include "shell/about.h"
#include "shell/menu_entries.h"
#include "shell/reindex.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"

namespace shell {
namespace {

// `piece` occurs in `text`; the empty text occurs in every text.
bool occursIn(const std::string& piece, const std::string& text) {
  return text.find(piece) != std::string::npos;
}

// An empty feature never counts as registered, so entries that run nothing, such as "8G", show
// greyed.
bool registered(const std::string& feature) {
  return !feature.empty() && kit::ScreenRegistry::global().has(feature);
}

// The state of an entry now, by its rule; an entry whose feature is not in this program shows
// greyed (or stays hidden) and never runs.
int stateOf(const MenuEntry& e, const std::string& cState) {
  // occursIn(cState, X) is true when cState is a piece of X. For cState "a": kEntry gives
  // unavailable because "a" is not in "i", while kEntryIam gives available because "a" is in
  // "iam".
  int state = kit::kItemHidden;
  switch (e.rule) {
    case MenuRule::kGroup:
      return occursIn(cState, "iam") ? kit::kItemAvailable : kit::kItemUnavailable;
    case MenuRule::kSeparator:
      return occursIn(cState, "") ? kit::kItemAvailableWindow : kit::kItemHidden;
    case MenuRule::kOff:
      return kit::kItemHidden;
    case MenuRule::kDevelop:
      return occursIn(cState, "iam") && common::app().pIsDevelop ? kit::kItemAvailable
                                                                 : kit::kItemHidden;
    case MenuRule::kEntry:
      state = occursIn(cState, "i") ? kit::kItemAvailable : kit::kItemUnavailable;
      break;
    case MenuRule::kEntryIam:
      state = occursIn(cState, "iam") ? kit::kItemAvailable : kit::kItemUnavailable;
      break;
    case MenuRule::kHidden:
      state = occursIn(cState, "i") ? kit::kItemAvailableWindow : kit::kItemUnavailable;
      break;
  }
  // Only the three entry rules reach this check, because the others returned above. With cState
  // "i", an unregistered kHidden entry turns from available-window into hidden, and an
  // unregistered kEntry entry turns greyed.
  if (!registered(e.feature)) {
    return state == kit::kItemAvailableWindow ? kit::kItemHidden : kit::kItemUnavailable;
  }
  return state;
}

void undefinedAction() {
  kit::DBMSGERR(texts::DFSTDMSG(1005));
}

kit::Control text(const char* id, int row, int col, std::string words, const char* colour) {
  kit::Control c;
  c.kind = kit::ControlKind::kText;
  c.id = id;
  c.row = row;
  c.col = col;
  c.text = std::move(words);
  c.colours = {colour};
  return c;
}

kit::Control display(const char* id, int row, int col, std::function<xbase::Value()> value,
                     std::string picture, const char* colour) {
  kit::Control c;
  c.kind = kit::ControlKind::kExpression;
  c.id = id;
  c.row = row;
  c.col = col;
  c.get = std::move(value);
  c.picture = std::move(picture);
  c.colours = {colour};
  return c;
}

// Every row of the date box goes through the same DYNAMICPOS conversion, so the box and its labels
// keep their places relative to each other.
int dynamicRow(int row) {
  return static_cast<int>(common::DYNAMICPOS(row));
}

}  // namespace

MainMenu& menu() {
  static MainMenu screen;
  return screen;
}

std::unique_ptr<kit::Window> MainMenu::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kForm);
  w->W_TITLE = texts::GETMG("Tolvo Stock Title");
  w->W_PAGELABELS = {""};
  w->W_MENUHIDDEN = false;
  w->menuAsTree = true;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  w->W_FILTER = [] { return true; };
  w->W_BREAK = [] { return false; };
  w->lFullScreen = true;
  w->ShowToolBar = false;
  w->icon = 8001;
  w->W_MOUSEMETHOD = 256;

  auto state = stateBlock();
  for (const MenuEntry& e : menuEntries()) {
    kit::MenuItem item;
    item.code = e.code;
    item.kind = e.kind;
    // Holds a reference into the static vector from menuEntries(), which outlives the window. The
    // state is evaluated on demand, so a change of cState shows without rebuilding the menu.
    item.state = [this, &e] { return stateOf(e, cState); };
    if (e.kind == kit::kMenuEntry) {
      // A keyed prompt goes through GETMG and so follows the language in force. Entries without a
      // key use their fixed English text.
      item.prompt = e.key.empty() ? e.text : texts::GETMG(e.key);
    }
    // Group headers, separators and the develop group get undefinedAction, which shows standard
    // message 1005. Other entries with an empty feature get no action at all.
    if (e.kind == kit::kMenuSeparator || e.rule == MenuRule::kGroup ||
        e.rule == MenuRule::kDevelop) {
      item.run = undefinedAction;
    } else if (!e.feature.empty()) {
      // Copies the feature and arguments into the closure, so the action does not depend on the
      // entry's storage.
      item.run = [feature = e.feature, arguments = e.arguments] {
        kit::ScreenRegistry::global().run(feature, arguments);
      };
    }
    item.message = e.message;
    item.id = e.itemId;
    kit::DFMENUADD(*w, std::move(item));
  }
  // Exit and Save come after all tree entries. Exit only sets lBreak, so the loop ends when the
  // flag is next tested.
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));

  const int top = dynamicRow(16);
  kit::Control box;
  box.kind = kit::ControlKind::kBox;
  box.id = "box0012";
  box.row = top;
  box.col = 5;
  box.bottom = dynamicRow(20);
  box.right = 50;
  box.colours = {"N/G", "B+/N", "W+/G"};
  w->W_CONTROL.push_back(std::move(box));
  w->W_CONTROL.push_back(text("say0009", dynamicRow(17), 6, texts::GETMG("Today"), "W+/N"));
  w->W_CONTROL.push_back(text("say0013", dynamicRow(17), 13, ":", "W/N"));
  w->W_CONTROL.push_back(text("say0019", dynamicRow(19), 6, texts::GETMG("EPath"), "W+/N"));
  w->W_CONTROL.push_back(text("say0020", dynamicRow(19), 13, ":", "W/N"));
  w->W_CONTROL.push_back(display(
      "exp0008", dynamicRow(17), 15,
      [] {
        xbase::Date today = xbase::Date::today();
        return xbase::Value(today.toText() + " (" + common::DOWSTR(today) + ")");
      },
      std::string(30, 'x'), "W+/N"));
  w->W_CONTROL.push_back(display(
      "exp0021", dynamicRow(19), 15,
      [] {
        const std::string& path = common::app().pExePath;
        // Keeps only the first character. An empty pExePath gives "", and "/opt/tolvo" gives "/".
        return xbase::Value(path.substr(0, 1));
      },
      "x", "W+/N"));
  return w;
}

void MainMenu::INK() {
  while (!lBreak) {
    MENUUPW();
    std::string act = kit::TBINK(*oWin);
    // Tested before the action is mapped to a menu code, so "esc" never runs a menu entry.
    if (kit::Context::current().Act == "esc") {
      DF2QUIT();
      return;
    }
    // An empty code means the action was not a menu choice, so nothing runs and the next pass
    // redisplays.
    std::string choice = kit::menuCodeOf(*oWin, act);
    if (!choice.empty()) {
      kit::menuCodeBlock(*oWin, choice)();
    }
  }
}

kit::Window& MENUACT() {
  return menu().ACT();
}

bool MENUDBF() {
  return true;
}

void MENUINK() {
  menu().loop();
}

void MENUUPW(const std::string& group) {
  menu().UPW(group);
}

void MENUEND(const std::string& closeMode) {
  menu().END(closeMode);
}

void MENUBRK() {
  menu().BRK();
}

void DF2QUIT() {
  menu().quit = true;
}

void CHANGELANG() {
  common::AppState& app = common::app();
  // The language changes only when the open succeeds. If the open fails, the window below is still
  // rebuilt with the old language.
  if (common::SNETUSE("STPARAM", true, 1)) {
    app.pSysLang = app.pSysLang == "ENG" ? "CHI" : "ENG";
    xbase::Workspace& ws = xbase::Workspace::active();
    if (xbase::WorkArea* stparam = ws.find("STPARAM")) {
      // The new value is written only when the first record exists. A failed replace skips the
      // commit, and either failure shows its status message.
      if (stparam->goTop().ok() && !stparam->eof()) {
        xbase::Status s = stparam->replace("SysLang", app.pSysLang);
        if (s.ok()) {
          s = stparam->commit();
        }
        if (!s.ok()) {
          kit::DBMSGERR(s.message());
        }
      }
    }
    // Closes STPARAM after any attempt to write, whether or not the write worked.
    ws.close("STPARAM");
  }
  // Dropping the window makes MENUACT build a fresh one, so the title, labels and prompts are read
  // again through GETMG in the new language.
  menu().oWin.reset();
  kit::Window& w = MENUACT();
  kit::TBCONFIG(w);
  w.host()->show();
}

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("DOINDEX", [] { DOINDEX(); });
  screens.add("ABOUT", [] { ABOUTEXE(); });
  screens.add("CHANGELANG", [] { CHANGELANG(); });
  screens.add("SEEERRORLOG", [] { common::SEEERRORLOG(); });
}

}  // namespace shell
