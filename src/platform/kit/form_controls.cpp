/*
 * Builds Control values for the generated forms. Each builder fills the kind, position, text and a
 * fixed colour list. Where the control has a variable, it wires get/set lambdas to the caller's
 * pointer, so that variable must outlive the control. Availability is a lambda over the caller's
 * state block, tested by stateIn(), and a button press hands its action to DBACT2KBD. expression,
 * check and memo start from text, radio and edit and change only what differs.
 */
#include "platform/kit/form_controls.h"

#include <utility>

#include "platform/kit/kit_calls.h"

namespace kit::controls {

bool stateIn(const StateBlock& state, const std::string& states) {
  std::string s = state();
  // An empty state never matches. The state is found as a substring of states, so "a" matches both
  // "am" and "iam".
  return !s.empty() && states.find(s) != std::string::npos;
}

Control text(std::string id, int row, int col, std::string words) {
  Control c;
  c.kind = ControlKind::kText;
  c.id = std::move(id);
  c.row = row;
  c.col = col;
  c.text = std::move(words);
  // A single colour, since texts and expressions have no focus or disabled look.
  c.colours = {"N/G"};
  return c;
}

Control expression(std::string id, int row, int col, std::string picture,
                   std::function<xbase::Value()> get) {
  Control c = text(std::move(id), row, col, {});
  c.kind = ControlKind::kExpression;
  c.picture = std::move(picture);
  c.get = std::move(get);
  return c;
}

Control button(std::string id, int top, int left, int bottom, int right, std::string caption,
               StateBlock state, std::string states, std::string action) {
  Control c;
  c.kind = ControlKind::kButton;
  c.id = std::move(id);
  c.row = top;
  c.col = left;
  c.bottom = bottom;
  c.right = right;
  c.text = std::move(caption);
  c.colours = {"W+/G", "N/G", "G+/G", "B/G", "W+/R", "G+/R"};
  // The state block and the states text are captured by value, so the button keeps its own copies
  // after the builder returns.
  c.active = [state = std::move(state), states = std::move(states)] {
    return stateIn(state, states);
  };
  c.run = [action = std::move(action)] { DBACT2KBD(action); };
  return c;
}

Control edit(std::string id, const std::string& alias, int row, int col, xbase::Value* var,
             std::string picture, std::string message, std::function<bool(int)> check,
             StateBlock state) {
  Control c;
  c.kind = ControlKind::kEdit;
  // The name is copied before id is moved from; with these two lines swapped, variable would be
  // left empty.
  c.variable = id;
  c.id = std::move(id);
  c.alias = alias;
  c.row = row;
  c.col = col;
  c.picture = std::move(picture);
  c.message = std::move(message);
  // Captures the raw pointer, so var must stay valid for as long as the control can be read or
  // written.
  c.get = [var] { return *var; };
  c.set = [var](const xbase::Value& v) { *var = v; };
  c.check = std::move(check);
  c.active = [state = std::move(state)] { return stateIn(state, "am"); };
  c.colours = {"N/G", "G+/G", "N/W*", "W+/BG"};
  return c;
}

Control radio(std::string id, int row, int col, std::string label, xbase::Value* var,
              xbase::Value value, StateBlock state, std::function<void()> changed) {
  Control c;
  c.kind = ControlKind::kRadio;
  c.variable = id;
  c.id = std::move(id);
  c.row = row;
  c.col = col;
  c.text = std::move(label);
  c.get = [var] { return *var; };
  c.set = [var](const xbase::Value& v) { *var = v; };
  c.onValue = std::move(value);
  c.changed = std::move(changed);
  c.active = [state = std::move(state)] { return stateIn(state, "am"); };
  c.colours = {"N/G", "G+/G", "W+/BG", "W+/G"};
  return c;
}

Control check(std::string id, int row, int col, std::string label, xbase::Value* var,
              xbase::Value on, xbase::Value off, StateBlock state) {
  // Built as a radio without a changed callback; a check box only runs changed if one is set on it
  // later.
  Control c =
      radio(std::move(id), row, col, std::move(label), var, std::move(on), std::move(state));
  c.kind = ControlKind::kCheck;
  c.offValue = std::move(off);
  // Only the last of the radio's four colours is replaced; the first three are shared with radio
  // buttons.
  c.colours.back() = "BG+/G";
  return c;
}

Control memo(std::string id, const std::string& alias, int top, int left, int bottom, int right,
             xbase::Value* var, std::string caption, std::string message, StateBlock state) {
  // An edit with an empty picture and no check block, so any text passes. With kind kMemo,
  // FormEdit::textWidth gives 0 and the whole text is stored.
  Control c =
      edit(std::move(id), alias, top, left, var, {}, std::move(message), nullptr, std::move(state));
  c.kind = ControlKind::kMemo;
  c.bottom = bottom;
  c.right = right;
  c.text = std::move(caption);
  return c;
}

}  // namespace kit::controls
