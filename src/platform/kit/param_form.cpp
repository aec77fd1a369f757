/*
 * Runs parameter forms: PrivateScope keeps a per-thread chain of named variables, which
 * ParamForm::GET reads into the form's values and writes back once the form is accepted.
 */
#include "platform/kit/param_form.h"

#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/file_names.h"

namespace kit {
namespace {

thread_local PrivateScope* tInnermost = nullptr;

}  // namespace

// ---- PrivateScope --------------------------------------------------------------------------

PrivateScope::PrivateScope(std::initializer_list<std::pair<std::string, xbase::Value*>> variables)
    : variables_(variables), outer_(tInnermost) {
  // Construction pushes this scope and destruction restores the outer one, so scopes must end in
  // the reverse order of their creation.
  tInnermost = this;
}

PrivateScope::~PrivateScope() {
  tInnermost = outer_;
}

xbase::Value* PrivateScope::find(std::string_view name) {
  // The innermost scope is searched first and names match case-insensitively, so an inner "xDate"
  // hides an outer "XDATE".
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
  // Every value is first reset to its start, then taken from the caller's "x" variable only when
  // fromCaller is set: parameter "Date" reads "xDate".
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
  // State "i" ends here, returning true without TBGET and without writing values back.
  if (cState == "i") {
    return true;
  }
  if (TBGET(
          *oWin, [this] { return DCC(); }, cState)) {
    // On acceptance every parameter is written back, fromCaller or not; a form that is not
    // accepted leaves the caller's variables as they were.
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
  // Whatever happened, the form is left in state "i" for the next call.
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
  return controls::text(std::move(id), row, col, std::move(words));
}

Control ParamForm::edit(const std::string& name, xbase::Value* s, int row, int col,
                        std::string picture, std::function<bool(int moment)> check,
                        std::string message) {
  // The control id is "s" plus the name, while the caller's variable is "x" plus the name.
  return controls::edit("s" + name, "", row, col, s, std::move(picture), std::move(message),
                        std::move(check), stateBlock());
}

Control ParamForm::okButton(std::string caption, int top, int left, int bottom, int right,
                            std::string id) {
  return controls::button(std::move(id), top, left, bottom, right, std::move(caption), stateBlock(),
                          "am", "wri");
}

Control ParamForm::cancelButton(std::string caption, int top, int left, int bottom, int right,
                                std::string id) {
  return controls::button(std::move(id), top, left, bottom, right, std::move(caption), stateBlock(),
                          "iam", "esc");
}

}  // namespace kit
