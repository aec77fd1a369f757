#pragma once

#include <QColor>

namespace gfx {

// The platform palette: colours are numbers 0 to 15.
//   0 white   1 black       2 blue       3 red        4 pink        5 green       6 cyan
//   7 yellow  8 dark grey   9 dark blue  10 dark red  11 dark pink  12 dark green 13 dark cyan
//   14 brown  15 pale grey
inline constexpr int kWhite = 0;
inline constexpr int kBlack = 1;
inline constexpr int kPaletteSize = 16;

// The colour of palette number `number`; a number outside the palette gives black.
QColor paletteColor(int number);

}  // namespace gfx
