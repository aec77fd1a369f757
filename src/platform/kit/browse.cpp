#include "platform/kit/browse.h"

#include <algorithm>
#include <utility>

#include "platform/kit/window.h"
#include "platform/kit/window_host.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/picture.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"

namespace kit {

xbase::WorkArea* Browse::area() const {
  return xbase::Workspace::active().find(window_.alias);
}

bool Browse::inRange() const {
  xbase::WorkArea* a = area();
  if (a == nullptr || a->eof()) {
    return false;
  }
  if (window_.W_KEY && a->order() > 0) {
    std::string key = window_.W_KEY();
    std::string rowKey = a->indexKey(a->order()).key(a->recordBytes().data(), a->recno());
    if (rowKey.compare(0, key.size(), key) != 0) {
      return false;
    }
  }
  return !(window_.W_BREAK && window_.W_BREAK());
}

bool Browse::accepted() const {
  return !window_.W_FILTER || window_.W_FILTER();
}

bool Browse::empty() const {
  return !inRange();
}

xbase::Status Browse::top() {
  xbase::WorkArea* a = area();
  if (a == nullptr) {
    return xbase::Status::NotFound("no work area " + window_.alias);
  }
  rowPos_ = 0;
  if (window_.W_ORDER > 0 && window_.W_ORDER <= a->indexCount()) {
    // In range (checked above): setting it does not fail.
    (void)a->setOrder(window_.W_ORDER);
  }
  xbase::Status s = window_.W_KEY && a->order() > 0 ? a->seek(window_.W_KEY()) : a->goTop();
  if (!s.ok()) {
    return s;
  }
  while (inRange() && !accepted()) {
    if (s = a->skip(1); !s.ok()) {
      return s;
    }
  }
  if (!inRange()) {
    auto count = a->recCount();
    return a->goTo(count.ok() ? *count + 1 : 0);
  }
  return xbase::Status::Ok();
}

xbase::Status Browse::bottom() {
  xbase::Status s = top();
  if (!s.ok() || empty()) {
    return s;
  }
  while (moveOne(true)) {
  }
  return xbase::Status::Ok();
}

// One accepted row forward or back, staying on the row it started from when there is none.
bool Browse::moveOne(bool forward) {
  xbase::WorkArea* a = area();
  if (a == nullptr || !inRange()) {
    return false;
  }
  uint32_t from = a->recno();
  for (;;) {
    if (!a->skip(forward ? 1 : -1).ok() || (forward ? a->eof() : a->bof()) || !inRange()) {
      // Back on the row the move started from, read a moment ago.
      (void)a->goTo(from);
      return false;
    }
    if (accepted()) {
      return true;
    }
  }
}

int Browse::skip(int n) {
  int moved = 0;
  bool forward = n > 0;
  for (int i = 0; i < (forward ? n : -n); ++i) {
    if (!moveOne(forward)) {
      break;
    }
    ++moved;
  }
  rowPos_ += forward ? moved : -moved;
  return forward ? moved : -moved;
}

Browse::Row Browse::currentRow() const {
  Row row;
  xbase::WorkArea* a = area();
  if (a == nullptr) {
    return row;
  }
  row.recno = a->recno();
  for (const Column& c : window_.columns) {
    std::string text = c.value ? xbase::transform(c.value(), c.picture) : std::string();
    std::string cell(xbase::cutBig5(text, static_cast<size_t>(c.width)));
    cell.resize(static_cast<size_t>(c.width), ' ');
    row.cells.push_back(std::move(cell));
    row.colours.push_back(c.colourRule ? c.colourRule() : std::nullopt);
  }
  return row;
}

std::vector<Browse::Row> Browse::page(int count, int* current) {
  std::vector<Row> rows;
  *current = -1;
  xbase::WorkArea* a = area();
  if (a == nullptr || count <= 0 || empty()) {
    rowPos_ = 0;
    return rows;
  }
  uint32_t here = a->recno();
  rowPos_ = std::clamp(rowPos_, 0, count - 1);
  int back = 0;
  while (back < rowPos_ && moveOne(false)) {
    ++back;
  }
  rowPos_ = back;
  do {
    rows.push_back(currentRow());
  } while (static_cast<int>(rows.size()) < count && moveOne(true));
  // Fewer rows after the current one than the page holds: fill the page from above.
  while (static_cast<int>(rows.size()) < count) {
    // The page's first row, read a moment ago.
    (void)a->goTo(rows.front().recno);
    if (!moveOne(false)) {
      break;
    }
    rows.insert(rows.begin(), currentRow());
    ++rowPos_;
  }
  // The current row, read a moment ago.
  (void)a->goTo(here);
  *current = rowPos_;
  return rows;
}

void Browse::added() {
  // The new record is current; the page is laid out around it.
  if (!inRange() || !accepted()) {
    // An empty range leaves the browse empty, which the redraw shows.
    (void)top();
  }
}

void Browse::erased() {
  xbase::WorkArea* a = area();
  if (a == nullptr) {
    return;
  }
  // A delete that deleted nothing (its lock was refused) leaves the cursor on its row.
  if (!a->deleted() && inRange() && accepted()) {
    return;
  }
  // The erased row is hidden (or out of range): step to the row after it, else the one before.
  uint32_t from = a->recno();
  if (a->skip(1).ok() && inRange() && accepted()) {
    return;
  }
  // Back on the row the move started from, read a moment ago.
  (void)a->goTo(from);
  if (a->skip(-1).ok() && !a->bof() && inRange() && accepted()) {
    rowPos_ = std::max(0, rowPos_ - 1);
    return;
  }
  // An empty range leaves the browse empty, which the redraw shows.
  (void)top();
}

void Browse::follow() {
  std::string key = window_.W_KEY ? window_.W_KEY() : std::string();
  if (followedKey_ != key) {
    followedKey_ = key;
    rowPos_ = 0;
    // An empty range leaves the browse empty, which the redraw shows.
    (void)top();
  }
}

void Browse::forEachRow(const std::function<void()>& visit) {
  xbase::WorkArea* a = area();
  if (a == nullptr) {
    return;
  }
  uint32_t here = a->recno();
  int rowPos = rowPos_;
  if (top().ok() && !empty()) {
    do {
      visit();
    } while (moveOne(true));
  }
  (void)a->goTo(here);
  rowPos_ = rowPos;
}

namespace {

thread_local std::vector<Window*> tRunning;

}  // namespace

RunningWindow::RunningWindow(Window& window) {
  tRunning.push_back(&window);
}

RunningWindow::~RunningWindow() {
  tRunning.pop_back();
}

Browse* runningBrowse(const std::string& alias) {
  auto on = [&alias](const Window* w) {
    return w != nullptr && w->browse() != nullptr && xbase::equalsIgnoreCase(w->alias, alias);
  };
  for (auto it = tRunning.rbegin(); it != tRunning.rend(); ++it) {
    if (on(*it)) {
      return (*it)->browse();
    }
    for (const Control& c : (*it)->W_CONTROL) {
      if (c.kind == ControlKind::kList && on(c.list)) {
        return c.list->browse();
      }
    }
  }
  return nullptr;
}

void TBRESET(Window& w) {
  if (w.browse() != nullptr) {
    // An empty range leaves the browse empty, which the redraw shows.
    (void)w.browse()->top();
  }
}

void TBSTAB(Window& w) {
  if (w.host() != nullptr) {
    w.host()->refresh();
  }
}

void TBATR(Window& w) {
  if (w.browse() != nullptr) {
    w.browse()->added();
  }
  TBSTAB(w);
}

void TBRTR(Window& w) {
  TBSTAB(w);
}

void TBETR(Window& w) {
  if (w.browse() != nullptr) {
    w.browse()->erased();
  } else if (xbase::WorkArea* a = xbase::Workspace::active().find(w.alias)) {
    // Off the erased record; a read error here shows at the form's next read.
    if (a->deleted() || a->eof()) {
      (void)a->skip(1);
      if (a->eof()) {
        (void)a->goBottom();
      }
    }
  }
  TBSTAB(w);
}

void TBDOWN(Window& w) {
  xbase::WorkArea* a = xbase::Workspace::active().find(w.alias);
  if (a == nullptr || a->eof()) {
    return;
  }
  // A read error here shows at the form's next read.
  (void)a->skip(1);
  if (a->eof()) {
    (void)a->goBottom();
  }
}

void TBUP(Window& w) {
  xbase::WorkArea* a = xbase::Workspace::active().find(w.alias);
  if (a == nullptr) {
    return;
  }
  // A read error here shows at the form's next read.
  (void)a->skip(-1);
  if (a->bof()) {
    (void)a->goTop();
  }
}

xbase::Value fieldValue(const std::string& alias, std::string_view name) {
  xbase::WorkArea* a = xbase::Workspace::active().find(alias);
  if (a == nullptr) {
    return xbase::Value();
  }
  auto v = a->field(name);
  return v.ok() ? *v : xbase::Value();
}

std::function<xbase::Value()> fieldBlock(std::string alias, std::string name) {
  return [alias = std::move(alias), name = std::move(name)] { return fieldValue(alias, name); };
}

std::vector<std::string> columnFooters(const Window& w) {
  bool any = false;
  for (const Column& c : w.columns) {
    any = any || static_cast<bool>(c.footer);
  }
  std::vector<std::string> footers;
  if (!any) {
    return footers;
  }
  for (const Column& c : w.columns) {
    footers.push_back(c.footer ? c.footer() : std::string());
  }
  return footers;
}

}  // namespace kit
