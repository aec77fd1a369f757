/*
 * Builds and queries the kit's window objects. TBBRWNEW makes one, the DFMENUADD, TBADDCOLUMN and
 * TBSETKEY calls fill it, and TBCONFIG then makes its browse and host, going down into its list
 * boxes. DFMENUBLOCK turns an action mnemonic into a run block by searching the window's menu,
 * then a tree menu's choice codes, then the active list box's key methods. The page calls move
 * W_PAGE, and the menu factories build standard items whose state blocks test the screen's state
 * letter.
 */
#include "platform/kit/window.h"

#include <algorithm>

#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/window_host.h"

namespace kit {

Window::Window(GridRect r, WindowType t, std::string a) : rect(r), type(t), alias(std::move(a)) {}

Window::~Window() = default;

Control* Window::control(std::string_view id) {
  for (Control& c : W_CONTROL) {
    if (c.id == id) {
      return &c;
    }
  }
  return nullptr;
}

// Only list controls with a window that stand on the page shown and are displayed count. The one
// named by W_ACTIVELIST wins at once; otherwise the first found is kept. Example: list A on page
// 1, list B on page 2, W_ACTIVELIST "B", W_PAGE 1: B is skipped and A is returned.
const Control* Window::activeList() const {
  const Control* first = nullptr;
  for (const Control& c : W_CONTROL) {
    if (c.kind != ControlKind::kList || c.list == nullptr || !onPage(c) || !c.isShown()) {
      continue;
    }
    if (c.id == W_ACTIVELIST) {
      return &c;
    }
    if (first == nullptr) {
      first = &c;
    }
  }
  return first;
}

const MenuItem* Window::menuItem(std::string_view code) const {
  for (const MenuItem& m : W_MENUARRAY) {
    if (m.code == code) {
      return &m;
    }
  }
  return nullptr;
}

void Window::setHost(std::unique_ptr<WindowHost> host) {
  host_ = std::move(host);
}

std::unique_ptr<Window> TBBRWNEW(GridRect rect, WindowType type, std::string alias) {
  auto w = std::make_unique<Window>(rect, type, std::move(alias));
  // Forms start with their menu bar hidden; list windows and list boxes keep it.
  if (type == WindowType::kForm) {
    w->W_MENUHIDDEN = true;
  }
  return w;
}

void DFMENUADD(Window& w, MenuItem item) {
  w.W_MENUARRAY.push_back(std::move(item));
}

void TBADDCOLUMN(Window& w, Column column) {
  w.columns.push_back(std::move(column));
}

void TBSETKEY(Window& w, int order, std::function<std::string()> key, std::function<bool()> filter,
              std::function<bool()> breakCond) {
  // A zero or negative order and empty blocks leave the window's current settings, so one call can
  // change a single part.
  if (order > 0) {
    w.W_ORDER = order;
  }
  if (key) {
    w.W_KEY = std::move(key);
  }
  if (filter) {
    w.W_FILTER = std::move(filter);
  }
  if (breakCond) {
    w.W_BREAK = std::move(breakCond);
  }
}

void TBCONFIG(Window& w) {
  // The browse is made only once, so a window reused at a later open keeps its browse; list boxes
  // get theirs through the recursion below.
  if ((w.type == WindowType::kList || w.type == WindowType::kListBox) && !w.browse_) {
    w.browse_ = std::make_unique<Browse>(w);
  }
  for (Control& c : w.W_CONTROL) {
    if (c.kind == ControlKind::kList && c.list != nullptr) {
      TBCONFIG(*c.list);
    }
  }
  // List boxes are left without a host of their own.
  if (w.type != WindowType::kListBox) {
    w.host_ = makeHost(w);
  }
}

namespace {

// The first item whose action matches and that is available and has a run block; an empty action
// never matches.
const MenuItem* carrying(const std::vector<MenuItem>& items, const std::string& action) {
  for (const MenuItem& m : items) {
    if (!m.action.empty() && m.action == action && m.available() && m.run) {
      return &m;
    }
  }
  return nullptr;
}

}  // namespace

std::function<void()> DFMENUBLOCK(const Window& w, const std::string& action) {
  if (const MenuItem* m = carrying(w.W_MENUARRAY, action)) {
    return m->run;
  }
  // Reached only when no menu item carries the action, so a direct item takes precedence over a
  // tree menu's choice code.
  if (auto code = menuChoiceCode(action)) {
    return menuCodeBlock(w, *code);
  }
  if (const Control* c = w.activeList()) {
    if (const MenuItem* m = carrying(c->list->W_KEYBOARDMETHODS, action)) {
      return m->run;
    }
  }
  // An action that nothing carries yields a block that does nothing, so callers can run the result
  // without testing it.
  return [] {};
}

void TBPGSKIP(Window& w, int pages) {
  // A form without page labels counts as one page, which keeps the clamp's bounds ordered.
  // Example: 3 labels, W_PAGE 2, pages +5 gives 7, clamped to 3.
  const int count = std::max<int>(1, static_cast<int>(w.W_PAGELABELS.size()));
  w.W_PAGE = std::clamp(w.W_PAGE + pages, 1, count);
}

void TBPGSHOW(Window& w, int index) {
  if (index < 0 || index >= static_cast<int>(w.W_CONTROL.size())) {
    return;
  }
  const int page = w.W_CONTROL[static_cast<size_t>(index)].page;
  // A control on every page (page 0) leaves W_PAGE as it is.
  if (page > 0) {
    w.W_PAGE = page;
  }
}

bool runStandardAction(const Window& w, const std::string& action) {
  const std::function<void()>* hook = nullptr;
  if (action == "hlp" && w.type == WindowType::kForm) {
    hook = &hooks().help;
  } else if (action == "prw" && w.type == WindowType::kList) {
    hook = &hooks().printWindow;
  }
  if (hook == nullptr) {
    return false;
  }
  // A matching action counts as handled even when the program set no hook, so it is not passed on.
  if (*hook) {
    (*hook)();
  }
  return true;
}

namespace {

bool in(const std::string& letter, const char* letters) {
  // The empty test is needed because finding an empty string succeeds at position 0, which would
  // let an empty state match every set.
  return !letter.empty() && std::string_view(letters).find(letter) != std::string_view::npos;
}

std::string stdMsg(int id) {
  // Without a stdMsg hook the standard texts are empty.
  return hooks().stdMsg ? hooks().stdMsg(id) : std::string();
}

}  // namespace

MenuItem menuFileHeader(std::string prompt, std::string message, std::string id,
                        std::function<std::string()> state) {
  // The File header is available in states i, a and m; running it reports standard message 1005 as
  // an error.
  return MenuItem{"1",
                  [state] { return in(state(), "iam") ? kItemAvailable : kItemUnavailable; },
                  std::move(prompt),
                  "",
                  [] { DBMSGERR(stdMsg(1005)); },
                  std::move(message),
                  std::move(id)};
}

MenuItem menuEntry(std::string code, std::string prompt, std::string action,
                   std::function<void()> run, std::string message, std::string id,
                   std::function<std::string()> state) {
  // An entry is available only in state "i"; otherwise it is shown greyed.
  return MenuItem{
      std::move(code),   [state] { return state() == "i" ? kItemAvailable : kItemUnavailable; },
      std::move(prompt), std::move(action),
      std::move(run),    std::move(message),
      std::move(id)};
}

MenuItem menuExit(std::function<std::string()> state, std::function<void()> run) {
  // Exit's state 2 keeps it available but out of the menu; its "esc" mnemonic lets DFMENUBLOCK
  // find it by action.
  return MenuItem{"Z1",
                  [state] { return in(state(), "iam") ? kItemAvailableWindow : kItemUnavailable; },
                  stdMsg(1007),
                  "esc",
                  std::move(run),
                  stdMsg(1007),
                  ""};
}

MenuItem menuSave(std::function<std::string()> state) {
  // Save is available only in states a and m; its block only sets the context's Act to "wri".
  return MenuItem{"Z2",
                  [state] { return in(state(), "am") ? kItemAvailableWindow : kItemUnavailable; },
                  stdMsg(1008),
                  "wri",
                  [] { Context::current().Act = "wri"; },
                  stdMsg(1008),
                  ""};
}

}  // namespace kit
