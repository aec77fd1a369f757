#include "platform/kit/qt/window_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/kit/browse.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/input_picture.h"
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

// The cells of a field or choice less `pixels` above and below (a button's two), so that
// controls on neighbouring rows stand apart.
QRect inset(const QRect& cells, int pixels = 1) {
  return cells.adjusted(0, pixels, 0, -pixels);
}

// The colours of an edit field: its third pair while it waits, its fourth while it takes the
// typing (the first for a control given fewer).
void paintField(QWidget* field, const Control& c, bool typing) {
  const size_t pair = typing ? 3 : 2;
  paint(field, c.colours.size() > pair ? c.colours[pair] : c.colours.front());
}

// A column narrower than its heading is widened to show the heading whole.
void fitHeadings(QTableWidget* table) {
  QHeaderView* header = table->horizontalHeader();
  for (int i = 0; i < table->columnCount(); ++i) {
    table->setColumnWidth(i, std::max(table->columnWidth(i), header->sectionSizeHint(i)));
  }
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

// The input mask of a date field: the digit positions of its template take digits, its other
// characters (the slashes) stand in the field and the cursor steps over them; an empty position
// shows a blank.
QString dateInputMask(const std::string& picture) {
  QString mask;
  for (char c : dateTemplate(picture)) {
    if (c == '9') {
      mask += QLatin1Char('9');
    } else {
      mask += QLatin1Char('\\');
      mask += QLatin1Char(c);
    }
  }
  return mask + QStringLiteral("; ");
}

// The text a field shows for its variable, as the widget last showed it (a property of the
// line edit): what was typed there since is kept until the variable itself changes.
constexpr const char* kShownValue = "kitShownValue";

// The place of a control on the window's own grid, kept while the grid is drawn closer together
// on a small desktop.
constexpr const char* kGridPlace = "kitGridPlace";
// The size of the window's grid as built, and whether it is drawn closer together now.
constexpr const char* kGridSize = "kitGridSize";
constexpr const char* kCloser = "kitGridCloser";

// Pixel `at` of a grid drawn `part` of its size (at most 1).
int shrunk(int at, double part) {
  return static_cast<int>(at * part);
}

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
  if (m_window.type == WindowType::kForm && m_window.W_PAGELABELS.size() > 1) {
    m_pages = new QTabBar(m_top.get());
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setFocusPolicy(Qt::NoFocus);
    for (const std::string& label : m_window.W_PAGELABELS) {
      m_pages->addTab(qt(label));
    }
    layout->addWidget(m_pages, 0, Qt::AlignLeft);
    QObject::connect(m_pages, &QTabBar::tabBarClicked, [this](int tab) {
      if (tab >= 0 && m_events.pageChosen) {
        m_events.pageChosen(tab + 1);
      }
    });
  }
  auto* area = new QWidget(m_top.get());
  m_area = area;
  GridRect r = m_window.rect;
  int rows = r.bottom - r.top + 1;
  int cols = r.right - r.left + 1;
  // Controls placed below or right of the window's grid (moved down for a tall desktop, or wider
  // than the grid) still show.
  for (const Control& c : m_window.W_CONTROL) {
    rows = std::max(rows, std::max(c.row, c.bottom) + 1);
    cols = std::max(cols, c.right + 1);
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
  m_top->watchMenuBar(bar);  // Esc leaves the window also after a pull-down was closed with Esc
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
      m_menuActions.emplace_back(a, &item);  // its state is shown again at each redraw
    }
    a->setData(QString::fromStdString(item.code));
    a->setStatusTip(qt(item.message));
    a->setEnabled(state == kItemAvailable);
  }
}

QTableWidget* WindowWidgets::newTable(QWidget* area, size_t first, size_t last) {
  const GridStyle& g = GridStyle::get();
  auto* table = new QTableWidget(area);
  table->setColumnCount(static_cast<int>(last - first));
  table->setFont(g.roleFont(FontRole::kBrowser));
  QStringList headings;
  for (size_t i = first; i < last; ++i) {
    headings << qt(m_window.columns[i].heading);
    table->setColumnWidth(static_cast<int>(i - first),
                          (m_window.columns[i].width + 1) * g.cellWidth());
  }
  table->setHorizontalHeaderLabels(headings);
  fitHeadings(table);
  table->verticalHeader()->hide();
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFocusPolicy(Qt::NoFocus);
  m_top->watchPresses(table->viewport());  // a click in the rows takes the keys from the menu
  QObject::connect(table, &QTableWidget::cellClicked,
                   [this](int row, int) { m_events.rowClicked(row); });
  return table;
}

WindowWidgets::ColumnTables WindowWidgets::addColumnTables(
    QHBoxLayout* into, size_t count, int freeze,
    const std::function<QTableWidget*(size_t first, size_t last)>& make) {
  ColumnTables tables;
  tables.frozenColumns = std::min<size_t>(static_cast<size_t>(std::max(0, freeze)), count);
  if (tables.frozenColumns > 0) {
    tables.frozen = make(0, tables.frozenColumns);
    tables.frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tables.frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 2;
    for (int i = 0; i < tables.frozen->columnCount(); ++i) {
      width += tables.frozen->columnWidth(i);
    }
    tables.frozen->setFixedWidth(width);
    into->addWidget(tables.frozen);
  }
  tables.rows = make(tables.frozenColumns, count);
  into->addWidget(tables.rows, 1);
  return tables;
}

void WindowWidgets::fillColumnTables(const ColumnTables& tables,
                                     const std::vector<Browse::Row>& rows, int current,
                                     bool selected, const std::vector<Column>* ownColours) {
  for (QTableWidget* table : {tables.frozen, tables.rows}) {
    if (table == nullptr) {
      continue;
    }
    const size_t first = table == tables.frozen ? 0 : tables.frozenColumns;
    const size_t end = first + static_cast<size_t>(table->columnCount());
    table->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
      table->setRowHeight(static_cast<int>(r), GridStyle::get().cellHeight());
      for (size_t col = first; col < end && col < rows[r].cells.size(); ++col) {
        auto* item = new QTableWidgetItem(qt(rows[r].cells[col]));
        const std::optional<CellColours>& rule =
            col < rows[r].colours.size() ? rows[r].colours[col] : std::nullopt;
        if (rule) {
          item->setForeground(GridStyle::platformColour(rule->foreground));
          item->setBackground(GridStyle::platformColour(rule->background));
        } else if (ownColours != nullptr && col < ownColours->size() &&
                   !(*ownColours)[col].colours.empty()) {
          auto [fg, bg] = GridStyle::colours((*ownColours)[col].colours[0]);
          item->setForeground(fg);
          item->setBackground(bg);
        }
        table->setItem(static_cast<int>(r), static_cast<int>(col - first), item);
      }
    }
    if (current >= 0 && selected) {
      table->selectRow(current);
    } else {
      table->clearSelection();
    }
  }
}

void WindowWidgets::addTable(QWidget* area) {
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* fill = new QHBoxLayout;
  fill->setContentsMargins(0, 0, 0, 0);
  fill->setSpacing(0);
  column->addLayout(fill);
  m_tables = addColumnTables(
      fill, m_window.columns.size(), m_window.W_FREEZE,
      [this, area](size_t first, size_t last) { return newTable(area, first, last); });
  m_table = m_tables.rows;
  int frozenWidth = 0;
  if (m_tables.frozen != nullptr) {
    m_tables.frozen->setObjectName(QStringLiteral("kitFrozenColumns"));
    frozenWidth = m_tables.frozen->minimumWidth();
  }
  if (columnFooters(m_window).empty()) {
    return;
  }
  const GridStyle& g = GridStyle::get();
  m_footer = new QTableWidget(1, m_table->columnCount(), area);
  m_footer->setObjectName(QStringLiteral("footer"));
  m_footer->horizontalHeader()->hide();
  m_footer->verticalHeader()->hide();
  m_footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_footer->setSelectionMode(QAbstractItemView::NoSelection);
  m_footer->setFocusPolicy(Qt::NoFocus);
  m_footer->setFont(g.roleFont(FontRole::kBrowser));
  m_footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_footer->setRowHeight(0, g.cellHeight());
  m_footer->setFixedHeight(g.cellHeight() + 2 * m_footer->frameWidth());
  for (int i = 0; i < m_footer->columnCount(); ++i) {
    m_footer->setColumnWidth(i, m_table->columnWidth(i));
  }
  // The footers scroll sideways with the columns they stand under, beside the frozen columns.
  QObject::connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged,
                   m_footer->horizontalScrollBar(), &QScrollBar::setValue);
  auto* footerRow = new QHBoxLayout;
  footerRow->setContentsMargins(frozenWidth, 0, 0, 0);
  footerRow->addWidget(m_footer);
  column->addLayout(footerRow);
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
      w->setFont(g.roleFont(FontRole::kControl));
      break;
    case ControlKind::kExpression:
      w = new QLabel(area);
      w->setGeometry(g.cell(c.row, c.col, width));
      w->setFont(g.roleFont(FontRole::kControl));
      break;
    case ControlKind::kEdit: {
      if (c.get && c.get().isDate()) {
        width = static_cast<int>(dateTemplate(c.picture).size());
      }
      auto* line = new QLineEdit(area);
      line->setFrame(false);
      line->setGeometry(inset(g.cell(c.row, c.col, width + 1)));
      if (c.get && c.get().isDate()) {
        line->setInputMask(dateInputMask(c.picture));  // a date is held to its template
      } else {
        line->setValidator(new PictureValidator(m_window, index, line));
      }
      line->setFont(g.roleFont(FontRole::kInputField));
      m_top->watchClicks(line);
      w = line;
      break;
    }
    case ControlKind::kMemo: {
      auto* memo = new QPlainTextEdit(area);
      int top = c.row;
      if (!c.text.empty() && c.bottom > c.row) {
        // The caption on the box's first row, the text below it.
        auto* caption = new QLabel(toQtText(c.text).remove(QLatin1Char('&')), area);
        caption->setObjectName(QString::fromStdString(c.id + "_caption"));
        caption->setGeometry(g.cell(c.row, c.col, static_cast<int>(c.text.size())));
        caption->setFont(g.roleFont(FontRole::kControl));
        if (!c.colours.empty()) {
          paint(caption, c.colours[0]);
        }
        m_captions.emplace_back(index, caption);
        ++top;
      }
      memo->setGeometry(g.cells(top, c.col, c.bottom, c.right));
      memo->setFont(g.roleFont(FontRole::kInputField));
      memo->setTabChangesFocus(true);  // Tab leaves the memo as it leaves a field; Enter is a line
      w = memo;
      break;
    }
    case ControlKind::kCheck: {
      auto* check = new QCheckBox(toQtText(c.text), area);
      check->setGeometry(inset(g.cell(c.row, c.col, static_cast<int>(c.text.size()) + 4)));
      check->setFocusPolicy(Qt::NoFocus);
      check->setFont(g.roleFont(FontRole::kCheckBox));
      m_top->watchArrowKeys(check);
      QObject::connect(check, &QCheckBox::clicked,
                       [this, index](bool on) { m_events.toggled(index, on); });
      w = check;
      break;
    }
    case ControlKind::kRadio: {
      auto* radio = new QRadioButton(toQtText(c.text), area);
      radio->setAutoExclusive(false);  // the variable decides which button shows chosen
      radio->setGeometry(inset(g.cell(c.row, c.col, static_cast<int>(c.text.size()) + 4)));
      radio->setFocusPolicy(Qt::NoFocus);
      radio->setFont(g.roleFont(FontRole::kRadioButton));
      m_top->watchArrowKeys(radio);
      QObject::connect(radio, &QRadioButton::clicked,
                       [this, index](bool) { m_events.toggled(index, true); });
      w = radio;
      break;
    }
    case ControlKind::kButton: {
      auto* b = new QPushButton(toQtText(c.text), area);
      b->setGeometry(inset(g.cells(c.row, c.col, c.bottom, c.right), 2));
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
    case ControlKind::kList: {
      // The list's title on its top row, then its heading and rows.
      auto* box = new QFrame(area);
      box->setGeometry(g.cells(c.row, c.col, c.bottom, c.right));
      auto* column = new QVBoxLayout(box);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      const Window* list = c.list;
      auto* title = new QLabel(list != nullptr ? qt(list->W_TITLE) : QString(), box);
      title->setFixedHeight(g.cellHeight());
      title->setFont(g.roleFont(FontRole::kControl));
      column->addWidget(title);
      // The columns the list keeps in view stand in a table of their own at its left.
      auto* tables = new QHBoxLayout;
      tables->setContentsMargins(0, 0, 0, 0);
      tables->setSpacing(0);
      ListWidgets widgets;
      widgets.index = index;
      widgets.tables = addColumnTables(tables, list != nullptr ? list->columns.size() : 0,
                                       list != nullptr ? list->W_FREEZE : 0,
                                       [this, box, index](size_t first, size_t last) {
                                         return addListTable(box, index, first, last);
                                       });
      if (widgets.tables.frozen != nullptr) {
        widgets.tables.frozen->setObjectName(QString::fromStdString(c.id + "_frozen"));
      }
      widgets.tables.rows->setObjectName(QString::fromStdString(c.id + "_rows"));
      column->addLayout(tables, 1);
      m_lists.push_back(widgets);
      w = box;
      break;
    }
  }
  if (w == nullptr) {
    return;
  }
  w->setObjectName(QString::fromStdString(c.id));
  if ((c.kind == ControlKind::kEdit || c.kind == ControlKind::kMemo) && !c.colours.empty()) {
    paintField(w, c, false);
  } else if (!c.colours.empty()) {
    paint(w, c.colours[0]);
  }
  m_controls.emplace_back(index, w);
}

void WindowWidgets::showValues(bool editing, int focus) {
  if (m_pages != nullptr) {
    const QSignalBlocker quiet(m_pages);
    m_pages->setCurrentIndex(m_window.W_PAGE - 1);
  }
  for (auto& [index, caption] : m_captions) {
    const Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
    caption->setVisible(c.isShown() && m_window.onPage(c));
  }
  for (auto& [index, w] : m_controls) {
    const Control& c = m_window.W_CONTROL[static_cast<size_t>(index)];
    w->setVisible(c.isShown() && m_window.onPage(c));
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      QString value = qt(FormEdit::displayText(c));
      bool typing = editing && index == focus;
      if (!typing || line->property(kShownValue).toString() != value) {
        line->setText(value);
        line->setProperty(kShownValue, value);
      }
      line->setReadOnly(!typing);
      line->setFocusPolicy(editing && !typing ? Qt::NoFocus : Qt::StrongFocus);
      if (!c.colours.empty()) {
        paintField(line, c, typing);
      }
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
      if (!c.colours.empty()) {
        paintField(memo, c, typing);
      }
    } else if (auto* label = qobject_cast<QLabel*>(w); label && c.get) {
      label->setText(qt(FormEdit::displayText(c)));
    } else if (auto* check = qobject_cast<QCheckBox*>(w); check && c.get) {
      check->setChecked(c.get() == c.onValue);
      check->setEnabled(editing && c.isActive());
      // In the field walk of an edit: the box that holds the focus takes Space.
      check->setFocusPolicy(editing && index == focus ? Qt::StrongFocus : Qt::NoFocus);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w); radio && c.get) {
      radio->setChecked(c.get() == c.onValue);
      radio->setEnabled(editing && c.isActive());
      radio->setFocusPolicy(editing && index == focus ? Qt::StrongFocus : Qt::NoFocus);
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
  for (const ListWidgets& l : m_lists) {
    fillList(l);
  }
}

// A table of the columns first..last (exclusive) of the list box of control `index`.
QTableWidget* WindowWidgets::addListTable(QWidget* parent, int index, size_t first, size_t last) {
  const GridStyle& g = GridStyle::get();
  const Window* list = m_window.W_CONTROL[static_cast<size_t>(index)].list;
  auto* table = new QTableWidget(parent);
  table->verticalHeader()->hide();
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFocusPolicy(Qt::NoFocus);
  m_top->watchPresses(table->viewport());
  table->setColumnCount(static_cast<int>(last - first));
  QStringList headings;
  bool anyHeading = false;
  for (size_t i = first; i < last; ++i) {
    headings << qt(list->columns[i].heading);
    anyHeading = anyHeading || !list->columns[i].heading.empty();
    table->setColumnWidth(static_cast<int>(i - first),
                          (list->columns[i].width + 1) * g.cellWidth());
  }
  table->setHorizontalHeaderLabels(headings);
  fitHeadings(table);
  table->horizontalHeader()->setVisible(anyHeading);
  if (!list->W_COLORARRAY.empty()) {
    paint(table, list->W_COLORARRAY[0]);
  }
  QObject::connect(table, &QTableWidget::cellClicked, [this, index](int row, int) {
    if (m_events.listRowClicked) {
      m_events.listRowClicked(index, row);
    }
  });
  return table;
}

int WindowWidgets::listRows(int index) const {
  for (const ListWidgets& l : m_lists) {
    if (l.index == index && l.tables.rows->isVisible()) {
      QTableWidget* table = l.tables.rows;
      int header = table->horizontalHeader()->isVisible() ? table->horizontalHeader()->height() : 0;
      return std::max(1, (table->height() - header - 4) / GridStyle::get().cellHeight());
    }
  }
  return 0;
}

// The rows of a list box in their colours: a cell that its column's colour rule colours in the
// rule's colours, the others in the column's own; the list's active row selected.
void WindowWidgets::fillList(const ListWidgets& l) {
  const Control& c = m_window.W_CONTROL[static_cast<size_t>(l.index)];
  Browse* b = c.list != nullptr ? c.list->browse() : nullptr;
  if (b == nullptr || !l.tables.rows->isVisible()) {
    return;
  }
  int current = -1;
  std::vector<Browse::Row> rows = b->page(listRows(l.index), &current);
  fillColumnTables(l.tables, rows, current, m_window.activeList() == &c, &c.list->columns);
}

void WindowWidgets::focusField(int focus) {
  // The edit moves the focus as the keyboard does: the style marks the focused choice.
  m_top->setAttribute(Qt::WA_KeyboardFocusChange);
  if (QLineEdit* line = lineEdit(focus)) {
    line->setFocus();
    line->selectAll();
  } else if (QPlainTextEdit* memo = memoEdit(focus)) {
    memo->setFocus();
  } else if (QAbstractButton* choice = choiceBox(focus)) {
    choice->setFocus();  // a check box or radio button of the field walk
  } else if (QWidget* previous = m_top->focusWidget()) {
    previous->clearFocus();  // a choice holds the focus: keys go to the window
  }
}

QAbstractButton* WindowWidgets::choiceBox(int index) const {
  for (const auto& [i, w] : m_controls) {
    if (i == index &&
        (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr)) {
      return static_cast<QAbstractButton*>(w);
    }
  }
  return nullptr;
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
  fillColumnTables(m_tables, m_rows, current, true, nullptr);
  if (m_footer != nullptr) {
    // The footers stand under the columns that scroll.
    std::vector<std::string> footers = columnFooters(m_window);
    for (size_t c = m_tables.frozenColumns; c < footers.size(); ++c) {
      m_footer->setItem(0, static_cast<int>(c - m_tables.frozenColumns),
                        new QTableWidgetItem(qt(footers[c])));
    }
    // A footer wider than its column widens the column, and the column above it, for good.
    for (int i = 0; i < m_footer->columnCount(); ++i) {
      const int wanted = static_cast<QAbstractItemView*>(m_footer)->sizeHintForColumn(i);
      if (wanted > m_footer->columnWidth(i)) {
        m_footer->setColumnWidth(i, wanted);
        m_table->setColumnWidth(i, wanted);
      }
    }
  }
}

void WindowWidgets::fitInto(QSize room) {
  if (m_area == nullptr) {
    return;
  }
  if (!m_area->property(kGridSize).isValid()) {
    m_area->setProperty(kGridSize, m_area->minimumSize());
  }
  const QSize grid = m_area->property(kGridSize).toSize();
  // The menu bar (as it wraps at that width) and the page tabs stand above the grid.
  int above = 0;
  if (QWidget* bar = m_top->layout()->menuBar()) {
    above +=
        bar->hasHeightForWidth() ? bar->heightForWidth(room.width()) : bar->sizeHint().height();
  }
  if (m_pages != nullptr) {
    above += m_pages->sizeHint().height();
  }
  const QSize fit(std::min(grid.width(), std::max(1, room.width())),
                  std::min(grid.height(), std::max(1, room.height() - above)));
  if (m_table != nullptr) {
    // A list shows the rows that fit.
    if (m_window.lFullScreen) {
      m_area->setMinimumSize(fit);
    } else {
      m_area->setFixedSize(fit);
    }
    return;
  }
  // A form that fits and was never drawn closer keeps its controls as they are.
  const bool closer = fit != grid;
  if (!closer && !m_area->property(kCloser).toBool()) {
    return;
  }
  m_area->setProperty(kCloser, closer);
  const double across = static_cast<double>(fit.width()) / std::max(1, grid.width());
  const double down = static_cast<double>(fit.height()) / std::max(1, grid.height());
  for (QWidget* child : m_area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->property(kGridPlace).isValid()) {
      child->setProperty(kGridPlace, child->geometry());
    }
    const QRect place = child->property(kGridPlace).toRect();
    const int left = shrunk(place.left(), across);
    const int top = shrunk(place.top(), down);
    child->setGeometry(left, top, std::max(1, shrunk(place.right() + 1, across) - left),
                       std::max(1, shrunk(place.bottom() + 1, down) - top));
  }
  m_area->setFixedSize(fit);
}

}  // namespace kit
