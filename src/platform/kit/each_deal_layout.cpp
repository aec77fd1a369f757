/*
 * Derives the each-deal dialog's font, and the browse's rectangle and page size, from the sizes
 * passed in.
 */
#include "platform/kit/each_deal_layout.h"

#include <algorithm>

namespace kit {
namespace {

constexpr int kBasePoints = 9;
constexpr const char* kFace = "Courier New";

}  // namespace

CompoundFont stdDialogFont(int fontOffset) {
  return {kBasePoints + fontOffset, kFace};
}

Rect dealBrowseRect(Size area) {
  return {{0, 0}, {area.width, std::max(0.0, area.height - kBrowseTopStrip)}};
}

int visibleRowCount(int height, int fixedHeight, int rowHeight) {
  if (rowHeight <= 0) {
    return 0;
  }
  // Example: height 200, fixedHeight 40 and rowHeight 16 give 160 / 16 = 10 rows; integer division
  // drops a partial row.
  return std::max(0, (height - fixedHeight) / rowHeight);
}

}  // namespace kit
