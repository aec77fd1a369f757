#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/browse.h"

class QAbstractButton;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSize;
class QTabBar;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace kit {

class HostWidget;
class Window;
struct MenuItem;
struct MenuNode;

// What the user did to the widgets of a window, for its host.
struct WidgetEvents {
  std::function<void(const std::string& action)> chosen;     // a menu item
  std::function<void(int control)> pressed;                  // a push button
  std::function<void(int control, bool on)> toggled;         // a check box or radio button
  std::function<void(int control)> fieldClicked;             // an edit field clicked with the mouse
  std::function<void(int row)> rowClicked;                   // a row of the browse (page position)
  std::function<void(int control, int row)> listRowClicked;  // a row of a form's list box
  std::function<void(int page)> pageChosen;                  // a page tab of a form (1 the first)
};

// The Qt widgets of one kit window: the top-level widget with its menu bar, the controls of a
// form placed on the character grid, and the rows of a list window. Builds them once from the
// window object and shows the values its blocks give.
class WindowWidgets {
 public:
  WindowWidgets(Window& window, WidgetEvents events);
  ~WindowWidgets();
  WindowWidgets(const WindowWidgets&) = delete;
  WindowWidgets& operator=(const WindowWidgets&) = delete;

  HostWidget* top() const { return m_top.get(); }

  // Every control, menu item and row shows what the window's blocks give now. While a form is
  // edited (`editing`) the choices that are active may be changed and the field `focus` (an
  // index into W_CONTROL, -1 none) takes typing and keeps what was typed in it.
  void showValues(bool editing, int focus);
  // Gives the edit field `focus` the keyboard with its text selected; for any other control the
  // keys go to the window.
  void focusField(int focus);
  // The edit field of control `index`, or null.
  QLineEdit* lineEdit(int index) const;
  // The memo box of control `index`, or null.
  QPlainTextEdit* memoEdit(int index) const;
  // The check box or radio button of control `index`, or null.
  QAbstractButton* choiceBox(int index) const;

  // Makes the window's client no larger than `room` (the desktop less the window's frame): a
  // list shows fewer rows; a form's grid rows (and columns) draw closer together. A window that
  // fits is laid out on its own grid again.
  void fitInto(QSize room);

  // Rows of the browse that fit the window, and the rows shown now.
  int visibleRows() const;
  // Rows that fit the list box of control `index` (0 when it is not shown).
  int listRows(int index) const;
  int shownRows() const { return static_cast<int>(m_rows.size()); }

 private:
  void build();
  void addMenuBar(QVBoxLayout* layout);
  void addMenuTree(QMenuBar* bar, QMenu* menu, const std::vector<MenuNode>& nodes);
  void addTable(QWidget* area);
  void addControl(QWidget* area, int index);
  void fillRows();
  // A table of the window's columns first..last (exclusive).
  QTableWidget* newTable(QWidget* area, size_t first, size_t last);
  // The tables that show a list's columns: the leading columns it keeps in view (frozen) in a
  // table of their own at the left that never scrolls sideways (null when it keeps none), the
  // others beside it. Both show the same page of rows.
  struct ColumnTables {
    QTableWidget* frozen = nullptr;
    QTableWidget* rows = nullptr;
    size_t frozenColumns = 0;
  };
  // Builds them into `into` for a list of `count` columns that keeps `freeze` in view; `make`
  // makes the table of the columns first..last (exclusive).
  static ColumnTables addColumnTables(
      QHBoxLayout* into, size_t count, int freeze,
      const std::function<QTableWidget*(size_t first, size_t last)>& make);
  // Shows the rows in both tables, the row `current` selected when `selected`: a cell that its
  // column's colour rule colours in the rule's colours, the others (given `ownColours`, the
  // list's columns) in their column's own.
  static void fillColumnTables(const ColumnTables& tables, const std::vector<Browse::Row>& rows,
                               int current, bool selected, const std::vector<Column>* ownColours);
  // A list box of a form and the tables of its columns.
  struct ListWidgets {
    int index = -1;
    ColumnTables tables;
  };
  QTableWidget* addListTable(QWidget* parent, int index, size_t first, size_t last);
  void fillList(const ListWidgets& list);

  Window& m_window;
  WidgetEvents m_events;
  std::unique_ptr<HostWidget> m_top;
  QWidget* m_area = nullptr;        // the window's grid: its controls, or the list's columns
  ColumnTables m_tables;            // a list window's columns
  QTableWidget* m_table = nullptr;  // of them, the table that scrolls sideways
  QTabBar* m_pages = nullptr;
  std::vector<ListWidgets> m_lists;  // the list boxes of a form
  QTableWidget* m_footer = nullptr;  // one row under the columns; none without footers
  std::vector<Browse::Row> m_rows;
  std::vector<std::pair<int, QWidget*>> m_controls;
  std::vector<std::pair<int, QLabel*>> m_captions;  // the captions of memo boxes
  std::vector<std::pair<QAction*, const MenuItem*>> m_menuActions;
};

}  // namespace kit
