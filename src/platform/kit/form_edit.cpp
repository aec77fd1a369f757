/*
 * Drives the editing of a form window's controls. FormEdit collects the shown, editable controls
 * in window order and moves the focus among them. It runs each control's check block with 1 on
 * entry, 2 on leaving and 3 on confirmation. putText() stores typed text by converting it to the
 * variable's current type under the control's picture. A refused date is remembered, so that the
 * next leave of that field fails. TBGET builds a FormEdit and hands it to the window's host, and
 * fails when the window has none. The functions after it refresh lists, copy inherited values and
 * join primary-key parts.
 */
#include "platform/kit/form_edit.h"

#include <cmath>

#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/input_picture.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/window.h"
#include "platform/kit/window_host.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/picture.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"

namespace kit {

FormEdit::FormEdit(Window& window, std::function<bool()> confirmBlock, std::string state)
    : window_(window), confirm_(std::move(confirmBlock)), state_(std::move(state)) {
  // fields_ holds indices into W_CONTROL, so the window's control vector must not be reordered or
  // shrunk while this FormEdit lives.
  for (size_t i = 0; i < window_.W_CONTROL.size(); ++i) {
    Control& c = window_.W_CONTROL[i];
    if (c.editable() && c.isShown()) {
      fields_.push_back(static_cast<int>(i));
    }
    // A width is derived only for edit controls that have no width yet, have a getter, and have a
    // picture without a mask.
    if (c.kind == ControlKind::kEdit && c.width == 0 && c.get &&
        parseInputPicture(c.picture).mask.empty()) {
      // The declared width of the variable: its table field's, else the value's as the first
      // edit finds it (a check that later stores a trimmed value does not narrow the field).
      xbase::Value value = c.get();
      xbase::WorkArea* a = c.alias.empty() ? nullptr : xbase::Workspace::active().find(c.alias);
      int field = a != nullptr ? a->fieldIndex(c.variable) : -1;
      // A character table field wins; example: a field 10 wide gives width 10 even while the
      // variable holds "ab".
      if (field >= 0 && a->schema().field(field).type == xbase::FieldType::kCharacter) {
        c.width = a->schema().field(field).width;
      } else if (value.isText()) {
        c.width = static_cast<int>(value.text().size());
      }
    }
  }
}

bool FormEdit::enterable(int index) {
  Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
  // An inactive control is skipped without running its check; an active one is entered only when
  // check(1) passes.
  return c.isActive() && enter(index);
}

bool FormEdit::enter(int index) {
  Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
  bool ok = !c.check || c.check(1);
  if (ok) {
    left_ = -1;  // the focus moves into this field
  }
  return ok;
}

bool FormEdit::leave(int index) {
  Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
  // left_ is cleared before the checks run, so a failing leave leaves no field marked as passed.
  left_ = -1;
  // A field whose last typed text putText() rejected fails here without running its check block.
  if (index == refused_) {
    DBMSGERR(kitWord(KitWord::kInvalidDate));
    return false;  // the typed text stays in the field
  }
  bool ok = !c.check || c.check(2);
  if (ok) {
    // Records the field that passed its leave check; take() clears the mark again when the text
    // has changed.
    left_ = index;
  }
  return ok;
}

void FormEdit::take(int index, const std::string& typed) {
  Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
  // The typed text is compared with what the field currently shows under its picture.
  if (typed != displayText(c)) {
    left_ = -1;  // typed into since it was left: the next leave checks it again
  }
  bool taken = putText(c, typed);
  // refused_ names the one field whose text was rejected. A later accepted text in that field
  // clears it, and a rejection in another field replaces it.
  if (taken && refused_ == index) {
    refused_ = -1;
  } else if (!taken) {
    refused_ = index;
  }
}

int FormEdit::first() {
  return next(-1, true);
}

int FormEdit::next(int from, bool forward) {
  // Positions in fields_ of `from`, then walk on.
  int pos = -1;
  // An index not in fields_, such as -1, leaves pos at -1, so the walk starts at the first field
  // going forward or at the last going back.
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i] == from) {
      pos = static_cast<int>(i);
    }
  }
  int n = static_cast<int>(fields_.size());
  for (int step = 1; step <= n; ++step) {
    // Example with n = 4: forward from pos 1 tries 2 and 3 and then stops at 4; backward from pos
    // -1 tries 3, 2, 1 and 0. The walk never wraps around.
    int p = forward ? (pos < 0 ? step - 1 : pos + step) : (pos < 0 ? n - step : pos - step);
    if (p < 0 || p >= n) {
      return -1;
    }
    if (enterable(fields_[static_cast<size_t>(p)])) {
      return fields_[static_cast<size_t>(p)];
    }
  }
  return -1;
}

bool FormEdit::confirm() {
  for (int index : fields_) {
    Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
    // Every collected field's check(3) runs in order, inactive ones included. The walk stops at
    // the first failure, before the form-wide confirm block.
    if (c.check && !c.check(3)) {
      return false;
    }
  }
  return !confirm_ || confirm_();
}

std::string FormEdit::displayText(const Control& c) {
  if (!c.get) {
    return c.text;
  }
  return xbase::transform(c.get(), c.picture);
}

namespace {

// A text typed under a picture: "!" (or the "@!" function) puts ASCII letters in capitals.
std::string applyPicture(std::string text, const std::string& picture) {
  // The function "@!" upper-cases every letter; otherwise only positions whose template character
  // is '!' are upper-cased.
  bool allUpper = picture.rfind("@!", 0) == 0;
  std::string templ = picture;
  if (!picture.empty() && picture[0] == '@') {
    size_t blank = picture.find(' ');
    // A function with no blank has no template, so "@!" alone gives an empty template.
    templ = blank == std::string::npos ? std::string() : picture.substr(blank + 1);
  }
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x81 && c <= 0xFE) {
      ++i;  // a Big5 character: both bytes stay
      continue;
    }
    // Template positions count bytes, so after a two-byte character the template index has also
    // moved on by two.
    bool upper = allUpper || (i < templ.size() && templ[i] == '!');
    if (upper && c >= 'a' && c <= 'z') {
      text[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

// True when the picture has a template (positions after any function part).
bool pictureHasTemplate(const std::string& picture) {
  if (picture.empty() || picture[0] != '@') {
    return !picture.empty();
  }
  size_t blank = picture.find(' ');
  // "@!" has no template; "@! XXX" and "999" do, and an empty picture has none.
  return blank != std::string::npos && blank + 1 < picture.size();
}

// The number rounded (half away from zero) to the decimal places of the picture's template.
double roundedToPicture(double n, const std::string& picture) {
  std::string templ = picture;
  if (!picture.empty() && picture[0] == '@') {
    size_t blank = picture.find(' ');
    templ = blank == std::string::npos ? std::string() : picture.substr(blank + 1);
  }
  size_t point = templ.find('.');
  int decimals = 0;
  // Counts only '9' and '#' after the first '.'. Example: "999.99" gives 2 decimals, so 3.14159
  // becomes 3.14; a template without '.' gives 0 decimals.
  for (size_t i = point == std::string::npos ? templ.size() : point + 1; i < templ.size(); ++i) {
    decimals += (templ[i] == '9' || templ[i] == '#') ? 1 : 0;
  }
  double scale = std::pow(10.0, decimals);
  return std::round(n * scale) / scale;
}

}  // namespace

bool FormEdit::typedFits(const Control& c, const std::string& typed) {
  if (!c.get) {
    return true;
  }
  xbase::Value value = c.get();
  // Numbers are judged by numberFitsPicture; a value that is neither number nor text always fits.
  if (value.isNumber()) {
    return numberFitsPicture(c.picture, typed);
  }
  if (!value.isText()) {
    return true;
  }
  InputPicture picture = parseInputPicture(c.picture);
  if (picture.mask.empty()) {
    // Without a mask, the field gets a mask of 'X' as wide as textWidth(). A memo's width is 0, so
    // the mask stays empty and any text fits.
    picture.mask.assign(textWidth(c), 'X');
  }
  if (picture.mask.empty()) {
    return true;
  }
  std::string_view text = typed;
  // Trailing blanks beyond the mask are dropped first. Example: with a mask of 5, "abc   " (6
  // bytes) becomes "abc  ".
  while (text.size() > picture.mask.size() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  // The text fits only when applyInputPicture returns a text of the same length as the one given.
  return applyInputPicture(picture, text).size() == text.size();
}

void FormEdit::putChoice(Control& c, bool checked) {
  if (!c.set) {
    return;
  }
  if (c.kind == ControlKind::kRadio) {
    // A radio acts only when it is chosen, because clearing a button stores nothing. changed runs
    // on every choice, even when the variable already held this value.
    if (checked) {
      c.set(c.onValue);
      if (c.changed) {
        c.changed();
      }
    }
    return;
  }
  xbase::Value wanted = checked ? c.onValue : c.offValue;
  // A check box stores its value and runs changed only when the value actually changes.
  if (c.get && c.get() == wanted) {
    return;
  }
  c.set(wanted);
  if (c.changed) {
    c.changed();
  }
}

size_t FormEdit::textWidth(const Control& c) {
  if (c.kind == ControlKind::kMemo) {
    return 0;
  }
  // The width is the mask's length, then the declared width, then the current text's length; it is
  // 0 for memos and for non-text values.
  if (std::string mask = parseInputPicture(c.picture).mask; !mask.empty()) {
    return mask.size();
  }
  if (c.width > 0) {
    return static_cast<size_t>(c.width);
  }
  xbase::Value value = c.get ? c.get() : xbase::Value();
  return value.isText() ? value.text().size() : 0;
}

bool FormEdit::putText(Control& c, const std::string& typed) {
  if (!c.set) {
    return true;
  }
  if (c.kind == ControlKind::kCheck || c.kind == ControlKind::kRadio) {
    // Blank text, or text equal to a text off-value, clears the control; any other text sets it.
    bool off = typed.find_first_not_of(' ') == std::string::npos ||
               (c.offValue.isText() && typed == c.offValue.text());
    putChoice(c, !off);
    return true;
  }
  // The variable's current type, not the typed text, chooses the conversion.
  xbase::Value old = c.get ? c.get() : xbase::Value();
  switch (old.type()) {
    case xbase::Value::Type::kText: {
      std::string text = applyPicture(typed, c.picture);
      // A memo takes the whole text; a field takes the width of its picture or variable.
      size_t width = textWidth(c);
      // The text is cut to the width by cutBig5 and then padded with blanks. Example: width 5
      // turns "abcdefg" into "abcde" and "ab" into "ab   ".
      if (width > 0) {
        text = std::string(xbase::cutBig5(text, width));
        text.resize(width, ' ');
      }
      c.set(text);
      break;
    }
    case xbase::Value::Type::kNumber: {
      // A number takes only what its picture's positions can hold: rounded to the picture's
      // decimals, and not taken at all when its integer part is wider than the picture allows.
      double n = xbase::val(typed);
      if (pictureHasTemplate(c.picture)) {
        std::string shown = xbase::transform(n, c.picture);
        // '*' in the formatted number marks an integer part too wide for the template. The
        // variable then keeps its old value, and true is still returned, so refused_ is not set.
        if (shown.find('*') != std::string::npos) {
          break;
        }
        n = roundedToPicture(n, c.picture);
      }
      c.set(n);
      break;
    }
    case xbase::Value::Type::kDate: {
      std::optional<xbase::Date> date = typedDate(c.picture, typed);
      // An unreadable date returns false, which take() records in refused_, so the next leave of
      // the field fails.
      if (!date) {
        return false;
      }
      c.set(*date);
      break;
    }
    case xbase::Value::Type::kLogical:
      // The value is true when the first typed character is T, t, Y or y; empty text gives false.
      c.set(!typed.empty() && std::string_view("TtYy").find(typed[0]) != std::string_view::npos);
      break;
  }
  return true;
}

bool TBGET(Window& w, std::function<bool()> confirmBlock, const std::string& state) {
  // The FormEdit is built, and the edit widths are derived, even when the window has no host.
  FormEdit edit(w, std::move(confirmBlock), state);
  if (w.host() == nullptr) {
    return false;
  }
  return w.host()->edit(edit);
}

int FormEdit::turnPage(int focus, int pages) {
  // The focused field is left first, and a refusal keeps both the field and the page. With no
  // focus (-1), the page turns at once.
  if (focus >= 0 && !leave(focus)) {
    return focus;  // refused: the field keeps the focus and the page stays
  }
  TBPGSKIP(window_, pages);
  // Looks first for an enterable field on the new page, then for one on page 0; with neither, the
  // old focus is returned. enterable() runs check(1) of each active candidate until one passes.
  for (bool ownPage : {true, false}) {
    for (int index : fields_) {
      const int page = window_.W_CONTROL[static_cast<size_t>(index)].page;
      if ((ownPage ? page == window_.W_PAGE : page == 0) && enterable(index)) {
        return index;
      }
    }
  }
  return focus;
}

int FormEdit::fieldAction(int focus, const std::string& act) {
  // Act is set first so that checks run by leave(), such as DBLOOK, see the action that left the
  // field.
  Context::current().Act = act;
  if (act == "Cpu" || act == "Cpd") {
    return turnPage(focus, act == "Cpd" ? 1 : -1);
  }
  if (runStandardAction(window_, act)) {
    return focus;  // help: the field keeps the focus and its check does not run
  }
  if (focus < 0) {
    return focus;
  }
  bool passed = leave(focus);
  // takeActionIf runs before the test of passed, so a posted "ret" is used up even when the check
  // failed. The focus moves on only when both hold; at the last field, next() gives -1 and the
  // focus stays.
  if (Context::current().takeActionIf("ret") && passed) {
    int following = next(focus);
    return following >= 0 ? following : focus;
  }
  return focus;
}

void TBDISITM(Window& w, const std::string&) {
  for (Control& c : w.W_CONTROL) {
    // Each list control with a browse has follow() called on it before the host redraws the
    // window.
    if (c.kind == ControlKind::kList && c.list != nullptr && c.list->browse() != nullptr) {
      c.list->browse()->follow();
    }
  }
  if (w.host() != nullptr) {
    w.host()->refresh();
  }
}

void TBINH(Window& w, const InheritedValues& values, int pass) {
  for (const auto& [name, value] : values) {
    // Pass 1 writes each inherited value into every control bound to a variable of that name,
    // compared without letter case. Any other pass writes the value to the field of that name in
    // the window's table and reports a failed replace with DBMSGERR. The value block runs once per
    // matching control or replace.
    if (pass == 1) {
      for (Control& c : w.W_CONTROL) {
        if (c.set && !c.variable.empty() && xbase::equalsIgnoreCase(c.variable, name)) {
          c.set(value());
        }
      }
    } else if (xbase::WorkArea* a = xbase::Workspace::active().find(w.alias)) {
      if (xbase::Status s = a->replace(name, value()); !s.ok()) {
        DBMSGERR(s.message());
      }
    }
  }
}

std::string TBPKEXP(const Window& w) {
  std::string key;
  for (const KeyPart& part : w.W_PRIMARYKEY) {
    // A part without a key-text block adds nothing; the other parts are joined in order with no
    // separator.
    if (part.keyText) {
      key += part.keyText();
    }
  }
  return key;
}

}  // namespace kit
