/*
 * Drives the kit's windows from a Script instead of a user. TestDriver makes its script active on
 * the current thread and installs a host factory, so each window built while it lives gets a
 * ScriptedHost. That host records shown titles and snapshots and takes its actions from the
 * script's steps. Form edits consume steps through runScriptedEdit until a save, an Esc, or the
 * end of the script. Steps that cannot be carried out are not fatal: each is logged in `refusals`
 * as "control:reason", and the script moves on to its next step.
 */
#include "platform/kit/test_driver.h"

#include <algorithm>

#include "platform/kit/context.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/window.h"

namespace kit {
namespace {

// Each thread has its own active script; ScriptScope saves the previous pointer and puts it back,
// so nested scopes unwind in order.
thread_local Script* tScript = nullptr;

// Gives the first control with a matching id, or -1 when there is none; callers work with indexes
// because runScriptedEdit tracks the focus as one.
int controlIndex(Window& w, const std::string& id) {
  for (size_t i = 0; i < w.W_CONTROL.size(); ++i) {
    if (w.W_CONTROL[i].id == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The stand-in window of the test driver.
class ScriptedHost : public WindowHost {
 public:
  ScriptedHost(Window& w, int pageRows) : window_(w), pageRows_(pageRows) {}

  // The title is recorded before refresh so that, in the script's lists, the screen's name comes
  // ahead of its first snapshot.
  void show() override {
    if (Script* s = Script::active()) {
      s->shownScreens.push_back(window_.W_TITLE);
    }
    refresh();
  }
  void refresh() override {
    if (Script* s = Script::active()) {
      s->snapshots.push_back(snapshotOf(window_, pageRows_));
    }
  }
  // An action already posted in the Context wins over the script. Otherwise steps are used up
  // until one yields an action: a press whose button posts nothing moves on, a list step scrolls
  // and adds a snapshot, and a typed value is refused outside an edit. Screenshot steps match none
  // of the branches and are dropped silently here.
  std::string waitAction() override {
    if (auto posted = Context::current().takeAction()) {
      return *posted;
    }
    Script* s = Script::active();
    while (s != nullptr && !s->empty()) {
      ScriptStep step = s->front();
      s->pop();
      if (step.kind == ScriptStep::Kind::kAction) {
        return step.action;
      }
      if (step.kind == ScriptStep::Kind::kPress) {
        if (auto posted = runScriptedPress(*s, window_, step.control)) {
          return *posted;
        }
        continue;
      }
      if (step.kind == ScriptStep::Kind::kList) {
        runScriptedListStep(*s, window_, step);
        refresh();
      }
      if (step.kind == ScriptStep::Kind::kType) {
        s->refusals.push_back(step.control + ":not in an edit");
      }
    }
    return "esc";  // the script is done: leave every window
  }
  // When the script runs out during the edit, or no script is active, the edit ends as if Esc had
  // been pressed.
  bool edit(FormEdit& edit) override {
    int focus = edit.first();
    Script* s = Script::active();
    if (s != nullptr) {
      if (auto outcome = runScriptedEdit(*s, edit, focus)) {
        return *outcome;
      }
    }
    Context::current().Act = "esc";
    return false;
  }
  void end() override {}

 private:
  Window& window_;
  int pageRows_;
};

}  // namespace

Script* Script::active() {
  return tScript;
}

ScriptScope::ScriptScope(Script& script) : previous_(tScript) {
  tScript = &script;
}
ScriptScope::~ScriptScope() {
  tScript = previous_;
}

// Gives "" both for a control that was hidden and for one that showed empty text.
std::string WindowSnapshot::control(const std::string& id) const {
  for (const auto& [cid, text] : controls) {
    if (cid == id) {
      return text;
    }
  }
  return {};
}

const ListSnapshot* WindowSnapshot::list(const std::string& id) const {
  for (const ListSnapshot& l : lists) {
    if (l.id == id) {
      return &l;
    }
  }
  return nullptr;
}

// The list becomes the window's active list before it scrolls by `rows`; a missing, off-page or
// hidden list is refused with ":not shown".
void runScriptedListStep(Script& script, Window& w, const ScriptStep& step) {
  Control* c = w.control(step.control);
  if (c == nullptr || c->kind != ControlKind::kList || c->list == nullptr || !w.onPage(*c) ||
      !c->isShown() || c->list->browse() == nullptr) {
    script.refusals.push_back(step.control + ":not shown");
    return;
  }
  w.W_ACTIVELIST = c->id;
  c->list->browse()->skip(step.rows);
}

// Only a shown, active button that has a run action can be pressed. The result is whatever action
// that action posted, or nullopt when the press was refused or nothing was posted.
std::optional<std::string> runScriptedPress(Script& script, Window& w, const std::string& control) {
  int index = controlIndex(w, control);
  Control* c = index < 0 ? nullptr : &w.W_CONTROL[static_cast<size_t>(index)];
  if (c == nullptr || c->kind != ControlKind::kButton || !c->isShown() || !c->isActive() ||
      !c->run) {
    script.refusals.push_back(control + ":not available");
    return std::nullopt;
  }
  c->run();
  return Context::current().takeAction();
}

// Only shown controls are captured; pageRows 0 is passed straight to the window's own browse page.
WindowSnapshot snapshotOf(Window& w, int pageRows) {
  WindowSnapshot snap;
  snap.title = w.W_TITLE;
  for (const Control& c : w.W_CONTROL) {
    if (c.isShown()) {
      snap.controls.emplace_back(c.id, FormEdit::displayText(c));
    }
  }
  if (w.browse() != nullptr) {
    snap.rows = w.browse()->page(pageRows, &snap.currentRow);
    snap.footers = columnFooters(w);
  }
  snap.page = w.W_PAGE;
  for (const Control& c : w.W_CONTROL) {
    if (c.kind == ControlKind::kList && c.list != nullptr && c.list->browse() != nullptr &&
        w.onPage(c) && c.isShown()) {
      ListSnapshot list;
      list.id = c.id;
      // The rows below the list's heading line.
      const int rows = std::max(1, c.list->rect.bottom - c.list->rect.top - 1);
      list.rows = c.list->browse()->page(rows, &list.currentRow);
      snap.lists.push_back(std::move(list));
    }
  }
  return snap;
}

// Gives true after a confirmed "wri" or "new", false on "esc", and nullopt when the script ends
// first, leaving the outcome to the caller. Refusal ":1" means the field could not be entered, and
// ":2" means its check refused to let it be left.
std::optional<bool> runScriptedEdit(Script& script, FormEdit& edit, int& focus,
                                    const std::function<void(const std::string&)>& onScreenshot) {
  Window& w = edit.window();
  while (!script.empty()) {
    ScriptStep step = script.front();
    script.pop();
    if (step.kind == ScriptStep::Kind::kScreenshot) {
      if (onScreenshot) {
        onScreenshot(step.text);
      }
      continue;
    }
    std::string act = step.action;
    if (step.kind == ScriptStep::Kind::kPress) {
      auto posted = runScriptedPress(script, w, step.control);
      if (!posted) {
        continue;
      }
      act = *posted;
    } else if (step.kind == ScriptStep::Kind::kType) {
      int index = controlIndex(w, step.control);
      if (index < 0) {
        script.refusals.push_back(step.control + ":no such control");
        continue;
      }
      Context::current().Act = "ret";  // a typed value leaves its field as with Enter
      // The old field must be left before a new one is entered; when leaving it is refused, the
      // step is dropped and the focus stays put.
      if (index != focus) {
        if (focus >= 0 && !edit.leave(focus)) {
          script.refusals.push_back(w.W_CONTROL[static_cast<size_t>(focus)].id + ":2");
          continue;
        }
        Control& c = w.W_CONTROL[static_cast<size_t>(index)];
        if (!c.isActive() || !edit.enter(index)) {
          script.refusals.push_back(step.control + ":1");
          // -1 marks that no field holds the focus, so the next typed value does not try to leave
          // one.
          focus = -1;
          continue;
        }
        focus = index;
        TBPGSHOW(w, index);
      }
      edit.take(index, step.text);
      if (!edit.leave(index)) {
        script.refusals.push_back(step.control + ":2");  // the focus stays in the field
      } else {
        // On to the next field; after the last one the focus stays where it is, as on screen.
        int following = edit.next(index);
        focus = following >= 0 ? following : index;
      }
      // A snapshot follows every typed value, whether or not its check passed.
      script.snapshots.push_back(snapshotOf(w, 0));
      continue;
    }
    if (act == "esc") {
      Context::current().Act = "esc";
      return false;
    }
    if (act == "wri" || act == "new") {
      Context::current().Act = act;  // the checks see the save as the pending action
      // A field left with its check passed is not checked again before the confirm checks.
      if (focus >= 0 && !edit.passed(focus) && !edit.leave(focus)) {
        script.refusals.push_back(w.W_CONTROL[static_cast<size_t>(focus)].id + ":2");
        continue;
      }
      if (!edit.confirm()) {
        script.refusals.push_back("confirm");
        continue;
      }
      // Set again because the leave and confirm checks run in between and may have overwritten
      // Act.
      Context::current().Act = act;
      return true;
    }
    // Any other action (such as "Ada") is the pending action while the focused field's check
    // runs again.
    focus = edit.fieldAction(focus, act);
    script.snapshots.push_back(snapshotOf(w, 0));
  }
  return std::nullopt;
}

// The scope activates this driver's script before the factory is swapped in; the previous factory
// is kept for the destructor to restore. Every window built in between gets a ScriptedHost with
// `pageRows`.
TestDriver::TestDriver(int pageRows) : scope_(script) {
  previous_ = setHostFactory([pageRows](Window& w) -> std::unique_ptr<WindowHost> {
    return std::make_unique<ScriptedHost>(w, pageRows);
  });
}

TestDriver::~TestDriver() {
  setHostFactory(std::move(previous_));
}

}  // namespace kit
