#include "platform/kit/param_form.h"

#include "platform/kit/kit_calls.h"
#include "platform/xbase/file_names.h"

namespace kit {
namespace {

thread_local PrivateScope* tInnermost = nullptr;

bool in(const std::string& letter, std::string_view letters) {
  return !letter.empty() && letters.find(letter) != std::string_view::npos;
}

}  // namespace

// ---- PrivateScope --------------------------------------------------------------------------

PrivateScope::PrivateScope(std::initializer_list<std::pair<std::string, xbase::Value*>> variables)
    : variables_(variables), outer_(tInnermost) {
  tInnermost = this;
}

PrivateScope::~PrivateScope() {
  tInnermost = outer_;
}

xbase::Value* PrivateScope::find(std::string_view name) {
  for (PrivateScope* scope = tInnermost; scope != nullptr; scope = scope->outer_) {
    for (const auto& [declared, variable] : scope->variables_) {
      if (xbase::equalsIgnoreCase(declared, name)) {
        return variable;
      }
    }
  }
  return nullptr;
}

// ---- ParamForm -----------------------------------------------------------------------------

bool ParamForm::GET(const std::string& state) {
  bool result = false;
  cState = state;
  std::vector<Param> list = params();
  for (const Param& p : list) {
    *p.s = p.start;
  }
  for (const Param& p : list) {
    if (xbase::Value* x = PrivateScope::find("x" + p.name); x != nullptr && p.fromCaller) {
      *p.s = *x;
    }
  }
  if (cState == "a") {
    TBINH(*oWin, aInh, 1);
  }
  UPW("#");
  if (cState == "i") {
    return true;
  }
  if (TBGET(
          *oWin, [this] { return DCC(); }, cState)) {
    for (const Param& p : list) {
      if (xbase::Value* x = PrivateScope::find("x" + p.name)) {
        *x = *p.s;
      }
    }
    if (xbase::Value* xRet = PrivateScope::find("xRet")) {
      *xRet = true;
    }
    if (cState == "a") {
      TBINH(*oWin, aInh, 2);
    }
    result = true;
  }
  cState = "i";
  return result;
}

std::unique_ptr<Window> ParamForm::paramWindow(GridRect rect, std::string title) {
  auto w = TBBRWNEW(rect, WindowType::kForm);
  w->W_TITLE = std::move(title);
  w->W_MENUHIDDEN = true;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  w->W_MOUSEMETHOD = 258;
  auto state = stateBlock();
  DFMENUADD(*w, menuExit(state, [this] { lBreak = true; }));
  DFMENUADD(*w, menuSave(state));
  return w;
}

Control ParamForm::text(std::string id, int row, int col, std::string words) {
  Control c;
  c.kind = ControlKind::kText;
  c.id = std::move(id);
  c.row = row;
  c.col = col;
  c.text = std::move(words);
  c.colours = {"N/G"};
  return c;
}

Control ParamForm::edit(const std::string& name, xbase::Value* s, int row, int col,
                        std::string picture, std::function<bool(int moment)> check,
                        std::string message) {
  Control c;
  c.kind = ControlKind::kEdit;
  c.id = "s" + name;
  c.variable = c.id;
  c.row = row;
  c.col = col;
  c.picture = std::move(picture);
  c.message = std::move(message);
  c.get = [s] { return *s; };
  c.set = [s](const xbase::Value& v) { *s = v; };
  c.check = std::move(check);
  c.active = [this] { return in(cState, "am"); };
  c.colours = {"N/G", "G+/G", "N/W*", "W+/BG"};
  return c;
}

namespace {

Control button(std::string id, std::string caption, int top, int left, int bottom, int right,
               std::function<bool()> active, std::string act) {
  Control c;
  c.kind = ControlKind::kButton;
  c.id = std::move(id);
  c.text = std::move(caption);
  c.row = top;
  c.col = left;
  c.bottom = bottom;
  c.right = right;
  c.colours = {"W+/G", "N/G", "G+/G", "B/G", "W+/R", "G+/R"};
  c.active = std::move(active);
  c.run = [act = std::move(act)] { DBACT2KBD(act); };
  return c;
}

}  // namespace

Control ParamForm::okButton(std::string caption, int top, int left, int bottom, int right,
                            std::string id) {
  return button(
      std::move(id), std::move(caption), top, left, bottom, right,
      [this] { return in(cState, "am"); }, "wri");
}

Control ParamForm::cancelButton(std::string caption, int top, int left, int bottom, int right,
                                std::string id) {
  return button(
      std::move(id), std::move(caption), top, left, bottom, right,
      [this] { return in(cState, "iam"); }, "esc");
}

}  // namespace kit
