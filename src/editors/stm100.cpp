/*
 * Builds the stock master's form window (labels, edit fields, menu and the lists added elsewhere)
 * and supplies the field checks its edit controls call. Each check receives a moment: STCODE uses
 * moment 1 to allow or refuse entering the field, moments 2 and 3 check a typed value, and every
 * other moment passes. Look-ups make their look-up table current and then select StMast again
 * before returning, so the screen's table stays current. Menu items take their availability from
 * the screen's state block, and two of them also depend on hooks that other subsystems install.
 */
#include "editors/stm100.h"

#include <cmath>

#include "common/chart_handover.h"
#include "common/date_helpers.h"
#include "common/display_helpers.h"
#include "common/language.h"
#include "common/lookup_windows.h"
#include "common/small_dialogs.h"
#include "editors/edbb4n.h"
#include "integrity/delete_routines.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/field_lookup.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/table_open.h"
#include "platform/kit/table_window.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"

namespace editors {
namespace {

using namespace kit::literals;
using texts::GETMG;
namespace controls = params::controls;

// The highest stock code: codes are whole numbers of up to five digits.
constexpr double kTopCode = 99999;

// A text typed in a pop-up entry, cut and padded to the width of the field it goes to.
xbase::Value fitted(const std::string& typed, size_t width) {
  // The typed text goes through cutBig5 to the field width, then padRight fills it to the same
  // width. A 20-wide field therefore always gets back a 20-wide value, even when the pop-up
  // returns more or less.
  return xbase::Value(xbase::padRight(std::string(xbase::cutBig5(typed, width)), width));
}

// A separator is hidden in every state. If it is ever run, it only shows standard message 1005.
kit::MenuItem separator(std::string code, std::string id) {
  kit::MenuItem m;
  m.code = std::move(code);
  m.kind = kit::kMenuSeparator;
  m.state = [] { return kit::kItemHidden; };
  m.run = [] { kit::DBMSGERR(texts::DFSTDMSG(1005)); };
  m.id = std::move(id);
  return m;
}

}  // namespace

// STM100EXE and STM100DEL both act on the screen object returned here.
Stm100& STM100() {
  return kit::screenObject<Stm100>();
}

bool STM100EXE(const std::string& state, kit::InheritedValues inherited) {
  return STM100().EXE(state, 0, {}, {}, {}, "r", std::move(inherited));
}

bool STM100DEL(bool ask) {
  return STM100().DEL(ask);
}

// The function-local static is empty until the import subsystem assigns it. The menu tests its
// bool to grey the item, and calls it only through that item.
std::function<void()>& newsImportHook() {
  static std::function<void()> hook;
  return hook;
}

std::vector<std::pair<std::string, int>> Stm100::tables() const {
  return {{"StMast", 0}, {"MonLev", 0},  {"StType", 0}, {"DlyNews", 0},
          {"B4Name", 0}, {"DlySumy", 0}, {"DlyDetl", 0}};
}

std::string Stm100::duplicateMessage() const {
  return GETMG("Record Duplicate");
}

// Moment 1 blocks entry only in modify state ("m"). In add state the code can be typed.
bool Stm100::STCODE(int moment) {
  if (moment == 1) {
    return cState != "m";  // a stock never changes its code in place
  }
  if (moment != 2 && moment != 3) {
    return true;
  }
  // The screen's table is open while the screen runs: selecting it does not fail.
  (void)xbase::Workspace::active().select(table());
  // The duplicate check on the primary-key expression runs before the range check, so a code
  // another stock holds is refused with the duplicate message.
  if (!kit::DDPKCHK(1, kit::TBPKEXP(*oWin), GETMG("Record Duplicate"), cState)) {
    return false;
  }
  // The code keys the stock's rows everywhere (scrambled in the daily tables): only whole
  // numbers from 1 to 99999 name a stock.
  const double code = StCode.number();
  // For example, 0, 123.5 and 100000 are refused, while 1 and 99999 pass.
  if (code < 1 || code > kTopCode || code != std::floor(code)) {
    kit::DBMSGERR(common::engChi("Cannot Empty !", "不能留空 !"_b5));
    return false;
  }
  return true;
}

bool Stm100::STCHINAME(int moment) {
  if (moment == 2 || moment == 3) {
    // The field's own text length is the width, so StChiName stays 20 characters wide.
    StChiName = fitted(common::GETONGET(StChiName.text()), StChiName.text().size());
  }
  return true;
}

bool Stm100::NOTESTR(int moment) {
  if (moment == 2 || moment == 3) {
    NoteStr = fitted(common::GETONGET(NoteStr.text()), NoteStr.text().size());
  }
  return true;
}

bool Stm100::NAMESTART(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  const xbase::Date day = NameStart.date();
  // An empty date skips the future-date test, but it is still passed to WARNSATSUN.
  if (!day.isEmpty() && day > xbase::Date::today()) {
    kit::DBMSGERR(common::engChi("Date too large !", "日期太大 !"_b5));
    return false;
  }
  common::WARNSATSUN(day);
  return true;
}

// Searches lookupTable in order 1 for value, showing field and using the given browse window.
// Returns whether DBLOOK found it. StMast is selected again whether or not the look-up succeeds.
bool Stm100::lookUp(
    const char* lookupTable, const char* field, xbase::Value* variable, std::string value,
    int moment, std::function<bool(int, kit::KeyBlock, kit::CondBlock, kit::CondBlock)> window) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  xbase::Workspace& ws = xbase::Workspace::active();
  // The look-up tables are open while the screen runs: selecting them does not fail.
  (void)ws.select(lookupTable);
  kit::LookupSpec spec;
  spec.order = 1;
  spec.value = std::move(value);
  spec.fields = {{field, [variable] { return *variable; }}};
  spec.description = field;
  spec.window = std::move(window);
  spec.filter = [] { return true; };
  spec.breakCond = [] { return false; };
  spec.emptyMode = "0";
  spec.moveOn = true;
  const bool found = kit::DBLOOK(spec);
  // Only moment 2 copies the found row's field into the edit variable. Moment 3 only confirms that
  // the value exists.
  if (found && moment == 2) {
    *variable = kit::fieldValue(lookupTable, field);
  }
  (void)ws.select(table());
  if (found && moment == 2) {
    // The window is redrawn only after StMast is current again and the variable holds the new
    // value.
    UPW("#");
  }
  return found;
}

bool Stm100::SUGGEST(int moment) {
  // The monitor level is searched as text with no decimals, e.g. 7 gives "7". TYPECODE searches
  // the raw text with no browse window given.
  return lookUp("MonLev", "Suggest", &Suggest, xbase::str(Suggest.number(), 1, 0), moment,
                [](int order, kit::KeyBlock key, kit::CondBlock filter, kit::CondBlock breakCond) {
                  return common::MONWINEXE(order, std::move(key), std::move(filter),
                                           std::move(breakCond));
                });
}

bool Stm100::TYPECODE(int moment) {
  return lookUp("StType", "TypeCode", &TypeCode, TypeCode.text(), moment, {});
}

bool Stm100::DEL(bool ask) {
  // The warning is asked before the window exists. When oWin is missing, ACT() creates it before
  // the row is removed.
  if (!kit::DFYESNO(
          common::engChi("Warning:This record and all sub-records will be deleted, continue ?",
                         "警告:目前記錄和所有次記錄將會被刪除, 是否繼續 ? "_b5))) {
    return false;
  }
  if (!oWin) {
    ACT();
  }
  // The standard delete question comes second and only when ask is true.
  if (ask && !kit::DFYESNO(texts::DFSTDMSG(1000))) {
    return false;
  }
  // The screen's table is open while the screen runs: selecting it does not fail.
  (void)xbase::Workspace::active().select(table());
  // STMASTDID removes the stock and its sub-rows. The window moves on only when that succeeds;
  // otherwise true is still returned with nothing deleted.
  if (integrity::STMASTDID()) {
    kit::TBETR(*oWin);
  }
  return true;
}

std::unique_ptr<kit::Window> Stm100::build() {
  // The window covers rows 0 to 23 and columns 0 to 79.
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kForm, table());
  w->W_TITLE = GETMG("Tree Master");
  w->W_PAGELABELS = {GETMG("Stock Master"), GETMG("Daily Summary"), GETMG("Daily Detail")};
  w->W_MENUHIDDEN = false;
  w->menuAsTree = true;
  w->lFullScreen = true;
  w->icon = 8001;
  w->W_MOUSEMETHOD = 256;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  // The key of the stock being edited: str(StCode, 5, 0).
  w->W_PRIMARYKEY = {kit::KeyPart{"STCODE", [this] { return xbase::str(StCode.number(), 5, 0); },
                                  'N', 5, "StCode"}};
  // The menu is added first, then the fields and labels, then the lists, whose list controls are
  // appended to W_CONTROL after the edit fields.
  addMenu(*w);
  addControls(*w);
  addLists(*w);
  return w;
}

void Stm100::addControls(kit::Window& w) {
  std::vector<kit::Control>& cs = w.W_CONTROL;
  // Adds a fixed text control on the given page.
  auto say = [&cs](const char* id, int page, int row, int col, std::string words) {
    kit::Control c = controls::text(id, row, col, std::move(words));
    c.page = page;
    cs.push_back(std::move(c));
  };
  // A label and the colon after it.
  auto label = [&say](const char* id, const char* colonId, int page, int row, int col, int colonCol,
                      const char* key) {
    say(id, page, row, col, GETMG(key));
    say(colonId, page, row, colonCol, ":");
  };
  // Page 0 holds what stands on every page. Pages 1 to 3 are Stock Master, Daily Summary and Daily
  // Detail.
  label("say0001", "say0039", 0, 1, 1, 9, "Code");
  label("say0033", "say0042", 0, 1, 49, 64, "Monitor Level");
  label("say0003", "say0040", 0, 2, 1, 9, "English");
  label("say0002", "say0041", 0, 3, 1, 9, "Chinese");
  label("say0008", "say0043", 1, 5, 1, 16, "Lot Size");
  label("say0012", "say0044", 1, 6, 1, 16, "Type");
  label("say0020", "say0046", 1, 7, 1, 16, "Name Start");
  label("say0015", "say0048", 1, 8, 1, 16, "Expiry Date");
  label("say0017", "say0049", 1, 9, 1, 16, "Short_Selling");
  label("say0051", "say0052", 1, 11, 1, 16, "Int_Announce");
  label("say0037", "say0050", 1, 13, 1, 6, "Note");

  const std::string alias = table();
  auto state = stateBlock();
  // Adds an edit control bound through the pointer to one of the screen's variables. A null check
  // means the field is not validated.
  auto field = [&](const char* id, int page, int row, int col, xbase::Value* var,
                   std::string picture, const char* message, std::function<bool(int)> check) {
    kit::Control c = controls::edit(id, alias, row, col, var, std::move(picture), message,
                                    std::move(check), state);
    c.page = page;
    cs.push_back(std::move(c));
  };
  // The picture "99999" admits at most five digits, which STCODE then limits to 1..99999.
  field("StCode", 0, 1, 10, &StCode, "99999", "Stock code", [this](int m) { return STCODE(m); });
  field("StEngName", 0, 2, 10, &StEngName, std::string(20, 'X'), "English name", nullptr);
  field("StChiName", 0, 3, 10, &StChiName, std::string(20, 'X'), "Chinese name, Press F7 to modify",
        [this](int m) { return STCHINAME(m); });
  // Monitor level is shown with picture "@Z 9", so a 0 is shown blank.
  field("Suggest", 0, 1, 67, &Suggest, "@Z 9", "Monitor Level, 9 High, 1 Low",
        [this](int m) { return SUGGEST(m); });
  field("LotSize", 1, 5, 18, &LotSize, "999,999", "Lot size", nullptr);
  field("TypeCode", 1, 6, 18, &TypeCode, "!!!", "Stock type code",
        [this](int m) { return TYPECODE(m); });
  field("NameStart", 1, 7, 18, &NameStart, "99/99/9999", "This Stock Name Start",
        [this](int m) { return NAMESTART(m); });
  field("WarExpiry", 1, 8, 18, &WarExpiry, "99/99/9999", "Expiry date for warrant", nullptr);
  field("IsSsps", 1, 9, 18, &IsSsps, "!", "Is short selling pilot scheme", nullptr);
  field("IntAnnDate", 1, 11, 18, &IntAnnDate, "99/99/9999", "Interest announce", nullptr);
  field("IntAnnDesc", 1, 11, 30, &IntAnnDesc, std::string(46, 'X'), "Interest announce desc",
        nullptr);
  field("NoteStr", 1, 13, 7, &NoteStr, "@S70", "Note string", [this](int m) { return NOTESTR(m); });
}

void Stm100::addMenu(kit::Window& w) {
  auto state = stateBlock();
  // Available in view, add and modify states ("i", "a", "m"), so it is used for the items that
  // must work during an edit.
  auto always = [state] {
    return controls::stateIn(state, "iam") ? kit::kItemAvailable : kit::kItemUnavailable;
  };
  // An item of view state that runs only when the part of the system it reaches is installed.
  auto installed = [state](std::function<bool()> present) {
    return [state, present] {
      return state() == "i" && present() ? kit::kItemAvailable : kit::kItemUnavailable;
    };
  };
  auto entry = [&](const char* code, const char* key, const char* action, std::function<void()> run,
                   const char* id) {
    kit::DFMENUADD(w, kit::menuEntry(code, GETMG(key), action, std::move(run), "", id, state));
  };
  kit::DFMENUADD(
      w, kit::menuFileHeader(GETMG("File"), "Operations on current file", "0014000017", state));
  entry(
      "11", "Insert", "add", [this] { GET("a"); }, "0014000018");
  entry(
      "12", "Modify", "mod", [this] { GET("m"); }, "0014000019");
  entry(
      "13", "Delete", "del", [this] { DEL(true); }, "0014000020");
  // Separators take the codes between the groups, so the item codes run 11 to 1F in menu order.
  kit::DFMENUADD(w, separator("14", "0014000451"));
  entry(
      "15", "Search on keys", "win", [this] { kit::DDKEY(table()); }, "0014000021");
  entry(
      "16", "Search window", "A07", [this] { kit::DDWIN(table()); }, "0014000022");
  kit::DFMENUADD(w, separator("17", "0014000452"));
  entry(
      "18", "Next record", "skn", [this] { kit::TBDOWN(*oWin); }, "0014000023");
  entry(
      "19", "Previous record", "skp", [this] { kit::TBUP(*oWin); }, "0014000024");
  // Previous Page and Next Page also turn the page while a stock is edited.
  auto page = [&](const char* code, const char* key, const char* action, int pages,
                  const char* id) {
    kit::MenuItem item = kit::menuEntry(
        code, GETMG(key), action,
        [this, pages] {
          kit::TBPGSKIP(*oWin, pages);
          UPW("#");
        },
        "", id, state);
    item.state = always;
    kit::DFMENUADD(w, std::move(item));
  };
  page("1A", "Previous Page", "Cpu", -1, "0014000188");
  page("1B", "Next Page", "Cpd", 1, "0014000189");
  kit::DFMENUADD(w, separator("1C", "0014000453"));
  entry(
      "1D", "Add Name to Before", "", [] { XADD2B4(); }, "0014000153");
  kit::MenuItem newsImport = kit::menuEntry(
      "1E", GETMG("Import Daily News"), "", [] { newsImportHook()(); }, "STM106", "0014000579",
      state);
  // The item is greyed while newsImportHook() is empty, so its run never calls an empty function
  // from the menu.
  newsImport.state = installed([] { return static_cast<bool>(newsImportHook()); });
  kit::DFMENUADD(w, std::move(newsImport));
  kit::MenuItem chart = kit::menuEntry(
      "1F", GETMG("Chart"), "new",
      [] {
        // XSTM500 on STR(STMAST->StCode): the code as the field's five positions.
        const xbase::Value code = kit::fieldValue("StMast", "StCode");
        // A non-numeric field gives code 0, which is passed as "    0".
        common::chartWindowHook()(xbase::str(code.isNumber() ? code.number() : 0, 5, 0));
      },
      "", "0014000075", state);
  chart.state = installed([] { return static_cast<bool>(common::chartWindowHook()); });
  kit::DFMENUADD(w, std::move(chart));
  // Exit only sets lBreak, which ends the screen's loop.
  kit::DFMENUADD(w, kit::menuExit(state, [this] { lBreak = true; }));
  // The save item is added last, after Exit.
  kit::DFMENUADD(w, kit::menuSave(state));
}

}  // namespace editors
