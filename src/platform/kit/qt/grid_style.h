#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <array>
#include <string>
#include <utility>

#include "platform/kit/font_settings.h"

namespace kit {

// Where the kit's 25 x 80 character grid and its colour strings meet Qt: the one place that
// turns grid rows and columns into pixels and "B+/G" into colours.
class GridStyle {
 public:
  // The style of the fonts in use: measured again once they have changed (a new settings file).
  static const GridStyle& get();

  // A fixed-pitch font that also has CJK glyphs (through fallback), the grid's font.
  const QFont& font() const { return font_; }
  // The font of the widgets of `role`: the settings' size and face (the grid font's face when
  // the settings give none).
  QFont roleFont(FontRole role) const;
  // A cell is as wide as the widest letter and as high as the tallest line of the fonts drawn on
  // the grid (texts, displays, fields, choices, buttons, browses), so that a text of n letters
  // (a Chinese letter takes two) shows whole in n cells whatever sizes the settings give.
  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  // The height of a cell of the grid font alone (the fonts' usual 11 points).
  int fixedCellHeight() const { return fixedCellHeight_; }

  // Pixels of rows top..bottom and columns left..right (inclusive) of a window's grid.
  QRect cells(int top, int left, int bottom, int right) const;
  QRect cell(int row, int col, int width) const { return cells(row, col, row, col + width - 1); }

  // "B+/G": foreground letter(s) with '+' for bright, '/', background with '*' for bright.
  // Letters: N black, B blue, G green, BG cyan, R red, RB magenta, GR brown (yellow when
  // bright), W grey (white when bright).
  static std::pair<QColor, QColor> colours(const std::string& spec);
  // A colour number of the platform's colour table, as the colour rules of browse columns give
  // them (kColourWhite ... in window.h).
  static QColor platformColour(int number);

 private:
  GridStyle();
  // True when the fonts in use are those the cells were measured from.
  bool measuresCurrentFonts() const;
  std::array<FontSpec, kFontRoles> measuredFrom_;
  QFont font_;
  int cellWidth_ = 8;
  int cellHeight_ = 18;
  int fixedCellHeight_ = 18;
};

}  // namespace kit
