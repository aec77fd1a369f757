#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/kit/generated_screen.h"

namespace kit {

// The PRIVATE variables that a process declares for the forms it opens ("xTxDate", ...,
// "xRet"): visible by name to everything the process calls on this thread until the scope
// ends, the newest declaration of a name first.
class PrivateScope {
 public:
  PrivateScope(std::initializer_list<std::pair<std::string, xbase::Value*>> variables);
  ~PrivateScope();
  PrivateScope(const PrivateScope&) = delete;
  PrivateScope& operator=(const PrivateScope&) = delete;

  // The variable of that name (any case), or null when no running scope declares it.
  static xbase::Value* find(std::string_view name);

 private:
  std::vector<std::pair<std::string, xbase::Value*>> variables_;
  PrivateScope* outer_;
};

// A parameter form (STMnnnF): a form bound to no table that edits the parameters of one run of
// a process. Each parameter has the form's edit variable `s<Name>` and the caller's PRIVATE
// `x<Name>`; the caller also declares `xRet`, which the form sets true when the user confirms.
// A subclass gives its parameters, its window with the controls, and its field checks.
class ParamForm : public FormScreen {
 public:
  using FormScreen::FormScreen;

  // The edit of the form: start values, the caller's values taken over, the edit; on confirm
  // every parameter goes back to the caller and xRet is set. True when confirmed (or showing).
  bool GET(const std::string& state) override;

 protected:
  struct Param {
    std::string name;           // "TxDate": edit variable sTxDate, caller's xTxDate
    xbase::Value* s = nullptr;  // the edit variable
    xbase::Value start;         // empty or default value, before the caller's is taken over
    bool fromCaller = true;     // the caller's value is taken over at the start
  };
  virtual std::vector<Param> params() = 0;

  // Parts of the window: a form window with the hidden menu of a parameter form (Exit "esc",
  // Save "wri"); a text; an edit field over a parameter (id and variable "s<Name>"); the OK
  // button (available in "a" and "m", posts "wri") and the Cancel button (available in "i",
  // "a" and "m", posts "esc") with their captions.
  std::unique_ptr<Window> paramWindow(GridRect rect, std::string title);
  static Control text(std::string id, int row, int col, std::string words);
  Control edit(const std::string& name, xbase::Value* s, int row, int col, std::string picture,
               std::function<bool(int moment)> check = {}, std::string message = {});
  Control okButton(std::string caption, int top, int left, int bottom, int right,
                   std::string id = "but0001");
  Control cancelButton(std::string caption, int top, int left, int bottom, int right,
                       std::string id = "but0002");
};

}  // namespace kit
