#pragma once

#include <string>

#include "platform/kit/y_up_geometry.h"

namespace kit {

// The standard dialog of the each-deal window and the browse inside it, in y-up pixels (see
// y_up_geometry.h). The dialog opens at 790 x 500 pixels, centred on the desktop, and can be
// resized and maximised; the browse fills its drawing area but for a strip 24 pixels high along
// the top.
inline constexpr Size kStdDialogSize{790, 500};
inline constexpr int kBrowseTopStrip = 24;

// A font written as a compound name: the size in points, a full stop and the face name
// ("9.Courier New").
struct CompoundFont {
  int points = 0;
  std::string face;
  std::string name() const { return std::to_string(points) + "." + face; }
};

// The font of the dialog's drawing area: Courier New at 9 points plus the offset (-4 to +4).
CompoundFont stdDialogFont(int fontOffset);

// RESIZE: the browse's place in a drawing area of size `area`: at the area's origin (its
// lower-left corner), the full width and the height less the top strip.
Rect dealBrowseRect(Size area);

// The whole rows that fit in `height` pixels of a browse, after `fixedHeight` pixels of heading
// row and frame: the page size of the browse's data source. Never below 0.
int visibleRowCount(int height, int fixedHeight, int rowHeight);

}  // namespace kit
