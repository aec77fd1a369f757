#pragma once

#include <functional>
#include <string>

#include "platform/kit/window.h"
#include "platform/xbase/value.h"

// Builders of the controls of the generated forms, in the colours every generated form gives
// them. A control's availability follows the form's state letter, read through a state block.
namespace kit::controls {

using StateBlock = std::function<std::string()>;

// A text ("say") in the forms' text colour.
Control text(std::string id, int row, int col, std::string words);

// A display expression: the value of `get` shown through `picture`, in the forms' text colour.
Control expression(std::string id, int row, int col, std::string picture,
                   std::function<xbase::Value()> get);

// A push button over rows `top`..`bottom`, columns `left`..`right`, available while the state
// is one of `states`, posting `action` when pressed.
Control button(std::string id, int top, int left, int bottom, int right, std::string caption,
               StateBlock state, std::string states, std::string action);

// An edit field on the edit variable `var`, bound to the field `id` of table `alias`, that can
// be changed while the state is "a" or "m".
Control edit(std::string id, const std::string& alias, int row, int col, xbase::Value* var,
             std::string picture, std::string message, std::function<bool(int)> check,
             StateBlock state);

// A radio button of a group over the edit variable `var`, labelled `label`: choosing it stores
// `value` in the variable, and the button whose value the variable holds shows as chosen. It can
// be chosen while the state is "a" or "m"; `changed`, when given, runs after each choice.
Control radio(std::string id, int row, int col, std::string label, xbase::Value* var,
              xbase::Value value, StateBlock state, std::function<void()> changed = {});

// A check box over the edit variable `var`, labelled `label`: ticked it stores `on`, cleared
// `off`. It can be changed while the state is "a" or "m".
Control check(std::string id, int row, int col, std::string label, xbase::Value* var,
              xbase::Value on, xbase::Value off, StateBlock state);
// A memo box over rows `top`..`bottom`, columns `left`..`right`, on the text variable `var`,
// bound to the memo field `id` of table `alias`, with its caption; it can be changed while the
// state is "a" or "m" and accepts any text.
Control memo(std::string id, const std::string& alias, int top, int left, int bottom, int right,
             xbase::Value* var, std::string caption, std::string message, StateBlock state);

// True when the state letter is one of `states` ("am", "iam").
bool stateIn(const StateBlock& state, const std::string& states);

}  // namespace kit::controls
