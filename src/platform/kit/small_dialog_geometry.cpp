/*
 * Computes sizes and positions of the kit's small windows in y-up pixels. centerPos centres one
 * size in another. inputLineLayout sets the prompt and entry field on a single vertically centred
 * line and widens the window when they do not fit. The text and list layouts inset a read-only
 * field by fixed amounts in a window of fixed height.
 */
#include "platform/kit/small_dialog_geometry.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

constexpr int kMargin = 12;  // between the drawing area's sides and the field
constexpr int kFieldHeight = 20;
constexpr int kPromptGap = 6;  // between the prompt and the field

constexpr int kTextWindowExtraWidth = 600;
constexpr int kTextWindowHeight = 100;
constexpr int kTextFieldOffset = 10;

}  // namespace

Point centerPos(Size size, Size reference) {
  // Truncation rounds toward zero on both sides: a 240-wide window in a 1024-wide reference gives
  // x = 392, while 300 in 101 gives -99.5, which becomes -99.
  return {std::trunc((reference.width - size.width) / 2),
          std::trunc((reference.height - size.height) / 2)};
}

InputLineLayout inputLineLayout(int promptWidth, int fieldWidth, int windowWidth) {
  InputLineLayout layout;
  // Example: promptWidth 50, fieldWidth 200, no window width: fieldX = 12 + 50 + 6 = 68, least =
  // 68 + 200 + 12 = 280, width = max(240, 280) = 280, y = (180 - 20) / 2 = 80, and the field comes
  // out 280 - 68 - 12 = 200 wide.
  int fieldX = promptWidth > 0 ? kMargin + promptWidth + kPromptGap : kMargin;
  int least = fieldX + fieldWidth + kMargin;
  int width = windowWidth > 0 ? std::max(windowWidth, least)
                              : std::max(static_cast<int>(kInputLineWindow.width), least);
  int height = static_cast<int>(kInputLineWindow.height);
  int y = (height - kFieldHeight) / 2;
  layout.window = {static_cast<double>(width), static_cast<double>(height)};
  if (promptWidth > 0) {
    layout.prompt = {{kMargin, static_cast<double>(y)},
                     {static_cast<double>(promptWidth), kFieldHeight}};
  }
  // The field takes whatever width is left after fieldX and the right margin, so a window wider
  // than `least` stretches the field and not the prompt.
  layout.field = {{static_cast<double>(fieldX), static_cast<double>(y)},
                  {static_cast<double>(width - fieldX - kMargin), kFieldHeight}};
  return layout;
}

TextWindowLayout textWindowLayout(int textLength) {
  TextWindowLayout layout;
  layout.window = {static_cast<double>(textLength + kTextWindowExtraWidth), kTextWindowHeight};
  // With the field at 10 and sized (width - 30) x (height - 50), the gap is 20 pixels on the right
  // and 40 pixels at the top, since y grows upward.
  layout.field = {{kTextFieldOffset, kTextFieldOffset},
                  {layout.window.width - 30, layout.window.height - 50}};
  return layout;
}

TextWindowLayout textListLayout(int width) {
  TextWindowLayout layout;
  layout.window = {static_cast<double>(width), 400};
  layout.field = {{kTextFieldOffset, kTextFieldOffset},
                  {layout.window.width - 30, layout.window.height - 50}};
  return layout;
}

TextWindowLayout wideTextListLayout() {
  return textListLayout(640);
}

}  // namespace kit
