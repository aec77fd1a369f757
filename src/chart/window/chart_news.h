#pragma once

#include <string>

#include "chart/engine/chart_state.h"
#include "platform/xbase/date.h"

namespace chart {

// A short message of the chart in the kit's box, English or Chinese by the language.
void chartPrompt(const std::string& english, const std::string& chinese);

// The news of stock `code` that start or end on `day`, newest first, read from DLYNEWS; led by
// the first own trade of the day when own trades are shown.
std::string dayNewsText(const ChartState& s, int code, xbase::Date day);

// The Read News pen at x: the day the read-out shows for x; its news in the news window
// ("BOTTOM") or each item in the news editor ("POPUP"); "No news on this day ! " when the day
// has no news mark or there is no day.
void readNews(const ChartState& s, int code, double x);

// The Write News pen at x: asks for a text for the day the read-out shows and stores it as a new
// news item of that day, unless an item starts on that day already. True when a row was stored.
bool writeNews(const ChartState& s, int code, double x);

}  // namespace chart
