#pragma once

namespace kit {

// The painting rule of the coloured quick browse: every other visible row gets a light blue
// background (the text colour stays), and the pattern stays with the data rows while the list
// scrolls. Screen positions count from 1 at the top of the visible rows.
//
// While `evenRow` is true the rows at even positions are painted, otherwise those at odd ones.
// A scroll by an odd number of rows moves every data row to a position of the other parity, so
// it inverts `evenRow`; a scroll by an even number leaves it. A refresh and the moves to the top
// and to the bottom start again with the even positions, whatever data rows they hold. Rows
// without data (below a short list) are never painted.
class AlternateRowShading {
 public:
  bool evenRow() const { return evenRow_; }

  // True when the row at screen position `position` gets the shading colour.
  bool painted(int position, bool hasData) const;

  // The list scrolled by `rows` rows, down (positive) or up (negative).
  void scrolled(int rows);

  // RefreshAll, GoTop and GoBottom: the even positions are painted again.
  void reset() { evenRow_ = true; }

 private:
  bool evenRow_ = true;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The background of the painted rows.
inline constexpr Rgb kAlternateRowColour{201, 222, 245};

}  // namespace kit
