#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/window.h"
#include "platform/xbase/status.h"
#include "platform/xbase/work_area.h"

namespace kit {

// The browse of a list window or list box over its table, in the window's order, limited to the
// rows whose key begins with the window's key (when it has one), that pass its filter and come
// before its break condition holds. The table is found by alias in the active workspace at
// each call, so the browse works in the context that runs the screen.
class Browse {
 public:
  explicit Browse(Window& window) : window_(window) {}

  xbase::WorkArea* area() const;

  // To the first (last) row of the range; an empty range leaves the table at its end.
  xbase::Status top();
  xbase::Status bottom();
  // Moves up to n rows (back when negative) within the range; returns the rows moved.
  int skip(int n);
  // True when the table stands outside the range (an empty browse, or at its end).
  bool empty() const;

  struct Row {
    uint32_t recno = 0;
    std::vector<std::string> cells;  // each column's text, cut or padded to its width
    // Each column's colours by its colour rule; nothing where the column's own colours hold.
    std::vector<std::optional<CellColours>> colours;
  };
  // The rows of a page of `count` rows holding the current row, and the current row's place in
  // it (its row position is kept between calls, as a browse keeps its cursor row on screen).
  std::vector<Row> page(int count, int* current);
  // The cells of the current row.
  Row currentRow() const;

  // After an add (stand on the new record), a change (the row is redrawn) and an erase (the
  // browse moves off the erased row; it stays on a row that is still there).
  void added();
  void changed() {}
  void erased();

  // A list box inside a form follows the form's record: when the key of its range differs from
  // the one it last showed, it goes back to the first row of the new range.
  void follow();

  // Visits every row of the range that passes the filter, first to last, with the row current;
  // afterwards the table stands on the row it stood on and the cursor keeps its place.
  void forEachRow(const std::function<void()>& visit);

 private:
  bool inRange() const;
  bool accepted() const;
  bool moveOne(bool forward);

  Window& window_;
  int rowPos_ = 0;  // the current row's place on the page
  std::optional<std::string> followedKey_;
};

// While it lives, `window` counts as running in this thread (its action loop runs): its browse,
// and the browses of its list boxes, can be found by table.
class RunningWindow {
 public:
  explicit RunningWindow(Window& window);
  ~RunningWindow();
  RunningWindow(const RunningWindow&) = delete;
  RunningWindow& operator=(const RunningWindow&) = delete;
};
// The browse on the table of `alias` (any case) of the innermost running window of this thread:
// a list window's own, or a list box's of a form; null when none is running.
Browse* runningBrowse(const std::string& alias);

// The footer texts of a list window's columns for its current row ("" under a column without a
// footer); empty when no column has a footer.
std::vector<std::string> columnFooters(const Window& w);

// TBRESET / TBSTAB / TBATR / TBRTR / TBETR of the kit, on a window with a browse.
void TBRESET(Window& w);
void TBSTAB(Window& w);
void TBATR(Window& w);
void TBRTR(Window& w);
// TBETR on a form moves its table off the erased record: to the next record, else the last.
void TBETR(Window& w);
// TBDOWN / TBUP: the next or previous record of a form's table; at the end (or the beginning) the
// form stays on its record.
void TBDOWN(Window& w);
void TBUP(Window& w);

// A value block for a browse column: field `name` of the current row of the table open as
// `alias` in the active workspace (blank at its end); an empty value when the table is not open
// there or has no such field.
std::function<xbase::Value()> fieldBlock(std::string alias, std::string name);
// The value of field `name` of the current row of `alias` in the active workspace; an empty
// value when the alias is not open or has no such field.
xbase::Value fieldValue(const std::string& alias, std::string_view name);

}  // namespace kit
