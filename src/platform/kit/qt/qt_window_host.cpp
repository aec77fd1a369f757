#include "platform/kit/qt/qt_window_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/window.h"
#include "platform/text/big5.h"

namespace kit {
namespace {

QString qt(const std::string& big5) {
  return QString::fromStdString(big5ToUtf8(big5));
}
std::string big5(const QString& text) {
  return utf8ToBig5(text.toStdString());
}

void paint(QWidget* w, const std::string& spec) {
  if (spec.empty()) {
    return;
  }
  auto [fg, bg] = GridStyle::colours(spec);
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, fg);
  p.setColor(QPalette::Text, fg);
  p.setColor(QPalette::ButtonText, fg);
  p.setColor(QPalette::Window, bg);
  p.setColor(QPalette::Base, bg);
  p.setColor(QPalette::Button, bg);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The top-level widget of one window; keys and closing become actions.
class HostWidget : public QWidget {
 public:
  std::function<bool(QKeyEvent*)> onKey;
  std::function<void()> onClose;
  std::function<bool(bool next)> onFocusStep;

 protected:
  bool focusNextPrevChild(bool next) override {
    if (onFocusStep && onFocusStep(next)) {
      return true;
    }
    return QWidget::focusNextPrevChild(next);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (!onKey || !onKey(event)) {
      QWidget::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    if (onClose) {
      onClose();
    }
    QWidget::closeEvent(event);
  }
};

// Character positions a control's picture takes: n for the scroll function S<n>, else the
// template's width (at least one).
int pictureWidth(const std::string& picture) {
  std::string templ = picture;
  if (!picture.empty() && picture[0] == '@') {
    size_t blank = picture.find(' ');
    std::string functions = picture.substr(1, blank == std::string::npos ? blank : blank - 1);
    for (size_t i = 0; i + 1 < functions.size(); ++i) {
      if ((functions[i] == 'S' || functions[i] == 's') && functions[i + 1] >= '0' &&
          functions[i + 1] <= '9') {
        return std::max(1, std::atoi(functions.c_str() + i + 1));
      }
    }
    templ = blank == std::string::npos ? std::string() : picture.substr(blank + 1);
  }
  return static_cast<int>(std::max<size_t>(templ.size(), 1));
}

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

class QtWindowHost : public WindowHost {
 public:
  explicit QtWindowHost(Window& w) : window_(w) {
    live().insert(this);
    build();
  }
  ~QtWindowHost() override {
    shown().erase(&window_);
    live().erase(this);
  }

  // Destroys the widgets; the host shows nothing from now on.
  void release() {
    shown().erase(&window_);
    controls_.clear();
    menuActions_.clear();
    table_ = nullptr;
    widget_.reset();
  }

  QWidget* widget() { return widget_.get(); }

  void show() override {
    if (!widget_) {
      return;
    }
    shown()[&window_] = this;
    early_.reset();
    widget_->show();
    widget_->raise();
    refresh();
    if (Script* s = Script::active()) {
      s->shownScreens.push_back(window_.W_TITLE);
    }
  }

  void refresh() override {
    for (auto& [index, w] : controls_) {
      const Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
      w->setVisible(c.isShown());
      if (auto* edit = dynamic_cast<QLineEdit*>(w)) {
        edit->setText(qt(FormEdit::displayText(c)));
        edit->setReadOnly(true);
      } else if (auto* label = dynamic_cast<QLabel*>(w); label && c.get) {
        label->setText(qt(FormEdit::displayText(c)));
      } else if (auto* check = dynamic_cast<QCheckBox*>(w); check && c.get) {
        check->setChecked(c.get() == c.onValue);
        check->setEnabled(edit_ != nullptr && c.isActive());
      } else if (auto* radio = dynamic_cast<QRadioButton*>(w); radio && c.get) {
        radio->setChecked(c.get() == c.onValue);
        radio->setEnabled(edit_ != nullptr && c.isActive());
      } else if (auto* button = dynamic_cast<QPushButton*>(w)) {
        button->setEnabled(c.isActive());
      }
    }
    for (auto& [action, item] : menuActions_) {
      action->setEnabled(item->available());
      action->setVisible(item->shown());
    }
    if (table_ != nullptr) {
      fillRows();
    }
    if (Script* s = Script::active()) {
      s->snapshots.push_back(snapshotOf(window_, visibleRows()));
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

  std::string waitAction() override {
    if (auto posted = Context::current().takeAction()) {
      return *posted;
    }
    if (Script* s = Script::active()) {
      while (!s->empty()) {
        ScriptStep step = s->front();
        s->pop();
        if (step.kind == ScriptStep::Kind::kAction) {
          return step.action;
        }
        if (step.kind == ScriptStep::Kind::kPress) {
          if (auto posted = runScriptedPress(*s, window_, step.control)) {
            return *posted;
          }
          refresh();
        }
        if (step.kind == ScriptStep::Kind::kScreenshot) {
          grab(step.text);
        }
      }
      return "esc";
    }
    if (auto early = takeEarly()) {
      return *early;
    }
    action_.clear();
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    return action_;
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
    edit_ = &edit;
    focus_ = -1;
    for (auto& [index, w] : controls_) {
      if (auto* line = dynamic_cast<QLineEdit*>(w)) {
        line->setReadOnly(!window_.W_CONTROL[static_cast<size_t>(index)].isActive());
      } else if (auto* check = dynamic_cast<QCheckBox*>(w)) {
        check->setEnabled(window_.W_CONTROL[static_cast<size_t>(index)].isActive());
      }
    }
    moveFocus(edit.first());
    std::string outcome;
    for (;;) {
      if (auto early = takeEarly()) {
        outcome = *early;
      } else {
        action_.clear();
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
        outcome = action_;
      }
      if (outcome == "esc") {
        break;
      }
      if (outcome == "wri" || outcome == "new") {
        Context::current().Act = outcome;  // the checks see the save as the pending action
        if (takeTypedText() && (focus_ < 0 || edit.leave(focus_)) && edit.confirm()) {
          break;
        }
        continue;
      }
      if (!outcome.empty()) {
        takeTypedText();
        int focus = edit.fieldAction(focus_, outcome);  // such as "Ada": the field's check sees it
        refresh();
        moveFocus(focus);
      }
    }
    edit_ = nullptr;
    Context::current().Act = outcome;
    refresh();
    return outcome == "wri" || outcome == "new";
  }

  void end() override {
    if (!widget_) {
      return;
    }
    widget_->hide();
    shown().erase(&window_);
    early_.reset();
  }

 private:
  void grab(const std::string& path) {
    if (!widget_) {
      return;
    }
    QApplication::processEvents();
    widget_->grab().save(QString::fromStdString(path));
  }

  void build() {
    widget_ = std::make_unique<HostWidget>();
    const GridStyle& g = GridStyle::get();
    widget_->setFont(g.font());
    widget_->setWindowTitle(qt(window_.W_TITLE));
    widget_->setWindowModality(Qt::ApplicationModal);
    if (!window_.W_COLORARRAY.empty()) {
      paint(widget_.get(), window_.W_COLORARRAY[0]);
    }
    auto* layout = new QVBoxLayout(widget_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!window_.W_MENUHIDDEN && window_.menuAsTree) {
      auto* bar = new QMenuBar(widget_.get());
      bar->setObjectName(QStringLiteral("menuBar"));
      addMenuTree(bar, nullptr, menuTree(window_.W_MENUARRAY));
      layout->setMenuBar(bar);
    } else if (!window_.W_MENUHIDDEN) {
      auto* bar = new QMenuBar(widget_.get());
      QMenu* file = nullptr;
      for (const MenuItem& item : window_.W_MENUARRAY) {
        QString prompt = toQtText(item.prompt);
        if (item.code == "1") {
          file = bar->addMenu(prompt);
          continue;
        }
        QAction* a = (file != nullptr && item.code.size() == 2 && item.code[0] == '1')
                         ? file->addAction(prompt)
                         : bar->addAction(prompt);
        a->setStatusTip(qt(item.message));
        std::string act = item.action;
        QObject::connect(a, &QAction::triggered, [this, act] { finish(act); });
        menuActions_.emplace_back(a, &item);
      }
      layout->setMenuBar(bar);
    }
    auto* area = new QWidget(widget_.get());
    layout->addWidget(area);
    GridRect r = window_.rect;
    int rows = r.bottom - r.top + 1;
    int cols = r.right - r.left + 1;
    // Controls placed below the window's rows (moved down for a tall desktop) still show.
    for (const Control& c : window_.W_CONTROL) {
      rows = std::max(rows, std::max(c.row, c.bottom) + 1);
    }
    area->setFixedSize(cols * g.cellWidth(), rows * g.cellHeight());
    if (window_.type == WindowType::kList) {
      table_ = new QTableWidget(area);
      table_->setGeometry(0, 0, area->width(), area->height());
      table_->setColumnCount(static_cast<int>(window_.columns.size()));
      QStringList headings;
      for (const Column& c : window_.columns) {
        headings << qt(c.heading);
      }
      table_->setHorizontalHeaderLabels(headings);
      table_->verticalHeader()->hide();
      table_->setSelectionBehavior(QAbstractItemView::SelectRows);
      table_->setSelectionMode(QAbstractItemView::SingleSelection);
      table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
      table_->setFocusPolicy(Qt::NoFocus);
      for (int i = 0; i < table_->columnCount(); ++i) {
        table_->setColumnWidth(i,
                               (window_.columns[static_cast<size_t>(i)].width + 1) * g.cellWidth());
      }
      QObject::connect(table_, &QTableWidget::cellClicked, [this](int row, int) { clicked(row); });
    }
    for (size_t i = 0; i < window_.W_CONTROL.size(); ++i) {
      addControl(area, static_cast<int>(i));
    }
    widget_->onKey = [this](QKeyEvent* e) { return key(e); };
    widget_->onClose = [this] { finish("esc"); };
    widget_->onFocusStep = [this](bool next) {
      if (edit_ == nullptr) {
        return false;
      }
      step(next);
      return true;
    };
    widget_->adjustSize();
  }

  void addControl(QWidget* area, int index) {
    const Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
    const GridStyle& g = GridStyle::get();
    QWidget* w = nullptr;
    int width = pictureWidth(c.picture);
    switch (c.kind) {
      case ControlKind::kText:
        w = new QLabel(toQtText(c.text).remove(QLatin1Char('&')), area);
        w->setGeometry(g.cell(c.row, c.col, static_cast<int>(c.text.size())));
        break;
      case ControlKind::kExpression:
        w = new QLabel(area);
        w->setGeometry(g.cell(c.row, c.col, width));
        break;
      case ControlKind::kEdit: {
        auto* line = new QLineEdit(area);
        line->setFrame(false);
        line->setGeometry(g.cell(c.row, c.col, width + 1));
        w = line;
        break;
      }
      case ControlKind::kMemo:
        w = new QPlainTextEdit(area);
        w->setGeometry(g.cells(c.row, c.col, c.bottom, c.right));
        break;
      case ControlKind::kCheck: {
        auto* check = new QCheckBox(toQtText(c.text), area);
        check->setGeometry(g.cell(c.row, c.col, static_cast<int>(c.text.size()) + 4));
        check->setFocusPolicy(Qt::NoFocus);
        QObject::connect(check, &QCheckBox::clicked,
                         [this, index](bool on) { toggled(index, on); });
        w = check;
        break;
      }
      case ControlKind::kRadio: {
        auto* radio = new QRadioButton(toQtText(c.text), area);
        radio->setAutoExclusive(false);  // the variable decides which button shows chosen
        radio->setGeometry(g.cell(c.row, c.col, static_cast<int>(c.text.size()) + 4));
        radio->setFocusPolicy(Qt::NoFocus);
        QObject::connect(radio, &QRadioButton::clicked,
                         [this, index](bool) { toggled(index, true); });
        w = radio;
        break;
      }
      case ControlKind::kButton: {
        auto* b = new QPushButton(toQtText(c.text), area);
        b->setGeometry(g.cells(c.row, c.col, c.bottom, c.right));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, [this, index] { pressed(index); });
        w = b;
        break;
      }
      case ControlKind::kBox: {
        auto* f = new QFrame(area);
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
        f->setGeometry(g.cells(c.row, c.col, c.bottom, c.right));
        w = f;
        break;
      }
      case ControlKind::kList:
        w = new QTableWidget(area);
        w->setGeometry(g.cells(c.row, c.col, c.bottom, c.right));
        break;
    }
    if (w == nullptr) {
      return;
    }
    w->setObjectName(QString::fromStdString(c.id));
    if (!c.colours.empty()) {
      paint(w, c.colours[0]);
    }
    controls_.emplace_back(index, w);
  }

  // The menu bar (or one pull-down) of a window whose menu is a tree: items in state 1 shown,
  // 3 greyed, 2 and 4 left out with everything below them; separators always drawn; an entry
  // with items below it opens a pull-down. Each action carries its position code as data.
  void addMenuTree(QMenuBar* bar, QMenu* menu, const std::vector<MenuNode>& nodes) {
    for (const MenuNode& node : nodes) {
      const MenuItem& item = *node.item;
      int state = menuItemState(item);
      if (item.kind == kMenuSeparator) {
        if (menu != nullptr) {
          menu->addSeparator();
        } else {
          bar->addSeparator();
        }
        continue;
      }
      if (state != kItemAvailable && state != kItemUnavailable) {
        continue;
      }
      QString prompt = toQtText(item.prompt);
      QAction* a = nullptr;
      if (!node.children.empty()) {
        QMenu* sub = menu != nullptr ? menu->addMenu(prompt) : bar->addMenu(prompt);
        sub->setObjectName(QString::fromStdString("menu" + item.code));
        addMenuTree(bar, sub, node.children);
        a = sub->menuAction();
      } else {
        a = menu != nullptr ? menu->addAction(prompt) : bar->addAction(prompt);
        std::string act = item.action.empty() ? menuChoiceAction(item.code) : item.action;
        QObject::connect(a, &QAction::triggered, [this, act] { finish(act); });
      }
      a->setData(QString::fromStdString(item.code));
      a->setStatusTip(qt(item.message));
      a->setEnabled(state == kItemAvailable);
    }
  }

  // A check box the user ticked or cleared: its variable takes the value for on or off while
  // the form is edited and the box may be changed; otherwise it shows the variable again.
  void toggled(int index, bool on) {
    Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
    if (edit_ != nullptr && c.isActive() && c.set) {
      FormEdit::putChoice(c, on);  // a radio button takes its value; a check box's routine runs
      if (c.check) {
        // The check's own routine tells the user when the value is refused.
        (void)c.check(2);
      }
    }
    refresh();
  }

  int visibleRows() const {
    if (table_ == nullptr) {
      return 0;
    }
    int header = table_->horizontalHeader()->height();
    return std::max(1, (table_->height() - header - 4) / GridStyle::get().cellHeight());
  }

  void fillRows() {
    Browse* b = window_.browse();
    if (b == nullptr) {
      return;
    }
    int current = -1;
    rows_ = b->page(visibleRows(), &current);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (size_t r = 0; r < rows_.size(); ++r) {
      table_->setRowHeight(static_cast<int>(r), GridStyle::get().cellHeight());
      for (size_t c = 0; c < rows_[r].cells.size(); ++c) {
        table_->setItem(static_cast<int>(r), static_cast<int>(c),
                        new QTableWidgetItem(qt(rows_[r].cells[c])));
      }
    }
    if (current >= 0) {
      table_->selectRow(current);
    } else {
      table_->clearSelection();
    }
  }

  void clicked(int row) {
    Browse* b = window_.browse();
    if (b == nullptr || row < 0 || row >= static_cast<int>(rows_.size())) {
      return;
    }
    int current = -1;
    // Only the current row's place on the page is wanted here.
    (void)b->page(visibleRows(), &current);
    b->skip(row - current);
    refresh();
  }

  bool key(QKeyEvent* e) {
    bool alt = (e->modifiers() & Qt::AltModifier) != 0;
    bool ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    if (e->key() == Qt::Key_Escape) {
      finish("esc");
      return true;
    }
    if (edit_ != nullptr) {
      if ((ctrl && e->key() == Qt::Key_W) || e->key() == Qt::Key_F10) {
        finish("wri");
        return true;
      }
      if (alt && e->key() == Qt::Key_Down) {
        finish("Ada");
        return true;
      }
      if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
          e->key() == Qt::Key_Down) {
        step(true);
        return true;
      }
      if (e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Up) {
        step(false);
        return true;
      }
      return false;
    }
    if (Browse* b = window_.browse()) {
      int page = visibleRows();
      switch (e->key()) {
        case Qt::Key_Down:
          b->skip(1);
          break;
        case Qt::Key_Up:
          b->skip(-1);
          break;
        case Qt::Key_PageDown:
          b->skip(page);
          break;
        case Qt::Key_PageUp:
          b->skip(-page);
          break;
        case Qt::Key_Home:
          // An empty range leaves the browse empty, which the redraw shows.
          (void)b->top();
          break;
        case Qt::Key_End:
          // An empty range leaves the browse empty, which the redraw shows.
          (void)b->bottom();
          break;
        case Qt::Key_Insert:
          finish("anr");
          return true;
        case Qt::Key_Delete:
          finish("ecr");
          return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          // Enter accepts the row in a look-up window (its item carries "ret"), else modifies it.
          finish(carries("ret") ? "ret" : "mcr");
          return true;
        default:
          return false;
      }
      refresh();
      return true;
    }
    return false;
  }

  // True when an available item of the window's menu is chosen by `action`.
  bool carries(const std::string& action) const {
    for (const MenuItem& item : window_.W_MENUARRAY) {
      if (item.action == action && item.available()) {
        return true;
      }
    }
    return false;
  }

  // Puts the text of the focused line edit into its control's variable.
  bool takeTypedText() {
    if (focus_ < 0) {
      return true;
    }
    for (auto& [index, w] : controls_) {
      if (index == focus_) {
        if (auto* line = dynamic_cast<QLineEdit*>(w)) {
          FormEdit::putText(window_.W_CONTROL[static_cast<size_t>(index)], big5(line->text()));
        }
      }
    }
    return true;
  }

  void step(bool forward) {
    if (edit_ == nullptr) {
      return;
    }
    takeTypedText();
    if (focus_ >= 0 && !edit_->leave(focus_)) {
      refresh();
      moveFocus(focus_);  // refused: the focus stays
      return;
    }
    int next = edit_->next(focus_, forward);
    refresh();
    moveFocus(next >= 0 ? next : focus_);
  }

  void moveFocus(int index) {
    focus_ = index;
    for (auto& [i, w] : controls_) {
      if (auto* line = dynamic_cast<QLineEdit*>(w)) {
        line->setReadOnly(i != index);
        if (i == index) {
          line->setFocus();
          line->selectAll();
        }
      }
    }
  }

  void pressed(int index) {
    const Control& c = window_.W_CONTROL[static_cast<size_t>(index)];
    if (!c.isActive() || !c.run) {
      return;
    }
    c.run();
    if (auto posted = Context::current().takeAction()) {
      finish(*posted);
    }
  }

  // An action ends the running wait; one that comes while the shown window is not waiting (it is
  // being redrawn, or the program works between two waits) is kept for its next wait.
  void finish(const std::string& act) {
    if (loop_ != nullptr) {
      action_ = act;
      loop_->quit();
    } else if (shown().count(&window_) != 0) {
      early_ = act;
    }
  }

  std::optional<std::string> takeEarly() {
    std::optional<std::string> early = std::move(early_);
    early_.reset();
    return early;
  }

  Window& window_;
  std::unique_ptr<HostWidget> widget_;
  QTableWidget* table_ = nullptr;
  std::vector<Browse::Row> rows_;
  std::vector<std::pair<int, QWidget*>> controls_;
  std::vector<std::pair<QAction*, const MenuItem*>> menuActions_;
  QEventLoop* loop_ = nullptr;
  std::string action_;
  std::optional<std::string> early_;
  FormEdit* edit_ = nullptr;
  int focus_ = -1;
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

bool saveScreenshot(Window& window, const QString& path) {
  QWidget* w = widgetOf(window);
  return w != nullptr && w->grab().save(path);
}

namespace {

QAction* actionWithCode(const QList<QAction*>& actions, const QString& code) {
  for (QAction* a : actions) {
    if (a->data().toString() == code) {
      return a;
    }
  }
  return nullptr;
}

}  // namespace

bool saveScreenshotWithMenu(Window& window, const std::string& code, const QString& path) {
  QWidget* w = widgetOf(window);
  auto* bar = w != nullptr ? w->findChild<QMenuBar*>(QStringLiteral("menuBar")) : nullptr;
  if (bar == nullptr || code.empty()) {
    return false;
  }
  QApplication::processEvents();
  QPixmap base = w->grab();
  // Each pull-down is drawn where it would open: below its item on the bar, then beside its
  // item in the pull-down above.
  std::vector<std::pair<QPoint, QPixmap>> layers;
  QPoint at;
  QMenu* open = nullptr;
  for (size_t n = 1; n <= code.size(); ++n) {
    QString prefix = QString::fromStdString(code.substr(0, n));
    QList<QAction*> actions = open == nullptr ? bar->actions() : open->actions();
    QAction* a = actionWithCode(actions, prefix);
    if (a == nullptr) {
      return false;
    }
    if (open == nullptr) {
      bar->setActiveAction(a);
      at = bar->mapTo(w, bar->actionGeometry(a).bottomLeft());
    } else {
      open->setActiveAction(a);
      layers.emplace_back(at, open->grab());
      at += open->actionGeometry(a).topRight();
    }
    if (a->menu() == nullptr) {
      open = nullptr;
      break;
    }
    open = a->menu();
    open->ensurePolished();
    open->adjustSize();
  }
  if (open != nullptr) {
    open->setActiveAction(nullptr);
    layers.emplace_back(at, open->grab());
  }
  base = w->grab();  // the bar with its item highlighted
  QRect all = base.rect();
  for (const auto& [point, picture] : layers) {
    all = all.united(QRect(point, picture.size()));
  }
  QImage canvas(all.size(), QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.drawPixmap(0, 0, base);
  for (const auto& [point, picture] : layers) {
    painter.drawPixmap(point, picture);
  }
  painter.end();
  bar->setActiveAction(nullptr);
  return canvas.save(path);
}

}  // namespace kit
