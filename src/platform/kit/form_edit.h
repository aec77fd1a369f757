#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/xbase/value.h"

namespace kit {

class Window;
struct Control;

// The edit of a form (TBGET) as the kit runs it, independent of how the user types: the host
// (Qt, or the test driver) moves the focus and hands in typed texts; this object calls the field
// checks at their moments and says whether a move or the confirmation is allowed.
//   enter(i): moment 1 before control i is entered; false means the field is skipped.
//   leave(i): moment 2 after it is left; false means the focus stays in it.
//   confirm(): moment 3 for every field in order, then the confirm block; false refuses.
class FormEdit {
 public:
  FormEdit(Window& window, std::function<bool()> confirmBlock, std::string state);

  Window& window() { return window_; }
  const std::string& state() const { return state_; }

  // Indexes (into W_CONTROL) of the controls that take part in the edit, in form order.
  const std::vector<int>& fields() const { return fields_; }
  // The first field that may be entered (TBGETTOP), or -1.
  int first();
  // The next enterable field after (or before) `from`, or -1.
  int next(int from, bool forward = true);

  bool enter(int index);
  // A field left is refused without its check when its typed text was not taken (a date field
  // holding no real date: the kit's error box tells it).
  bool leave(int index);
  // True when field `index` was left with its check passed, nothing was typed into it since and
  // it holds the focus still (the last field after Enter): a save runs no second leave check.
  bool passed(int index) const { return index >= 0 && index == left_; }
  bool confirm();
  // The host hands in the text typed into field `index` (putText). A date field that holds no
  // real date keeps its variable, and the field's next leave is refused.
  void take(int index, const std::string& typed);
  // A field action (such as "Ada", the look-up key) while `focus` holds the focus: the field's
  // check runs again with the action pending. A check that finished the field (a look-up that
  // was accepted) posts "ret", and the edit then moves on to the next field. The kit's own
  // actions (help) run their hooks instead. Returns the control that holds the focus afterwards.
  // The page actions "Cpu" and "Cpd" turn the form's page instead: the focused field must pass
  // its check, then the first field of the new page that can be entered (else the first on every
  // page) takes the focus.
  int fieldAction(int focus, const std::string& act);

  // The text a control shows for its value, through its picture.
  static std::string displayText(const Control& control);
  // Puts a typed text into the control's variable: converted to the variable's type, with the
  // picture's rules (a "!" forces capitals), cut to the field's width. A check box takes its
  // off value for a blank text or the off value's text and its on value for any other text; a
  // radio button takes its value for any text.
  // A date field takes a text held to its template (typedDate); any other text is not taken and
  // false is returned, the variable unchanged.
  static bool putText(Control& control, const std::string& typed);
  // The width a text field takes: its picture's template, else its variable's declared width
  // (the table field's, else the value's when the first edit began); 0 for a memo (any length).
  static size_t textWidth(const Control& control);
  // True when a text typed into the control fits what its picture and variable hold: a number
  // no wider and with no more decimals than the picture's template shows, a text no wider than
  // the template (or the variable when the picture has none); blanks at the end beyond that
  // width do not count. Other values always fit.
  static bool typedFits(const Control& control, const std::string& typed);
  // A check box or radio button chosen (checked true) or cleared: the variable takes the on or
  // off value; when that changed it, the check box's change routine runs.
  static void putChoice(Control& control, bool checked);

 private:
  bool enterable(int index);
  int turnPage(int focus, int pages);

  Window& window_;
  std::function<bool()> confirm_;
  std::string state_;
  std::vector<int> fields_;
  int left_ = -1;     // the field whose leave check passed last, with nothing typed since
  int refused_ = -1;  // the field whose typed text was not taken
};

// TBGET: runs the edit of the form through its host; true when saved.
bool TBGET(Window& w, std::function<bool()> confirmBlock, const std::string& state);
// TBDISITM: the controls show their values again ("#": all of them).
void TBDISITM(Window& w, const std::string& group = "#");
// TBINH: inherited values {field name, value block}: pass 1 into the controls whose variable
// matches, pass 2 into the fields of the new record of the window's table.
using InheritedValues = std::vector<std::pair<std::string, std::function<xbase::Value()>>>;
void TBINH(Window& w, const InheritedValues& values, int pass);
// TBPKEXP: the key of the edited record from the window's key parts.
std::string TBPKEXP(const Window& w);

}  // namespace kit
