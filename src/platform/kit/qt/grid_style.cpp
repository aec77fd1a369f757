#include "platform/kit/qt/grid_style.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include "platform/kit/window.h"

namespace kit {

const GridStyle& GridStyle::get() {
  static const GridStyle style;
  return style;
}

GridStyle::GridStyle() {
  font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font_.setPointSize(11);
  font_.setStyleHint(QFont::TypeWriter);
  QFontMetrics metrics(font_);
  cellWidth_ = std::max(7, metrics.horizontalAdvance(QLatin1Char('M')));
  cellHeight_ = std::max(14, metrics.height() + 6);
}

QRect GridStyle::cells(int top, int left, int bottom, int right) const {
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
  return bright ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

}  // namespace

std::pair<QColor, QColor> GridStyle::colours(const std::string& spec) {
  size_t slash = spec.find('/');
  std::string fg = spec.substr(0, slash);
  std::string bg = slash == std::string::npos ? std::string("N") : spec.substr(slash + 1);
  auto split = [](std::string part, char brightMark) {
    bool bright = false;
    std::string letters;
    for (char c : part) {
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
      return QColor(0, 0, 0);
  }
}

QFont GridStyle::roleFont(FontRole role) const {
  QFont f = font_;
  const FontSpec& spec = kitFont(role);
  if (spec.size > 0) {
    f.setPointSize(spec.size);
  }
  if (!spec.face.empty()) {
    f.setFamilies({QString::fromStdString(spec.face), font_.family()});
  }
  return f;
}

}  // namespace kit
