#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/xbase/value.h"

namespace kit {

class Browse;
class WindowHost;

// A place on the kit's character grid of 25 rows by 80 columns (inclusive bounds).
struct GridRect {
  int top = 0;
  int left = 0;
  int bottom = 24;
  int right = 79;
};

enum class WindowType { kList = 1, kForm = 2, kListBox = 5 };

// Item states as the state blocks give them: 1 shown and available, 2 available but not shown
// (the window's own Exit and Save), 3 shown greyed, 4 neither shown nor available.
inline constexpr int kItemAvailable = 1;
inline constexpr int kItemAvailableWindow = 2;
inline constexpr int kItemUnavailable = 3;
inline constexpr int kItemHidden = 4;

// One menu item (DFMENUADD): position code ("1" the File header, "11".."15" under it, "Z1" Exit,
// "Z2" Save), state block, prompt ("^" marks the hot letter), action mnemonic, run block, message
// and item id.
struct MenuItem {
  std::string code;
  std::function<int()> state;
  std::string prompt;
  std::string action;
  std::function<void()> run;
  std::string message;
  std::string id;
  // 1 an entry (also a group header), 2 a separator line (kMenuSeparator).
  int kind = 1;

  int currentState() const { return state ? state() : kItemAvailable; }
  bool available() const {
    int s = currentState();
    return s == kItemAvailable || s == kItemAvailableWindow;
  }
  bool shown() const {
    int s = currentState();
    return s == kItemAvailable || s == kItemUnavailable;
  }
};

// Colour numbers of the platform's sixteen-colour table that the colour rules of browse columns
// give (the others of the table are not used by the system).
inline constexpr int kColourWhite = 0;
inline constexpr int kColourBlue = 2;
inline constexpr int kColourRed = 3;
inline constexpr int kColourPink = 4;
inline constexpr int kColourGreen = 5;

// The colours a column's colour rule gives one cell: foreground and background numbers of the
// platform's colour table.
struct CellColours {
  int foreground = kColourWhite;
  int background = kColourWhite;
  bool operator==(const CellColours&) const = default;
};

// A browse column (TBADDCOLUMN): a value block, width, id, heading and picture; the column's own
// colour strings and a colour rule run on each row (nothing: the cell keeps the column's colours);
// and an optional footer block: a text about the current row, shown under the column and made
// again after every cursor move and redraw.
struct Column {
  Column() = default;
  Column(std::function<xbase::Value()> valueBlock, int columnWidth, std::string columnId = {},
         std::string columnHeading = {}, std::string columnPicture = {})
      : value(std::move(valueBlock)),
        width(columnWidth),
        id(std::move(columnId)),
        heading(std::move(columnHeading)),
        picture(std::move(columnPicture)) {}

  std::function<xbase::Value()> value;
  int width = 10;
  std::string id;
  std::string heading;
  std::string picture;
  std::vector<std::string> colours;
  std::function<std::optional<CellColours>()> colourRule;
  std::function<std::string()> footer{};
};

enum class ControlKind {
  kText = 1,
  kBox = 2,
  kExpression = 3,
  kEdit = 4,
  kMemo = 6,
  kCheck = 7,
  kRadio = 8,
  kButton = 9,
  kList = 10,
};

// One control of a form (a W_CONTROL definition). Positions count on the character grid,
// relative to the window; `bottom`/`right` are used by boxes, memos, buttons and list boxes.
struct Control {
  ControlKind kind = ControlKind::kText;
  std::string id;
  int row = 0;
  int col = 0;
  int bottom = 0;
  int right = 0;
  std::string text;      // a text's words, a label or caption (Big5, "^" marks a hot letter)
  std::string alias;     // table of a field shown or edited, empty for a variable
  std::string picture;   // display and input picture
  std::string message;   // status-line message
  std::string variable;  // the edit variable's name (the field name for a field)
  std::vector<std::string> colours;
  std::function<bool()> shown;   // display condition; empty: always shown
  std::function<bool()> active;  // may be entered / pressed; empty: always
  std::function<xbase::Value()> get;
  std::function<void(const xbase::Value&)> set;
  // Field check, called with 1 before entry, 2 after leaving, 3 at confirm; false refuses.
  std::function<bool(int moment)> check;
  std::function<void()> run;  // push button
  // The form's page the control stands on (1 the first); 0: on every page.
  int page = 0;
  xbase::Value onValue;   // check box: value stored when checked; radio: the button's value
  xbase::Value offValue;  // check box: value stored when not checked
  // Check box and radio button: the change routine, run after each toggle (a radio button: each
  // choice) once the new value is in the variable (the kit then shows the form again).
  std::function<void()> changed;
  class Window* list = nullptr;  // list box: its own window of type kListBox
  // A text edit field whose picture has no template: the width it takes, that of its table
  // field or of its variable when the form's first edit began (0: not known yet).
  int width = 0;

  bool isShown() const { return !shown || shown(); }
  bool isActive() const { return !active || active(); }
  // Takes part in the edit (TBGET) and its field checks.
  bool editable() const {
    return kind == ControlKind::kEdit || kind == ControlKind::kMemo ||
           kind == ControlKind::kCheck || kind == ControlKind::kRadio;
  }
};

// One part of the key of a form's record (W_PRIMARYKEY): its name, a block giving the part's key
// text, the field type letter and the key width.
struct KeyPart {
  std::string name;
  std::function<std::string()> keyText;
  char type = 'C';
  int width = 0;
  std::string field;
};

// The kit's window object of one screen: built once by the screen (its ACT), kept for the whole
// run, reused at every open. Member names are the kit's.
class Window {
 public:
  Window(GridRect rect, WindowType type, std::string alias);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GridRect rect;
  WindowType type;
  std::string alias;  // the table the window works on (TBBRWNEW in its work area); may be empty

  std::string W_TITLE;
  std::vector<std::string> W_PAGELABELS;
  // The page of a form shown now (1 the first).
  int W_PAGE = 1;
  bool W_MENUHIDDEN = false;
  std::vector<std::string> W_COLORARRAY;
  std::string COLORSPEC;
  bool lFullScreen = false;
  bool ShowMessageArea = false;
  bool ShowToolBar = false;
  int icon = 8001;
  int W_MOUSEMETHOD = 0;
  std::vector<MenuItem> W_MENUARRAY;
  // The menu bar shows W_MENUARRAY as the whole tree of position codes (menu_tree.h): every
  // level a pull-down, each item by its state (1 shown, 3 greyed, 2 and 4 left out), separators
  // drawn. Otherwise the bar holds the File group "1" with its items and the other items.
  bool menuAsTree = false;
  std::vector<Column> columns;
  std::vector<Control> W_CONTROL;
  std::vector<KeyPart> W_PRIMARYKEY;

  // List windows and list boxes: the order, key, filter and break condition of the browse.
  int W_ORDER = 0;
  std::function<std::string()> W_KEY;
  std::function<bool()> W_FILTER;
  std::function<bool()> W_BREAK;

  // List boxes: their own Insert, Modify and Delete (action, state block, run block, label), the
  // presets a new child row starts with, and the alias of the listed table.
  std::vector<MenuItem> W_KEYBOARDMETHODS;
  std::vector<std::pair<std::string, std::function<xbase::Value()>>> W_INHARRAY;
  std::string W_REFRESH;

  // List windows and list boxes: the columns kept in view when the list is scrolled sideways
  // (TBFREEZE).
  int W_FREEZE = 0;

  // Forms with list boxes: the id of the list box that takes the list actions (the user put the
  // cursor in it); see activeList().
  std::string W_ACTIVELIST;

  // The language of the texts the window was built with ("ENG"/other); a window built in the
  // other language is rebuilt when it is opened after a language switch.
  std::string language;

  Browse* browse() const { return browse_.get(); }
  Control* control(std::string_view id);
  // True when the control stands on the page shown now (or on every page).
  bool onPage(const Control& c) const { return c.page == 0 || c.page == W_PAGE; }
  // The list box that takes the list actions of a form: the one the user put the cursor in when
  // it is on the page shown, else the first list box of that page; null when the page has none.
  const Control* activeList() const;
  Control* activeList() {
    return const_cast<Control*>(static_cast<const Window*>(this)->activeList());
  }
  const MenuItem* menuItem(std::string_view code) const;

  // The window's host on screen (Qt) or in the test driver; made by TBCONFIG.
  WindowHost* host() const { return host_.get(); }
  void setHost(std::unique_ptr<WindowHost> host);

 private:
  friend void TBCONFIG(Window&);
  std::unique_ptr<Browse> browse_;
  std::unique_ptr<WindowHost> host_;
};

// ---- Building (the kit's calls, as the screens name them)

// TBBRWNEW: a new window object on the grid, of a type, in the work area of `alias`.
std::unique_ptr<Window> TBBRWNEW(GridRect rect, WindowType type, std::string alias = {});
// DFMENUADD: appends a menu item.
void DFMENUADD(Window& w, MenuItem item);
// TBADDCOLUMN: appends a browse column.
void TBADDCOLUMN(Window& w, Column column);
// TBSETKEY: order, key, filter and break replace the window's when given.
void TBSETKEY(Window& w, int order, std::function<std::string()> key, std::function<bool()> filter,
              std::function<bool()> breakCond);
// TBCONFIG: lays the window out and makes its host (Qt window, or the test driver's).
void TBCONFIG(Window& w);
// DFMENUBLOCK: the run block of the available item that carries `action` (a menu item of the
// window, or the item a choice from a menu shown as a tree names, else a key method of the form's
// active list box), else a block that does nothing.
std::function<void()> DFMENUBLOCK(const Window& w, const std::string& action);

// TBFREEZE: keeps the first `columns` columns of a list in view when it is scrolled sideways.
inline void TBFREEZE(Window& w, int columns) {
  w.W_FREEZE = columns;
}

// TBPGSKIP: shows the page `pages` pages on (back when negative), staying within the form's
// pages. TBPGSHOW: shows the page of control `index` (a control on every page changes nothing).
void TBPGSKIP(Window& w, int pages);
void TBPGSHOW(Window& w, int index);

// The kit's own actions of a window, which reach the program's hooks rather than the screen:
// "hlp" in a form (help) and "prw" in a list window (print the window). Runs the hook and gives
// true when `action` is one of them for this window.
bool runStandardAction(const Window& w, const std::string& action);

// The standard items of a generated screen's menu.
MenuItem menuFileHeader(std::string prompt, std::string message, std::string id,
                        std::function<std::string()> state);
MenuItem menuEntry(std::string code, std::string prompt, std::string action,
                   std::function<void()> run, std::string message, std::string id,
                   std::function<std::string()> state);
MenuItem menuExit(std::function<std::string()> state, std::function<void()> run);
MenuItem menuSave(std::function<std::string()> state);

}  // namespace kit
