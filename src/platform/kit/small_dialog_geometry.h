#pragma once

#include "platform/kit/y_up_geometry.h"

namespace kit {

// Geometry of the small input windows, in y-up pixels (see y_up_geometry.h). A window's size is
// the size of its drawing area: the frame and title bar that the window manager adds lie outside
// it.

// CENTERPOS of the small windows: the position that centres `size` within `reference`, each
// coordinate the whole part of half the difference (negative when the window is the larger).
Point centerPos(Size size, Size reference);

// The one-line input window: an entry field 20 pixels high, vertically centred in a drawing area
// of at least 240 x 180 pixels, 12 pixels from either side. A prompt, when there is one, stands
// at the left on the field's line and pushes the field to its right; the window widens when the
// prompt and the field's least width do not fit.
struct InputLineLayout {
  Size window;
  Rect prompt;  // size 0 x 0 without a prompt
  Rect field;
};
inline constexpr Size kInputLineWindow{240, 180};
// `promptWidth`: the width the prompt's text needs (0: no prompt). `fieldWidth`: the least width
// of the entry field (0: whatever is left). `windowWidth`: the width asked for the drawing area
// (0: the least that fits); the field then fills it but for the margins.
InputLineLayout inputLineLayout(int promptWidth, int fieldWidth, int windowWidth = 0);

// The long-text window: as wide as the text has characters plus 600 pixels, 100 pixels high,
// with the read-only field at {10, 10} of (width - 30) x (height - 50) pixels.
struct TextWindowLayout {
  Size window;
  Rect field;
};
TextWindowLayout textWindowLayout(int textLength);

// The list window: `width` x 400 pixels, the read-only field at {10, 10} of (width - 30) x
// (height - 50) pixels.
TextWindowLayout textListLayout(int width);
// The wide list window: 640 x 400 pixels, the field placed as in the list window.
TextWindowLayout wideTextListLayout();

}  // namespace kit
