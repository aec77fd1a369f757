#pragma once

#include <string>
#include <utility>
#include <vector>

#include "chart/engine/chart_state.h"
#include "platform/kit/picture_window.h"

namespace chart {

// The pens of the pen list, in list order: close price, each deal, trend line, read news, write
// news.
inline const std::vector<std::string> kPenCodes = {"CO", "TX", "LN", "RN", "WN"};
// The background colours of the colour list, in list order.
inline const std::vector<int> kBgColors = {1, 0, 8, 9, 10, 11, 12, 13, 14};

std::vector<std::string> penNames();
std::vector<std::string> colourNames();
std::vector<std::string> indicatorNames(char panel);  // "VOL", "MACD", "RSI" / "MACD", "RSI"

// A period as a button shows it: at most three digits, no blanks.
std::string periodCaption(int period);
// The month-cut button's caption for a shift of `day` working days.
std::string monthCutCaption(int day);

// The controls of the right panel and the top bar of a chart in `s` (panel B's row only with two
// indicator panels), in building order, marks and shown items from the settings.
std::vector<kit::PictureControl> chartControls(const ChartState& s);

using EnabledStates = std::vector<std::pair<std::string, bool>>;
// The enabled states the choice of `type` leaves for the line switches and period buttons of
// indicator panel `panel` ('A' or 'B').
EnabledStates indicatorEnables(char panel, const std::string& type);
// The enabled states the choice of the pen `pen` leaves for Undo Line, PosX, PosY and the
// magnifier's spin box.
EnabledStates penEnables(const std::string& pen);

}  // namespace chart
