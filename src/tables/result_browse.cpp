/*
 * Builds the browse window for a result table and opens the chart for the current record's stock.
 */
#include "tables/result_browse.h"

#include "common/chart_handover.h"
#include "platform/kit/browse.h"
#include "platform/xbase/number_text.h"

namespace tables::results {

std::unique_ptr<kit::Window> browserWindow(const std::string& alias, std::string title) {
  // The grid covers rows 1 to 23 and columns 0 to 79, and the window browses the table under
  // alias.
  auto w = kit::TBBRWNEW(kit::GridRect{1, 0, 23, 79}, kit::WindowType::kList, alias);
  w->W_TITLE = std::move(title);
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->lFullScreen = true;
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 434;
  return w;
}

void chart(const std::string& alias) {
  xbase::Value code = kit::fieldValue(alias, "StCode");
  // A code that is not a number is sent as 0; the code is formatted five wide with no decimals.
  common::STM500CHART(xbase::str(code.isNumber() ? code.number() : 0, 5, 0), alias);
}

}  // namespace tables::results
