/*
 * Implements the result browser's window and column helpers. build makes a list window over the
 * setup's table with its title, colours and mouse method, takes its columns from the screen's
 * addColumns, then adds File, Chart (when set), the screen's own entries and Exit, all sharing one
 * state block. DBF reopens the table through ListScreen and drops the built window, so the next
 * build runs again. The footer helpers return closures that read the table whenever they are
 * called.
 */
#include "scans/common/result_browser.h"

#include <algorithm>

#include "common/chart_handover.h"
#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/number_text.h"
#include "texts/keyed_texts.h"

namespace scans {

using texts::GETMG;

// The current row's StCode becomes text as wide as the field is declared (5 when the area or the
// field is missing), with no decimals; a code that is not a number counts as 0.
void ResultBrowser::chart() {
  xbase::Value code = kit::fieldValue(m_setup.table, "StCode");
  const xbase::WorkArea* a = area();
  int width = 5;
  if (a != nullptr) {
    int i = a->fieldIndex("StCode");
    width = i >= 0 ? a->schema().field(i).width : width;
  }
  common::STM500CHART(xbase::str(code.isNumber() ? code.number() : 0, width, 0), m_setup.table);
}

bool ResultBrowser::DBF() {
  if (!ListScreen::DBF()) {
    return false;
  }
  // Dropping the window here makes the next build run again with the texts of this opening.
  oWin.reset();
  return true;
}

std::unique_ptr<kit::Window> ResultBrowser::build() {
  auto w = kit::TBBRWNEW(m_setup.rect, kit::WindowType::kList, m_setup.table);
  w->W_TITLE = GETMG(m_setup.titleKey);
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->lFullScreen = m_setup.fullScreen;
  w->W_MOUSEMETHOD = m_setup.mouseMethod;
  w->icon = 8001;
  addColumns(*w);
  // Every menu entry gets the same state block.
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader(GETMG("File"), "", m_setup.fileItemId, state));
  if (m_setup.chart) {
    kit::DFMENUADD(
        *w, kit::menuEntry(
                "12", GETMG("Chart"), "new", [this] { chart(); }, "", m_setup.chartItemId, state));
  }
  addMenuEntries(*w);
  // Exit only sets lBreak.
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  return w;
}

void ResultBrowser::column(kit::Window& w, const std::string& field, std::string heading, int width,
                           std::string picture, std::function<std::string()> footer) {
  kit::Column c;
  c.value = kit::fieldBlock(m_setup.table, field);
  // A column is at least as wide as its picture shows ("@Z 9999.99" shows seven places), so that
  // no digit of a value is cut.
  const size_t shown = picture.rfind('@', 0) == 0 && picture.find(' ') != std::string::npos
                           ? picture.size() - picture.find(' ') - 1
                           : picture.size();
  // For example, a width of 5 with "@Z 9999.99" gives 7, the places after the space. A picture not
  // starting with '@', such as "999", counts whole, giving 3.
  c.width = std::max(width, static_cast<int>(shown));
  c.id = field;
  c.heading = std::move(heading);
  c.picture = std::move(picture);
  c.footer = std::move(footer);
  kit::TBADDCOLUMN(w, std::move(c));
}

std::function<std::string()> ResultBrowser::labelled(const std::string& key,
                                                     std::function<std::string()> value) const {
  // The key is copied into the closure and looked up on each call, so the label follows the
  // language at drawing time, as in label + ":" + value.
  return [key, value = std::move(value)] { return GETMG(key) + ":" + value(); };
}

std::function<std::string()> ResultBrowser::fieldText(const std::string& field) const {
  // Only the table's name is copied, so each call reads the row the table stands on then; a value
  // that is neither a date nor a text gives empty text.
  return [table = m_setup.table, field] {
    xbase::Value v = kit::fieldValue(table, field);
    if (v.isDate()) {
      return v.date().toText();
    }
    return v.isText() ? v.text() : std::string();
  };
}

}  // namespace scans
