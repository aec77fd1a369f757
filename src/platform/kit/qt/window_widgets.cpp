#include "platform/kit/qt/window_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/kit/form_edit.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/host_widget.h"
#include "platform/kit/qt/picture_validator.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/window.h"
#include "platform/text/big5.h"

namespace kit {
namespace {

QString qt(const std::string& big5) {
  return QString::fromStdString(big5ToUtf8(big5));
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

// The text a field shows for its variable, as the widget last showed it (a property of the
// line edit): what was typed there since is kept until the variable itself changes.
constexpr const char* kShownValue = "kitShownValue";

}  // namespace

WindowWidgets::WindowWidgets(Window& window, WidgetEvents events)
    : m_window(window), m_events(std::move(events)) {
  build();
}

WindowWidgets::~WindowWidgets() = default;

void WindowWidgets::build() {
  m_top = std::make_unique<HostWidget>();
  const GridStyle& g = GridStyle::get();
  m_top->setFont(g.font());
  m_top->setWindowTitle(qt(m_window.W_TITLE));
  m_top->setWindowModality(Qt::ApplicationModal);
  if (!m_window.W_COLORARRAY.empty()) {
    paint(m_top.get(), m_window.W_COLORARRAY[0]);
  }
  auto* layout = new QVBoxLayout(m_top.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  addMenuBar(layout);
  auto* area = new QWidget(m_top.get());
  GridRect r = m_window.rect;
  int rows = r.bottom - r.top + 1;
  int cols = r.right - r.left + 1;
  // Controls placed below the window's rows (moved down for a tall desktop) still show.
  for (const Control& c : m_window.W_CONTROL) {
    rows = std::max(rows, std::max(c.row, c.bottom) + 1);
  }
  QSize gridSize(cols * g.cellWidth(), rows * g.cellHeight());
  if (m_window.type == WindowType::kList && m_window.lFullScreen) {
    // A browse that fills the desktop shows as many rows as fit.
    area->setMinimumSize(gridSize);
    layout->addWidget(area, 1);
  } else {
    area->setFixedSize(gridSize);
    layout->addWidget(area, 0, Qt::AlignLeft | Qt::AlignTop);
  }
  if (m_window.type == WindowType::kList) {
    addTable(area);
    m_top->onResized = [this] { fillRows(); };
  }
  for (size_t i = 0; i < m_window.W_CONTROL.size(); ++i) {
    addControl(area, static_cast<int>(i));
  }
  m_top->onChildClicked = [this](QWidget* child) {
    for (auto& [index, w] : m_controls) {
      if (w == child && m_events.fieldClicked) {
        m_events.fieldClicked(index);
      }
    }
  };
  m_top->adjustSize();
}

void WindowWidgets::addMenuBar(QVBoxLayout* layout) {
  if (m_window.W_MENUHIDDEN) {
    return;
  }
  auto* bar = new QMenuBar(m_top.get());
  bar->setObjectName(QStringLiteral("menuBar"));
  layout->setMenuBar(bar);
  if (m_window.menuAsTree) {
    addMenuTree(bar, nullptr, menuTree(m_window.W_MENUARRAY));
    return;
  }
  QMenu* file = nullptr;
  for (const MenuItem& item : m_window.W_MENUARRAY) {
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
    QObject::connect(a, &QAction::triggered, [this, act] { m_events.chosen(act); });
    m_menuActions.emplace_back(a, &item);
  }
}

// The menu bar (or one pull-down) of a window whose menu is a tree: items in state 1 shown,
// 3 greyed, 2 and 4 left out with everything below them; separators always drawn; an entry
// with items below it opens a pull-down. Each action carries its position code as data.
void WindowWidgets::addMenuTree(QMenuBar* bar, QMenu* menu, const std::vector<MenuNode>& nodes) {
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
      QObject::connect(a, &QAction::triggered, [this, act] { m_events.chosen(act); });
    }
    a->setData(QString::fromStdString(item.code));
    a->setStatusTip(qt(item.message));
    a->setEnabled(state == kItemAvailable);
  }
}

void WindowWidgets::addTable(QWidget* area) {
  const GridStyle& g = GridStyle::get();
  m_table = new QTableWidget(area);
  m_table->setFont(g.roleFont(FontRole::kBrowser));
  auto* fill = new QVBoxLayout(area);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(m_table);
  m_table->setColumnCount(static_cast<int>(m_window.columns.size()));
  QStringList headings;
  for (const Column& c : m_window.columns) {
    headings << qt(c.heading);
  }
  m_table->setHorizontalHeaderLabels(headings);
  m_table->verticalHeader()->hide();
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < m_table->columnCount(); ++i) {
    m_table->setColumnWidth(i,
                            (m_window.columns[static_cast<size_t>(i)].width + 1) * g.cellWidth());
  }
  QObject::connect(m_table, &QTableWidget::cellClicked,
                   [this](int row, int) { m_events.rowClicked(row); });
}

void WindowWidgets::addControl(QWidget* area, int index) {
  const Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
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
      line->setValidator(new PictureValidator(m_window, index, line));
      line->setFont(g.roleFont(FontRole::kInputField));
      m_top->watchClicks(line);
      w = line;
      break;
    }
    case ControlKind::kMemo: {
      auto* memo = new QPlainTextEdit(area);
      memo->setGeometry(g.cells(c.row, c.col, c.bottom, c.right));
      memo->setTabChangesFocus(true);  // Tab leaves the memo as it leaves a field; Enter is a line
      w = memo;
      break;
    }
    case ControlKind::kCheck: {
      auto* check = new QCheckBox(toQtText(c.text), area);
      check->setGeometry(g.cell(c.row, c.col, static_cast<int>(c.text.size()) + 4));
      check->setFocusPolicy(Qt::NoFocus);
      check->setFont(g.roleFont(FontRole::kCheckBox));
      QObject::connect(check, &QCheckBox::clicked,
                       [this, index](bool on) { m_events.toggled(index, on); });
      w = check;
      break;
    }
    case ControlKind::kRadio: {
      auto* radio = new QRadioButton(toQtText(c.text), area);
      radio->setAutoExclusive(false);  // the variable decides which button shows chosen
      radio->setGeometry(g.cell(c.row, c.col, static_cast<int>(c.text.size()) + 4));
      radio->setFocusPolicy(Qt::NoFocus);
      radio->setFont(g.roleFont(FontRole::kRadioButton));
      QObject::connect(radio, &QRadioButton::clicked,
                       [this, index](bool) { m_events.toggled(index, true); });
      w = radio;
      break;
    }
    case ControlKind::kButton: {
      auto* b = new QPushButton(toQtText(c.text), area);
      b->setGeometry(g.cells(c.row, c.col, c.bottom, c.right));
      b->setFocusPolicy(Qt::NoFocus);
      b->setFont(g.roleFont(FontRole::kPushButton));
      QObject::connect(b, &QPushButton::clicked, [this, index] { m_events.pressed(index); });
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
  m_controls.emplace_back(index, w);
}

void WindowWidgets::showValues(bool editing, int focus) {
  for (auto& [index, w] : m_controls) {
    const Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
    w->setVisible(c.isShown());
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      QString value = qt(FormEdit::displayText(c));
      bool typing = editing && index == focus;
      if (!typing || line->property(kShownValue).toString() != value) {
        line->setText(value);
        line->setProperty(kShownValue, value);
      }
      line->setReadOnly(!typing);
      line->setFocusPolicy(editing && !typing ? Qt::NoFocus : Qt::StrongFocus);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && c.get) {
      // Lines are stored ending in CR LF and shown ending in LF.
      QString value =
          qt(FormEdit::displayText(c)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      bool typing = editing && index == focus;
      if (!typing || memo->property(kShownValue).toString() != value) {
        memo->setPlainText(value);
        memo->setProperty(kShownValue, value);
      }
      memo->setReadOnly(!typing);
      memo->setFocusPolicy(typing ? Qt::StrongFocus : Qt::NoFocus);
    } else if (auto* label = qobject_cast<QLabel*>(w); label && c.get) {
      label->setText(qt(FormEdit::displayText(c)));
    } else if (auto* check = qobject_cast<QCheckBox*>(w); check && c.get) {
      check->setChecked(c.get() == c.onValue);
      check->setEnabled(editing && c.isActive());
    } else if (auto* radio = qobject_cast<QRadioButton*>(w); radio && c.get) {
      radio->setChecked(c.get() == c.onValue);
      radio->setEnabled(editing && c.isActive());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      button->setEnabled(c.isActive());
    }
  }
  for (auto& [action, item] : m_menuActions) {
    action->setEnabled(item->available());
    action->setVisible(item->shown());
  }
  if (m_table != nullptr) {
    fillRows();
  }
}

void WindowWidgets::focusField(int focus) {
  if (QLineEdit* line = lineEdit(focus)) {
    line->setFocus();
    line->selectAll();
  } else if (QPlainTextEdit* memo = memoEdit(focus)) {
    memo->setFocus();
  } else if (QWidget* previous = m_top->focusWidget()) {
    previous->clearFocus();  // a choice holds the focus: keys go to the window
  }
}

QPlainTextEdit* WindowWidgets::memoEdit(int index) const {
  for (const auto& [i, w] : m_controls) {
    if (i == index) {
      return qobject_cast<QPlainTextEdit*>(w);
    }
  }
  return nullptr;
}

QLineEdit* WindowWidgets::lineEdit(int index) const {
  for (const auto& [i, w] : m_controls) {
    if (i == index) {
      return qobject_cast<QLineEdit*>(w);
    }
  }
  return nullptr;
}

int WindowWidgets::visibleRows() const {
  if (m_table == nullptr) {
    return 0;
  }
  int header = m_table->horizontalHeader()->height();
  return std::max(1, (m_table->height() - header - 4) / GridStyle::get().cellHeight());
}

void WindowWidgets::fillRows() {
  Browse* b = m_window.browse();
  if (b == nullptr) {
    return;
  }
  int current = -1;
  m_rows = b->page(visibleRows(), &current);
  m_table->setRowCount(static_cast<int>(m_rows.size()));
  for (size_t r = 0; r < m_rows.size(); ++r) {
    m_table->setRowHeight(static_cast<int>(r), GridStyle::get().cellHeight());
    for (size_t c = 0; c < m_rows[r].cells.size(); ++c) {
      m_table->setItem(static_cast<int>(r), static_cast<int>(c),
                       new QTableWidgetItem(qt(m_rows[r].cells[c])));
    }
  }
  if (current >= 0) {
    m_table->selectRow(current);
  } else {
    m_table->clearSelection();
  }
}

}  // namespace kit
