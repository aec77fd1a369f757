#pragma once

#include <QRect>

#include "platform/kit/y_up_geometry.h"

namespace kit {

// The one turn from the program's y-up geometry to Qt's: `r`, given from the lower-left corner
// of a drawing area `parentHeight` high, as a rectangle from that area's top-left corner. Each
// edge is rounded down to a whole pixel, so parts that meet in y-up still meet on screen.
QRect toQtRect(const Rect& r, int parentHeight);

}  // namespace kit
