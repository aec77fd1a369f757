/*
 * Builds the picture controls of a chart window's right panel and top bar from a ChartState. It
 * also builds the enabled states that follow a change of indicator type or pen. chartControls
 * places each right-panel control relative to xOuterX2 and xInnerY1, and each top-bar control
 * relative to xInnerY5. It adds xFontRatio to every font size and sets each mark or list selection
 * from the matching setting. The name lists share their order with kPenCodes and kBgColors, so a
 * list's value is an index into both. indicatorEnables and penEnables return pairs keyed by the
 * same control ids chartControls gives.
 */
#include "chart/window/chart_controls.h"

#include <algorithm>

#include "common/language.h"
#include "platform/text/big5.h"

namespace chart {
namespace {

using namespace kit::literals;
using Kind = kit::PictureControl::Kind;

const char* kTimes = "Times New Roman";
const char* kCourier = "Courier New";
// The frame round each group of radio buttons of the right panel.
constexpr struct {
  int width;
  int height;
} kGroupFrame{108, 20};

struct Font {
  const char* family;
  int points;
};

// Fills only kind, id, caption, position, size and font; group, value, items and maximum keep
// PictureControl's defaults until the caller sets them.
kit::PictureControl control(Kind kind, const std::string& id, const std::string& caption, int x,
                            int y, int width, int height, Font font = {"", 0}) {
  kit::PictureControl c;
  c.kind = kind;
  c.id = id;
  c.caption = caption;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  c.fontFamily = font.family;
  c.fontPoints = font.points;
  return c;
}

// Position of the first match of `item`, or -1 when it is absent.
int indexOf(const std::vector<std::string>& items, const std::string& item) {
  auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

std::vector<std::string> penNames() {
  if (common::english()) {
    return {"Close Price", "Each Deal", "Trend Line", "Read News", "Write News"};
  }
  return {"收市價"_b5, "看交易"_b5, "趨勢線"_b5, "看新聞"_b5, "寫新聞"_b5};
}

std::vector<std::string> colourNames() {
  if (common::english()) {
    return {"Black",    "White",     "DarkGray", "DarkBlue", "DarkRed",
            "DarkPink", "DarkGreen", "DarkCyan", "Brown"};
  }
  return {"黑色"_b5, "白色"_b5, "深灰"_b5, "深藍"_b5, "深紅"_b5,
          "深粉"_b5, "深綠"_b5, "墨綠"_b5, "棕色"_b5};
}

std::vector<std::string> indicatorNames(char panel) {
  if (panel == 'A') {
    return {"VOL", "MACD", "RSI"};
  }
  return {"MACD", "RSI"};
}

// Text of more than three characters becomes "***": 25 stays "25", 1000 shows "***", and -10 still
// fits at three characters.
std::string periodCaption(int period) {
  std::string text = std::to_string(period);
  return text.size() > 3 ? std::string(3, '*') : text;
}

// Zero and negative shifts show bare, padded on the left to two characters (0 gives " 0", -3 gives
// "-3"). Positive shifts get a plus sign (5 gives "+5").
std::string monthCutCaption(int day) {
  std::string number;
  if (day < 1) {
    number = std::to_string(day);
    if (number.size() < 2) {
      number = " " + number;
    }
  } else {
    number = "+" + std::to_string(day);
  }
  return common::engChi("MCut ", "隔月線 "_b5) + number;
}

std::vector<kit::PictureControl> chartControls(const ChartState& s) {
  std::vector<kit::PictureControl> out;
  // xFontRatio is added to every base point size, so a ratio of 2 turns Times 7 into 9.
  int f = s.xFontRatio;
  Font f07{kTimes, 7 + f}, f08{kCourier, 8 + f}, f09{kTimes, 9 + f};
  int rx = s.xOuterX2;
  int ry = s.xInnerY1;
  auto add = [&](kit::PictureControl c) { out.push_back(std::move(c)); };
  // A group's frame, 108 x 20 at (x, y); its radio buttons stand inside its line.
  kit::PictureControl frame;
  // group stores the frame it adds in `frame`, which radio reads by reference. Every radio call
  // must therefore come after its own group's call and before the next group's.
  auto group = [&](const std::string& id, int x, int y) {
    frame = control(Kind::kFrame, id, "", x, y, kGroupFrame.width, kGroupFrame.height);
    add(frame);
  };
  auto radio = [&](const std::string& id, const std::string& group, const std::string& caption,
                   int x, int y, int w, bool on, Font font) {
    // A radio is clipped to one pixel inside its frame on each side and is 2 pixels shorter than
    // the frame. For example, scale "L" at rx - 57, 30 wide, would end at rx - 27 but is cut to rx
    // - 28, leaving it 29 wide.
    int left = std::max(x, frame.x + 1);
    int right = std::min(x + w, frame.x + frame.width - 1);
    kit::PictureControl c =
        control(Kind::kRadio, id, caption, left, y + 1, right - left, frame.height - 2, font);
    c.group = group;
    c.value = on ? 1 : 0;
    add(c);
  };
  auto check = [&](const std::string& id, const std::string& caption, int x, int y, int w, int h,
                   bool on, Font font) {
    kit::PictureControl c = control(Kind::kCheck, id, caption, x, y, w, h, font);
    c.value = on ? 1 : 0;
    add(c);
  };
  auto button = [&](const std::string& id, const std::string& caption, int x, int y, int w, int h,
                    Font font) { add(control(Kind::kButton, id, caption, x, y, w, h, font)); };

  // ---- The right panel, x back from the right edge, y up from the bottom of the panels.
  button("oPbLevel", common::engChi("Monitor Level", "監察級別"_b5), rx - 135, ry + 430, 110, 30,
         {"", 0});
  group("oStcChScale", rx - 135, ry + 390);
  // The scale radios sit 26 apart in one frame; the fourth is given 30 so that clipping, not its
  // own width, sets its right edge.
  const char* scales[] = {"E", "S", "M", "L"};
  for (int i = 0; i < 4; ++i) {
    radio(std::string("oRdoScal") + scales[i], "scale", scales[i], rx - 135 + 26 * i, ry + 390,
          i == 3 ? 30 : 26, s.xChartScale == scales[i], f08);
  }
  // Each moving-average pair is a 13-wide check box with its period button right after it, one
  // pixel higher and 21 tall; the third button is 4 wider.
  const int maX[3] = {-135, -100, -65};
  const int maW[3] = {22, 22, 26};
  const int ma[3] = {s.xMa1Val, s.xMa2Val, s.xMa3Val};
  const bool maOn[3] = {s.xL1MaAvgOn, s.xL2MaAvgOn, s.xL3MaAvgOn};
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    check("oCkbMa" + n, "", rx + maX[i], ry + 350, 13, 20, maOn[i], f07);
    button("oPbMa" + n, periodCaption(ma[i]), rx + maX[i] + 13, ry + 349, maW[i], 21, f07);
  }
  group("oStcChType", rx - 135, ry + 325);
  radio("oRdoChatD", "type", common::engChi("D", "日"_b5), rx - 135, ry + 325, 35,
        s.xChartType == "D", f08);
  radio("oRdoChatW", "type", common::engChi("W", "週"_b5), rx - 100, ry + 325, 35,
        s.xChartType == "W", f08);
  radio("oRdoChatM", "type", common::engChi("M", "月"_b5), rx - 65, ry + 325, 38,
        s.xChartType == "M", f08);
  group("oStcLine", rx - 135, ry + 300);
  radio("oRdoLnBar", "line", common::engChi("Bar", "棒形"_b5), rx - 135, ry + 300, 50,
        s.xBarOrLine == "B", f08);
  radio("oRdoLnLn", "line", common::engChi("Line", "線形"_b5), rx - 85, ry + 300, 58,
        s.xBarOrLine == "L", f08);
  group("oStcNews", rx - 135, ry + 275);
  radio("oRdoNewsBottom", "news", common::engChi("NS1", "聞1"_b5), rx - 135, ry + 275, 50,
        s.xNewsSayType == "BOTTOM", f08);
  radio("oRdoNewsPopup", "news", common::engChi("NS2", "聞2"_b5), rx - 85, ry + 275, 58,
        s.xNewsSayType == "POPUP", f08);
  check("oCkbHsi", common::engChi("HSI", "恆指"_b5), rx - 135, ry + 250, 52, 20,
        s.xHasHsiLine == "Y", f08);
  check("oCkbPcn", "%", rx - 83, ry + 250, 55, 20, s.xHasDlyPcn == "Y", f09);
  button("oPbPre", "<<", rx - 135, ry + 225, 50, 20, f09);
  button("oPbNxt", ">>", rx - 75, ry + 225, 48, 20, f09);
  button("oPbDate", common::engChi("Date", "日期"_b5), rx - 135, ry + 200, 50, 20, f09);
  button("oPbVol",
         s.xToggleVol == "HSI" ? common::engChi("HsiTo", "恆金"_b5)
                               : common::engChi("StkVo", "股數"_b5),
         rx - 75, ry + 200, 48, 20, f09);
  // Keypad columns are 39 apart. Digit 5, for instance, is row 1, column 1, so it sits at rx - 96,
  // ry + 120.
  const int padX[3] = {-135, -96, -57};
  for (int digit = 1; digit <= 9; ++digit) {
    int row = (digit - 1) / 3;  // 1-3 at the bottom, 7-9 at the top
    button("oPbPad" + std::to_string(digit), std::to_string(digit), rx + padX[(digit - 1) % 3],
           ry + 80 + 40 * row, 30, 30, f09);
  }
  button("oPbPad0", "0", rx - 135, ry + 40, 30, 30, f09);
  button("oPbEnter", common::engChi("Enter", "輸入"_b5), rx - 96, ry + 40, 69, 30, f09);
  button("oPbHelp", common::engChi("Help", "幫助"_b5), rx - 135, ry - 2, 50, 25, f09);
  button("oPbExit", common::engChi("Exit", "離開"_b5), rx - 75, ry - 2, 48, 25, f09);

  // ---- The top bar, y down from the top of the chart.
  int ty = s.xInnerY5;
  // The pen list falls back to the first pen when xPenType is not in kPenCodes; the colour list
  // below keeps -1 for an xBgColor not in kBgColors.
  kit::PictureControl pen = control(Kind::kPickList, "oCboPen", "", 5, ty - 57, 85, 22, f09);
  pen.items = penNames();
  pen.value = std::max(0, indexOf(kPenCodes, s.xPenType));
  add(pen);
  kit::PictureControl colour = control(Kind::kPickList, "oCboColor", "", 100, ty - 57, 95, 22, f09);
  colour.items = colourNames();
  auto bg = std::find(kBgColors.begin(), kBgColors.end(), s.xBgColor);
  colour.value = bg == kBgColors.end() ? -1 : static_cast<int>(bg - kBgColors.begin());
  add(colour);
  button("oPbUndoPen", common::engChi("Undo Line", "線還原"_b5), 205, ty - 59, 65, 22, f09);
  check("oCkbSyncCh", common::engChi("SyncCh", "同步圖"_b5), 280, ty - 59, 75, 22, s.xIsSyncChart,
        f09);
  button("oPbPrint", common::engChi("Print", "列印"_b5), 365, ty - 59, 50, 22, f09);
  button("oPbMthEndLn", monthCutCaption(s.xMthCutDay), 425, ty - 59, 66, 22, f09);

  // Builds one indicator panel's row: its type list at ty - comboY, then three check box and
  // period button pairs 35 apart at ty - rowY, taken from the A or B settings. A type not in the
  // panel's list selects its first item.
  auto taRow = [&](char panel, int comboY, int rowY) {
    std::string p(1, panel);
    kit::PictureControl type =
        control(Kind::kPickList, "oCboTa" + p, "", 5, ty - comboY, 85, 22, f09);
    type.items = indicatorNames(panel);
    type.value = std::max(0, indexOf(type.items, panel == 'A' ? s.xTaTypeA : s.xTaTypeB));
    add(type);
    const int periods[3] = {panel == 'A' ? s.xTa1ValA : s.xTa1ValB,
                            panel == 'A' ? s.xTa2ValA : s.xTa2ValB,
                            panel == 'A' ? s.xTa3ValA : s.xTa3ValB};
    const bool on[3] = {panel == 'A' ? s.xL1TaAvgOnA : s.xL1TaAvgOnB,
                        panel == 'A' ? s.xL2TaAvgOnA : s.xL2TaAvgOnB,
                        panel == 'A' ? s.xL3TaAvgOnA : s.xL3TaAvgOnB};
    for (int i = 0; i < 3; ++i) {
      std::string n = std::to_string(i + 1);
      check("oCkbTa" + n + p, "", 100 + 35 * i, ty - rowY, 13, 20, on[i], f07);
      button("oPbTa" + n + p, periodCaption(periods[i]), 113 + 35 * i, ty - rowY - 1,
             i == 2 ? 26 : 22, 21, f07);
    }
  };
  // Panel A's row sits 90 above xInnerY5 and panel B's 120 above; B's row is added only when
  // xTwoTaChart is set.
  taRow('A', 90, 90);
  // PosX is checked only for xIndLineX "L" and PosY only for xIndLineY "Y"; any other value leaves
  // them clear.
  check("oCkbIndLnX", common::engChi("PosX", "X 標"_b5), 219, ty - 91, 60, 22, s.xIndLineX == "L",
        f09);
  check("oCkbIndLnY", common::engChi("PosY", "Y 標"_b5), 289, ty - 91, 60, 22, s.xIndLineY == "Y",
        f09);
  kit::PictureControl spin = control(Kind::kSpin, "oSpinMagnify", "", 365, ty - 91, 40, 20, f08);
  spin.maximum = 5;
  add(spin);
  if (s.xTwoTaChart) {
    taRow('B', 120, 120);
  }
  return out;
}

// Everything starts disabled, so any type other than MACD or RSI, such as "VOL", disables all six.
// MACD enables line switch 3 and all three period buttons; RSI enables switches 2 and 3 and
// buttons 2 and 3. Ids match chartControls, e.g. "oCkbTa1A".
EnabledStates indicatorEnables(char panel, const std::string& type) {
  // Check boxes 1-3, then period buttons 1-3.
  bool on[6] = {false, false, false, false, false, false};
  if (type == "MACD") {
    bool macd[6] = {false, false, true, true, true, true};
    std::copy(macd, macd + 6, on);
  } else if (type == "RSI") {
    bool rsi[6] = {false, true, true, false, true, true};
    std::copy(rsi, rsi + 6, on);
  }
  EnabledStates out;
  std::string p(1, panel);
  for (int i = 0; i < 3; ++i) {
    out.emplace_back("oCkbTa" + std::to_string(i + 1) + p, on[i]);
  }
  for (int i = 0; i < 3; ++i) {
    out.emplace_back("oPbTa" + std::to_string(i + 1) + p, on[3 + i]);
  }
  return out;
}

// Undo Line is enabled only for the trend-line pen "LN", PosX and PosY only for the close-price
// pen "CO", and the magnifier spin box for every pen but "LN".
EnabledStates penEnables(const std::string& pen) {
  bool closePrice = pen == "CO";
  return {{"oPbUndoPen", pen == "LN"},
          {"oCkbIndLnX", closePrice},
          {"oCkbIndLnY", closePrice},
          {"oSpinMagnify", pen != "LN"}};
}

}  // namespace chart
