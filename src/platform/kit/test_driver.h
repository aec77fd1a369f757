#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/browse.h"
#include "platform/kit/window_host.h"

namespace kit {

class FormEdit;
class Window;

// A script of what the user does, taken in order by whichever window waits: actions (a key,
// menu choice or button, by mnemonic) and typed values (enter a control, type, leave it).
// Window hosts read it before they wait for real input, so one script drives the test driver's
// stand-in windows and the Qt windows alike.
struct ScriptStep {
  enum class Kind { kAction, kType, kScreenshot, kPress, kList };
  Kind kind = Kind::kAction;
  std::string action;   // kAction
  std::string control;  // kType, kPress, kList: the control's id
  std::string text;     // kType: what is typed; kScreenshot: the picture's file
  int rows = 0;         // kList: rows the list's cursor moves (back when negative)
};

// What a list box of a form showed: its page of rows and the current row on it.
struct ListSnapshot {
  std::string id;
  std::vector<Browse::Row> rows;
  int currentRow = -1;
};

// What a window showed at one moment: its title, state letter, each shown control's text, and
// the browse page with the current row.
struct WindowSnapshot {
  std::string screen;
  std::string title;
  std::vector<std::pair<std::string, std::string>> controls;  // id, text shown
  std::vector<Browse::Row> rows;
  int currentRow = -1;
  int page = 1;                      // the form's page shown
  std::vector<ListSnapshot> lists;   // the list boxes of the page shown
  std::vector<std::string> footers;  // under each column, for the current row
  std::string control(const std::string& id) const;
  // The list box `id` as shown, or null when it is not on the page shown.
  const ListSnapshot* list(const std::string& id) const;
};

class Script {
 public:
  void act(std::string mnemonic) {
    steps_.push_back(ScriptStep{ScriptStep::Kind::kAction, std::move(mnemonic), {}, {}});
  }
  void type(std::string control, std::string text) {
    steps_.push_back(ScriptStep{ScriptStep::Kind::kType, {}, std::move(control), std::move(text)});
  }
  // Presses a push button of the window that waits next (nothing happens when the button is
  // not available); an action the button posts is taken as the next action.
  void press(std::string control) {
    steps_.push_back(ScriptStep{ScriptStep::Kind::kPress, {}, std::move(control), {}});
  }
  // Asks the window that waits next for a picture of itself (a Qt window saves a PNG; the test
  // driver's stand-in has no picture and goes on).
  void screenshot(std::string path) {
    steps_.push_back(ScriptStep{ScriptStep::Kind::kScreenshot, {}, {}, std::move(path)});
  }
  // Puts the cursor in the list box `control` of the window that waits next (its list actions
  // go to that list) and moves the list's cursor by `rows`.
  void inList(std::string control, int rows = 0) {
    steps_.push_back(ScriptStep{ScriptStep::Kind::kList, {}, std::move(control), {}, rows});
  }
  bool empty() const { return steps_.empty(); }
  const ScriptStep& front() const { return steps_.front(); }
  void pop() { steps_.pop_front(); }

  // Recordings.
  std::vector<WindowSnapshot> snapshots;  // at every show and refresh
  std::vector<std::string> refusals;      // "LangKey:1", "LangKey:2", "confirm"
  std::vector<std::string> shownScreens;  // titles of windows shown, in order
  const WindowSnapshot& last() const { return snapshots.back(); }

  // The running script (null when none).
  static Script* active();

 private:
  friend class ScriptScope;
  std::deque<ScriptStep> steps_;
};

// Makes a script the running one for the scope's lifetime.
class ScriptScope {
 public:
  explicit ScriptScope(Script& script);
  ~ScriptScope();
  ScriptScope(const ScriptScope&) = delete;
  ScriptScope& operator=(const ScriptScope&) = delete;

 private:
  Script* previous_;
};

// A press step on `window`: runs the push button's block when the button is there and
// available (else records "<id>:not available" among the refusals) and returns the action that
// the block posted, if any.
std::optional<std::string> runScriptedPress(Script& script, Window& window,
                                            const std::string& control);

// A list step on `window`: the list box becomes the one that takes the list actions and its
// cursor moves (a list box that is not on the page shown is recorded as "<id>:not shown").
void runScriptedListStep(Script& script, Window& window, const ScriptStep& step);

// Takes a snapshot of a window as it stands (`pageRows` rows of a browse).
WindowSnapshot snapshotOf(Window& window, int pageRows);

// The script's part of an edit, shared by every host: takes steps while they are typed values
// for this form or "Ada"; ends on "wri"/"new" (saved when confirmed) or "esc". Returns the
// outcome when the script decided it, nothing when the script ran out of steps for the edit.
// `focus` is the control that holds the focus (an index into W_CONTROL, -1: none).
// `onScreenshot` is told the file of each screenshot step.
std::optional<bool> runScriptedEdit(
    Script& script, FormEdit& edit, int& focus,
    const std::function<void(const std::string&)>& onScreenshot = {});

// The test driver: windows run without a display, answering from the script; everything they
// show is recorded in it. Installs itself as the window layer for its lifetime.
class TestDriver {
 public:
  explicit TestDriver(int pageRows = 10);
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  Script script;

 private:
  ScriptScope scope_;
  HostFactory previous_;
};

}  // namespace kit
