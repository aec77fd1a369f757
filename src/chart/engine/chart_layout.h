#pragma once

#include <string>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

namespace chart {

// The chart's settings as STPARAM stores them (the chart fields of the one record), before they
// are turned into the chart state.
struct ChartSettings {
  std::string chartType = "D";   // "D" daily, "W" weekly, "M" monthly
  std::string chartScale = "M";  // "E", "S", "M", "L"
  std::string hasHsi = "N";      // "Y": the index overlay
  std::string lineType = "B";    // "B" bars, "L" line
  std::string indLnType = "L";   // "L" or "S": the cursor line's extent
  std::string indLnTypeY = "N";
  std::string chartGrid = "Y";  // "Y": the dotted grid
  std::string ta2Chart = "N";   // "Y": indicator panel B wanted
  std::string chartFont;        // "-4" to "+4"; empty is 0
  std::string mthCutDay;        // "-5" to "+5"; empty is 0
  int chartBgCol = 1;
  int ma[3] = {10, 20, 50};
  int taA[3] = {12, 26, 9};
  int taB[3] = {12, 26, 9};
  bool isTlTrade = false;
  std::string tlTradePth;
};

// Pixels per bar and bars per 40-pixel grid cell of a horizontal scale.
struct VideoScale {
  int xLocInc = 4;
  int gridDay = 10;
};

// The scale of "E", "S", "M" or "L"; any other stored letter gives the default scale "M".
VideoScale videoScale(const std::string& chartScale);
// The letter that videoScale reads: the stored one when it is known, else "M".
std::string knownScale(const std::string& chartScale);

// The whole pixel layout of a chart window: every value is a function of the desktop size and the
// settings alone. Pixels of the drawing area, origin at its bottom left, y upwards.
struct ChartLayout {
  int xOuterX2 = 0;  // width of the drawing area (the desktop width)
  int xOuterY2 = 0;  // height of the drawing area (the desktop height less 54)
  int xcOuterY1 = 0;
  int xcGridPoint = 40;
  int xcDrawAreaPoint = 320;
  int xcVolBarHigh = 0;
  int xInnerX1 = 40;
  int xInnerX2 = 0;
  int xInnerY1 = 0;  // bottom of panel B (equal to xInnerY2 without panel B)
  int xInnerY2 = 0;  // bottom of panel A
  int xInnerY3 = 0;  // bottom of the price panel
  int xInnerY4 = 0;  // top of the price panel
  int xInnerY5 = 0;  // top of the chart
  bool xTwoTaChart = false;
  int xXLocInc = 0;
  int xGridDay = 0;
  int xScrRecMax = 0;  // bars that fit between the left margin and the right edge
  double xCursorX = 0;
  double xCursorY = 0;
  friend bool operator==(const ChartLayout&, const ChartLayout&) = default;
};

inline constexpr int kDesktopHeightAllowance = 54;
inline constexpr int kRightAllowance = 144;
inline constexpr int kFreeLayoutHeight = 764;
inline constexpr int kTallPanelsHeight = 1020;
inline constexpr int kWideScreen = 1024;

ChartLayout computeLayout(gfx::Size desktop, const ChartSettings& settings);

// Sets the scale fields (xXLocInc, xGridDay, xScrRecMax) and puts the keyboard cursor one bar left
// of the right edge.
void applyVideoScale(ChartLayout& layout, const std::string& chartScale);

// ---- Palette and fonts: the one place where the chart's colour numbers and fonts are chosen.

// The six contrast colours that follow the background: the light set on a white background, the
// dark set on every other.
struct ContrastColors {
  int xDkPinkCyan = 6;
  int xBlackYellow = 7;
  int xRedGreen = 5;
  int xCyanYellow = 7;
  int xBlackWhite = 0;
  int xWhiteBlack = 1;
  friend bool operator==(const ContrastColors&, const ContrastColors&) = default;
};
ContrastColors contrastColors(int background, int white = 0);

// Fixed colours of the chart's palette (numbers of gfx::paletteColor).
namespace color {
inline constexpr int kWhite = 0;
inline constexpr int kBlack = 1;
inline constexpr int kBlue = 2;
inline constexpr int kRed = 3;
inline constexpr int kPink = 4;
inline constexpr int kGreen = 5;
inline constexpr int kCyan = 6;
inline constexpr int kYellow = 7;
inline constexpr int kDarkPink = 11;
inline constexpr int kPaleGrey = 15;
}  // namespace color

// The moving averages' colours: red, green, blue.
inline constexpr int kMaColors[3] = {color::kRed, color::kGreen, color::kBlue};

// The colours of the first to fourth stock of a sync chart and their names.
struct SyncColor {
  int color;
  const char* name;
};
inline constexpr SyncColor kSyncColors[4] = {
    {color::kRed, "RED"}, {color::kBlue, "BLUE"}, {color::kPink, "PINK"}, {color::kGreen, "GREEN"}};

// The seven chart fonts: Courier New or Times New Roman at a base size plus the font offset.
enum class FontId { k06, k07, k08, k09, k12, k13, k18 };
gfx::Font chartFont(FontId id, int fontRatio);
// VAL of a stored "-4".."+4" / "-5".."+5" text; empty or unreadable is 0.
int settingNumber(const std::string& text);

}  // namespace chart
