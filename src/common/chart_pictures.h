#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/presentation_space.h"

namespace common {

// Pictures of what the chart has drawn, kept to be put back later or printed. Positions, sizes
// and rectangles are pixels of the presentation space, origin at its lower-left pixel, y upwards;
// a rectangle {x1, y1, x2, y2} runs from its lower-left to its upper-right pixel, both included.
// None of these keeps state; each works only on what it is given.

// GRASAVESCREEN: a new bitmap of width x height pixels holding a copy of the rectangle of `ps`
// whose lower-left pixel is `pos`; `ps` is not changed. The bitmap is the caller's and stays as
// it is whatever is drawn on `ps` afterwards.
gfx::Bitmap GRASAVESCREEN(const gfx::PresentationSpace& ps, gfx::Point pos, gfx::Size size);

// GRARESTSCREEN: puts the whole bitmap back into `ps`, unscaled, with its lower-left pixel at
// `pos`: exactly the pixels that were saved.
void GRARESTSCREEN(gfx::PresentationSpace& ps, gfx::Point pos, const gfx::Bitmap& bitmap);

// GRARESTSCREEN2: puts the `source` rectangle of the bitmap into the `target` rectangle of `ps`,
// stretched or shrunk to fit. With target equal to source the saved pixels come back unchanged;
// {x, y1, x, y2} is the single column at x from y1 to y2.
void GRARESTSCREEN2(gfx::PresentationSpace& ps, gfx::Rect target, gfx::Rect source,
                    const gfx::Bitmap& bitmap);

// TOPRINTER: asks for a printer and prints the bitmap, whose width and height the caller gives,
// on one landscape page, scaled onto the printable area of the paper with blank bands as wide
// and as high as the printable area's left and bottom offsets at its right and above it. Where
// no printer is installed the page goes to a PDF file, offered as "chart.pdf" in the program's
// folder. Cancelling prints nothing and says nothing; output that cannot be started or finished
// is reported in the error box. The bitmap stays the caller's, unchanged.
void TOPRINTER(const gfx::Bitmap& bitmap, int width, int height);

}  // namespace common
