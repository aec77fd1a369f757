/*
 * Measures the kit's character grid from the fonts in the settings, and turns grid positions and
 * colour strings into Qt values. get keeps one style and builds it again whenever any role's size
 * or face differs from the fonts it was measured from. That way callers see cells sized for the
 * fonts in force. The constructor records those fonts first, then takes the cell width and height
 * from every font drawn on the grid. cells, colours and platformColour compute their results from
 * that measurement or from fixed tables.
 */
#include "platform/kit/qt/grid_style.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>

#include "platform/kit/window.h"

namespace kit {

const GridStyle& GridStyle::get() {
  static GridStyle style;
  // Runs on every call and compares each role's size and face with the copy saved at measurement.
  if (!style.measuresCurrentFonts()) {
    style = GridStyle();
  }
  return style;
}

GridStyle::GridStyle() {
  for (int i = 0; i < kFontRoles; ++i) {
    // Recorded first, so measuresCurrentFonts compares against exactly the fonts this measurement
    // used.
    measuredFrom_[static_cast<size_t>(i)] = kitFont(static_cast<FontRole>(i));
  }
  font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // roleFont starts from this font, so every role whose settings give no size keeps 11 points.
  font_.setPointSize(11);
  font_.setStyleHint(QFont::TypeWriter);
  // The widest letters of the Latin alphabet, and half of a Chinese letter (two bytes of Big5
  // take two cells), in whole pixels rounded up, as a text of n letters adds their fractions; a
  // fraction under 1/32 of a pixel is dropped (an 11-point letter is 9.02 pixels wide): over a
  // text of fewer than 32 letters it adds up to less than a pixel.
  static const QString kWide = QStringLiteral("MW");
  static const QChar kChinese(0x570B);
  const FontRole kOnGrid[] = {FontRole::kControl,     FontRole::kInputField, FontRole::kBrowser,
                              FontRole::kRadioButton, FontRole::kPushButton, FontRole::kCheckBox};
  double width = 0;
  double height = 0;
  for (FontRole role : kOnGrid) {
    QFontMetricsF metrics(roleFont(role));
    for (QChar c : kWide) {
      width = std::max(width, metrics.horizontalAdvance(c));
    }
    // A Chinese letter fills two cells, so only half its advance counts toward one cell.
    width = std::max(width, metrics.horizontalAdvance(kChinese) / 2);
    height = std::max(height, metrics.height());
  }
  cellWidth_ = std::max(7, static_cast<int>(std::ceil(width - 1.0 / 32)));
  // Six pixels are added to the tallest line's rounded-up height: a line of 17.3 pixels gives 18 +
  // 6 = 24, and never less than 14.
  cellHeight_ = std::max(14, static_cast<int>(std::ceil(height)) + 6);
  // Measured from the grid font alone, whatever sizes the settings give the roles.
  fixedCellHeight_ = std::max(14, static_cast<int>(std::ceil(QFontMetricsF(font_).height())) + 6);
}

bool GridStyle::measuresCurrentFonts() const {
  for (int i = 0; i < kFontRoles; ++i) {
    const FontSpec& now = kitFont(static_cast<FontRole>(i));
    const FontSpec& then = measuredFrom_[static_cast<size_t>(i)];
    // Only size and face are compared; any other change to a FontSpec does not cause a new
    // measurement.
    if (now.size != then.size || now.face != then.face) {
      return false;
    }
  }
  return true;
}

QRect GridStyle::cells(int top, int left, int bottom, int right) const {
  // Example: with 9 x 24 cells, cells(1, 2, 1, 11) is x 18, y 24, 90 x 24 pixels; row 0 starts at
  // y 0.
  return QRect(left * cellWidth_, top * cellHeight_, (right - left + 1) * cellWidth_,
               (bottom - top + 1) * cellHeight_);
}

namespace {

QColor colourOf(std::string letters, bool bright) {
  // The sixteen colours of the text screen.
  struct Entry {
    const char* name;
    QColor normal;
    QColor light;
  };
  static const Entry kTable[] = {
      {"N", QColor(0, 0, 0), QColor(85, 85, 85)},
      {"B", QColor(0, 0, 170), QColor(85, 85, 255)},
      {"G", QColor(0, 170, 0), QColor(85, 255, 85)},
      {"BG", QColor(0, 170, 170), QColor(85, 255, 255)},
      {"R", QColor(170, 0, 0), QColor(255, 85, 85)},
      {"RB", QColor(170, 0, 170), QColor(255, 85, 255)},
      {"GR", QColor(170, 85, 0), QColor(255, 255, 85)},
      {"W", QColor(170, 170, 170), QColor(255, 255, 255)},
  };
  for (const Entry& e : kTable) {
    if (letters == e.name) {
      return bright ? e.light : e.normal;
    }
  }
  // Letters not in the table give white when bright and black otherwise.
  return bright ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

}  // namespace

std::pair<QColor, QColor> GridStyle::colours(const std::string& spec) {
  size_t slash = spec.find('/');
  std::string fg = spec.substr(0, slash);
  // Without a slash the whole string is the foreground, and the background is black ("N").
  std::string bg = slash == std::string::npos ? std::string("N") : spec.substr(slash + 1);
  auto split = [](std::string part, char brightMark) {
    bool bright = false;
    std::string letters;
    for (char c : part) {
      // In either part, '+' and '*' both mark it bright and spaces are dropped, so " B + / G"
      // reads as bright blue on green.
      if (c == brightMark || c == '+' || c == '*') {
        bright = true;
      } else if (c != ' ') {
        letters += c;
      }
    }
    return std::make_pair(letters, bright);
  };
  auto [fgLetters, fgBright] = split(fg, '+');
  auto [bgLetters, bgBright] = split(bg, '*');
  return {colourOf(fgLetters, fgBright), colourOf(bgLetters, bgBright)};
}

QColor GridStyle::platformColour(int number) {
  switch (number) {
    case kColourWhite:
      return QColor(255, 255, 255);
    case kColourBlue:
      return QColor(0, 0, 230);
    case kColourRed:
      return QColor(210, 0, 0);
    case kColourPink:
      return QColor(230, 0, 170);
    case kColourGreen:
      return QColor(0, 150, 0);
    default:
      // Any number not in the table gives black.
      return QColor(0, 0, 0);
  }
}

QFont GridStyle::roleFont(FontRole role) const {
  QFont f = font_;
  const FontSpec& spec = kitFont(role);
  // A size of 0 or less keeps the grid font's 11 points.
  if (spec.size > 0) {
    f.setPointSize(spec.size);
  }
  if (!spec.face.empty()) {
    // The grid font's family comes after the face, so glyphs the face lacks come from the grid
    // font.
    f.setFamilies({QString::fromStdString(spec.face), font_.family()});
  }
  return f;
}

}  // namespace kit
