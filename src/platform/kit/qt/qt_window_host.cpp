#include "platform/kit/qt/qt_window_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/qt/host_widget.h"
#include "platform/kit/qt/key_router.h"
#include "platform/kit/qt/qt_language.h"
#include "platform/kit/qt/screen_fit.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/qt/window_widgets.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/window.h"
#include "platform/text/big5.h"

namespace kit {
namespace {

class QtWindowHost;
std::map<Window*, QtWindowHost*>& shown() {
  static auto* m = new std::map<Window*, QtWindowHost*>;
  return *m;
}
// Every host alive, shown or not.
// Never destroyed: windows of screens that live for the whole run unregister their hosts at exit.
std::set<QtWindowHost*>& live() {
  static auto* s = new std::set<QtWindowHost*>;
  return *s;
}

// Shows one kit window in Qt and runs its waits and edits as nested event loops, one wait level
// each. Actions (keys, menu choices, buttons, the title-bar close) end the innermost wait on the
// window; one that comes while nothing waits on the shown window is kept for its next wait.
class QtWindowHost : public WindowHost {
 public:
  explicit QtWindowHost(Window& w) : m_window(w) {
    live().insert(this);
    WidgetEvents events;
    events.chosen = [this](const std::string& act) { finish(act); };
    events.pressed = [this](int index) { pressed(index); };
    events.toggled = [this](int index, bool on) { toggled(index, on); };
    events.fieldClicked = [this](int index) { fieldClicked(index); };
    events.rowClicked = [this](int row) { rowClicked(row); };
    events.listRowClicked = [this](int index, int row) { listRowClicked(index, row); };
    events.pageChosen = [this](int page) { pageChosen(page); };
    m_widgets = std::make_unique<WindowWidgets>(w, std::move(events));
    HostWidget* top = m_widgets->top();
    top->onKey = [this](QKeyEvent* e) { return key(e); };
    top->onClose = [this] { return closedByUser(); };
    top->onFocusStep = [this](bool next) {
      if (m_edit == nullptr) {
        return nextList(next);
      }
      step(next, next ? "tab" : "Stb");
      return true;
    };
  }
  ~QtWindowHost() override {
    shown().erase(&m_window);
    live().erase(this);
  }

  // Destroys the widgets; the host shows nothing from now on.
  void release() {
    shown().erase(&m_window);
    m_widgets.reset();
  }

  QWidget* widget() { return m_widgets ? m_widgets->top() : nullptr; }

  void show() override {
    if (!m_widgets) {
      return;
    }
    shown()[&m_window] = this;
    m_early.reset();
    followLanguage();
    QWidget* top = m_widgets->top();
    // The window lies wholly on the desktop: a list shows the rows that fit, a form larger than
    // the desktop draws its grid closer together.
    m_widgets->fitInto(clientRoom(top));
    if (m_window.lFullScreen) {
      // The whole desktop but the parts the system keeps (task bars).
      top->setGeometry(desktopOf(top));
      top->showMaximized();
    } else {
      top->adjustSize();
      top->show();
    }
    if (!desktopOf(top).contains(top->frameGeometry())) {
      m_widgets->fitInto(clientRoom(top));  // its own frame is known now
      if (m_window.lFullScreen) {
        top->setGeometry(desktopOf(top).marginsRemoved(frameMargins(top)));
      } else {
        top->adjustSize();
      }
    }
    keepOnDesktop(top);
    top->raise();
    refresh();
    if (Script* s = Script::active()) {
      s->shownScreens.push_back(m_window.W_TITLE);
    }
  }

  void refresh() override {
    if (!m_widgets) {
      return;
    }
    m_widgets->showValues(m_edit != nullptr, m_focus);
    if (Script* s = Script::active()) {
      s->snapshots.push_back(snapshotOf(m_window, m_widgets->visibleRows()));
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  std::string waitAction() override {
    if (auto posted = Context::current().takeAction()) {
      return *posted;
    }
    if (Script* s = Script::active()) {
      return scriptedWait(*s);
    }
    return waitForUser();
  }

  bool edit(FormEdit& edit) override {
    if (Script* s = Script::active()) {
      int focus = edit.first();
      auto outcome = runScriptedEdit(*s, edit, focus, [this](const std::string& path) {
        refresh();
        grab(path);
      });
      refresh();
      if (outcome) {
        return *outcome;
      }
      Context::current().Act = "esc";
      return false;
    }
    FormEdit* outerEdit = m_edit;
    int outerFocus = m_focus;
    m_edit = &edit;
    m_focus = -1;
    moveFocus(edit.first());
    std::string outcome;
    for (;;) {
      outcome = waitForUser();
      if (outcome == "esc") {
        break;
      }
      if (outcome == "wri" || outcome == "new") {
        Context::current().Act = outcome;  // the checks see the save as the pending action
        takeTypedText();
        // A field left with its check passed is not checked again before the confirm checks.
        if ((m_focus < 0 || edit.passed(m_focus) || edit.leave(m_focus)) && edit.confirm()) {
          break;
        }
        continue;
      }
      if (!outcome.empty()) {
        takeTypedText();
        int focus = edit.fieldAction(m_focus, outcome);  // such as "Ada": the field's check sees it
        moveFocus(focus);
      }
    }
    m_edit = outerEdit;
    m_focus = outerFocus;
    Context::current().Act = outcome;
    refresh();
    return outcome == "wri" || outcome == "new";
  }

  void end() override {
    if (!m_widgets) {
      return;
    }
    m_widgets->top()->hide();
    shown().erase(&m_window);
    m_early.reset();
  }

 private:
  std::string scriptedWait(Script& s) {
    while (!s.empty()) {
      ScriptStep step = s.front();
      s.pop();
      if (step.kind == ScriptStep::Kind::kAction) {
        return step.action;
      }
      if (step.kind == ScriptStep::Kind::kPress) {
        if (auto posted = runScriptedPress(s, m_window, step.control)) {
          return *posted;
        }
        refresh();
      }
      if (step.kind == ScriptStep::Kind::kScreenshot) {
        grab(step.text);
      }
      if (step.kind == ScriptStep::Kind::kList) {
        runScriptedListStep(s, m_window, step);
        refresh();
      }
    }
    return "esc";
  }

  // One level of waiting for the user: the action kept from before, else the action that ends
  // a nested event loop.
  std::string waitForUser() {
    if (std::optional<std::string> early = std::exchange(m_early, std::nullopt)) {
      return *early;
    }
    WaitLevel level(m_window);
    return level.run();
  }

  // An action ends the innermost wait on this window; one that comes while the shown window is
  // not waiting (it is being redrawn, the program works between two waits, or the innermost
  // wait has ended and not yet returned) is kept for its next wait, so actions keep their order.
  void finish(const std::string& act) {
    WaitLevel* level = WaitLevel::innermost(m_window);
    if (level != nullptr && !level->finished()) {
      level->finish(act);
    } else if (shown().count(&m_window) != 0) {
      m_early = act;
    }
  }

  // The title-bar close is the window's Esc for every wait on it: an edit is cancelled and the
  // screen's loop takes "esc" to end the screen, which then ends the window. A window closed
  // while nothing waits gets "esc" at its next wait.
  bool closedByUser() {
    if (shown().count(&m_window) == 0) {
      return false;
    }
    // An edit of a form that its own view loop started is cancelled, and that loop's next wait
    // takes "esc" too.
    if (!WaitLevel::finishAll(m_window, "esc") || m_edit != nullptr) {
      m_early = "esc";
    }
    return true;
  }

  void grab(const std::string& path) {
    if (QWidget* top = widget()) {
      QApplication::processEvents();
      top->grab().save(QString::fromStdString(path));
    }
  }

  bool key(QKeyEvent* e) {
    if (m_edit != nullptr && m_focus >= 0) {
      const ControlKind kind = m_window.W_CONTROL[static_cast<size_t>(m_focus)].kind;
      const int k = e->key();
      const bool sideways = k == Qt::Key_Left || k == Qt::Key_Right;
      if (kind == ControlKind::kRadio && (sideways || k == Qt::Key_Up || k == Qt::Key_Down)) {
        moveChoice(k == Qt::Key_Down || k == Qt::Key_Right ? 1 : -1);
        return true;
      }
      if (kind == ControlKind::kCheck && sideways) {
        return true;  // a check box has no sideways move
      }
    }
    WindowKeys keys;
    keys.form = m_window.type == WindowType::kForm;
    keys.list = m_window.type == WindowType::kList;
    keys.editing = m_edit != nullptr;
    keys.acceptsRow = carries("ret");
    keys.pageRows = m_widgets->visibleRows();
    // A form's keys of a list window go to its active list box.
    Browse* browse = m_window.browse();
    if (browse == nullptr && keys.form && !keys.editing) {
      if (Control* list = m_window.activeList()) {
        browse = list->list->browse();
        keys.pageRows = std::max(1, m_widgets->listRows(controlIndex(*list)));
      }
    }
    KeyRoute route = KeyRouter::route(*e, keys, browse);
    switch (route.kind) {
      case KeyRoute::Kind::kAction:
        finish(route.action);
        return true;
      case KeyRoute::Kind::kFieldStep:
        step(route.forward, route.action);
        return true;
      case KeyRoute::Kind::kBrowseMoved:
        refresh();
        return true;
      case KeyRoute::Kind::kNone:
        break;
    }
    return false;
  }

  // True when an available item of the window's menu is chosen by `action`.
  bool carries(const std::string& action) const {
    return std::any_of(
        m_window.W_MENUARRAY.begin(), m_window.W_MENUARRAY.end(),
        [&action](const MenuItem& item) { return item.action == action && item.available(); });
  }

  // A push button: its block runs when the button is available. The action it posts ends the
  // innermost wait; a block that posts none (it may have run a whole edit of this form) ends it
  // with no action, so that the screen's loop shows the form as the block left it.
  void pressed(int index) {
    const Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
    if (!c.isActive() || !c.run) {
      return;
    }
    c.run();
    if (auto posted = Context::current().takeAction()) {
      finish(*posted);
    } else if (WaitLevel* level = WaitLevel::innermost(m_window); level && !level->finished()) {
      level->finish("");
    }
  }

  // A check box the user ticked or cleared: its variable takes the value for on or off while
  // the form is edited and the box may be changed; otherwise it shows the variable again. What
  // is being typed in the focused field stays there.
  void toggled(int index, bool on) {
    Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
    if (m_edit != nullptr && c.isActive() && c.set) {
      FormEdit::putChoice(c, on);  // a radio button takes its value; a check box's routine runs
      if (c.check) {
        (void)c.check(2);
      }
    }
    refresh();
  }

  // An arrow key on a radio button of the edit: the next (or previous) button of its group (the
  // radio buttons that follow each other in the edit) that is active is chosen and takes the
  // focus; past either end the choice goes round.
  void moveChoice(int delta) {
    const std::vector<int>& fields = m_edit->fields();
    auto at = std::find(fields.begin(), fields.end(), m_focus);
    if (at == fields.end()) {
      return;
    }
    auto isRadio = [this](int index) {
      return m_window.W_CONTROL[static_cast<size_t>(index)].kind == ControlKind::kRadio;
    };
    auto first = at;
    while (first != fields.begin() && isRadio(*(first - 1))) {
      --first;
    }
    auto last = at;
    while (last + 1 != fields.end() && isRadio(*(last + 1))) {
      ++last;
    }
    std::vector<int> group;
    for (auto it = first; it <= last; ++it) {
      if (*it == m_focus || m_window.W_CONTROL[static_cast<size_t>(*it)].isActive()) {
        group.push_back(*it);
      }
    }
    const auto size = static_cast<int>(group.size());
    const int pos =
        static_cast<int>(std::find(group.begin(), group.end(), m_focus) - group.begin());
    const int next = group[static_cast<size_t>(((pos + delta) % size + size) % size)];
    Control& chosen = m_window.W_CONTROL[static_cast<size_t>(next)];
    FormEdit::putChoice(chosen, true);
    if (chosen.check) {
      (void)chosen.check(2);
    }
    m_focus = next;
    refresh();
    m_widgets->focusField(next);
  }

  void rowClicked(int row) {
    Browse* b = m_window.browse();
    if (b == nullptr || row < 0 || row >= m_widgets->shownRows()) {
      return;
    }
    int current = -1;
    (void)b->page(m_widgets->visibleRows(), &current);
    b->skip(row - current);
    refresh();
  }

  int controlIndex(const Control& c) const {
    return static_cast<int>(&c - m_window.W_CONTROL.data());
  }

  // Tab outside an edit moves the cursor to the next (or previous) list box of the page shown;
  // false when the form has fewer than two there.
  bool nextList(bool forward) {
    std::vector<const Control*> lists;
    for (const Control& c : m_window.W_CONTROL) {
      if (c.kind == ControlKind::kList && c.list != nullptr && m_window.onPage(c) && c.isShown()) {
        lists.push_back(&c);
      }
    }
    if (lists.size() < 2) {
      return false;
    }
    const Control* active = m_window.activeList();
    auto at = std::find(lists.begin(), lists.end(), active);
    size_t pos = at == lists.end() ? 0 : static_cast<size_t>(at - lists.begin());
    pos = (pos + (forward ? 1 : lists.size() - 1)) % lists.size();
    m_window.W_ACTIVELIST = lists[pos]->id;
    refresh();
    return true;
  }

  // A row of a list box clicked outside an edit: the list takes the list actions and its cursor
  // goes to that row.
  void listRowClicked(int index, int row) {
    Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
    Browse* b = c.list != nullptr ? c.list->browse() : nullptr;
    if (m_edit != nullptr || b == nullptr || !c.isActive()) {
      return;
    }
    m_window.W_ACTIVELIST = c.id;
    int current = -1;
    (void)b->page(m_widgets->listRows(index), &current);
    if (current >= 0) {
      b->skip(row - current);
    }
    refresh();
  }

  // A page tab clicked: the form shows that page. During an edit the page turns as with the
  // page keys, one page at a time, and stops where the focused field's check refuses.
  void pageChosen(int page) {
    if (m_edit == nullptr) {
      m_window.W_PAGE = page;
      refresh();
      return;
    }
    takeTypedText();
    int focus = m_focus;
    while (m_window.W_PAGE != page) {
      const int before = m_window.W_PAGE;
      focus = m_edit->fieldAction(focus, page > before ? "Cpd" : "Cpu");
      if (m_window.W_PAGE == before) {
        break;
      }
    }
    moveFocus(focus);
  }

  // An edit field clicked during an edit takes the focus as a move to it would: the field left
  // must pass its check, the field entered must be active and let itself be entered.
  void fieldClicked(int index) {
    if (m_edit == nullptr || index == m_focus) {
      return;
    }
    const std::vector<int>& fields = m_edit->fields();
    if (std::find(fields.begin(), fields.end(), index) == fields.end()) {
      return;
    }
    takeTypedText();
    Context::current().Act = "tab";  // the field is left as with Tab
    if (m_focus >= 0 && !m_edit->leave(m_focus)) {
      moveFocus(m_focus);  // refused: the focus stays
      return;
    }
    const Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
    moveFocus(c.isActive() && m_edit->enter(index) ? index : m_focus);
  }

  // Puts the text of the focused field into its control's variable.
  void takeTypedText() {
    if (m_edit == nullptr) {
      return;
    }
    if (QLineEdit* line = m_focus >= 0 ? m_widgets->lineEdit(m_focus) : nullptr) {
      // A field held to an input mask (a date) is read with its blanks, as it shows.
      QString text = line->inputMask().isEmpty() ? line->text() : line->displayText();
      m_edit->take(m_focus, utf8ToBig5(text.toStdString()));
    } else if (QPlainTextEdit* memo = m_focus >= 0 ? m_widgets->memoEdit(m_focus) : nullptr) {
      QString text = memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      m_edit->take(m_focus, utf8ToBig5(text.toStdString()));
    }
  }

  // The edit moves on from the focused field, which is left with `act` ("tab", "ret", ...).
  void step(bool forward, const std::string& act) {
    if (m_edit == nullptr) {
      return;
    }
    Context::current().Act = act;
    takeTypedText();
    if (m_focus >= 0 && !m_edit->leave(m_focus)) {
      moveFocus(m_focus);  // refused: the focus stays
      return;
    }
    int next = m_edit->next(m_focus, forward);
    moveFocus(next >= 0 ? next : m_focus);
  }

  // The controls show their values with field `index` taking the typing.
  void moveFocus(int index) {
    if (index >= 0 && index != m_focus) {
      TBPGSHOW(m_window, index);  // a field on another page shows its page
    }
    m_focus = index;
    refresh();
    m_widgets->focusField(index);
  }

  Window& m_window;
  std::unique_ptr<WindowWidgets> m_widgets;
  std::optional<std::string> m_early;
  FormEdit* m_edit = nullptr;
  int m_focus = -1;
};

}  // namespace

void useQtWindows() {
  setHostFactory(
      [](Window& w) -> std::unique_ptr<WindowHost> { return std::make_unique<QtWindowHost>(w); });
}

void releaseQtWindows() {
  for (QtWindowHost* host : live()) {
    host->release();
  }
}

QWidget* widgetOf(Window& window) {
  auto it = shown().find(&window);
  return it == shown().end() ? nullptr : it->second->widget();
}

}  // namespace kit
