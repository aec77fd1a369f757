#include "platform/gfx/palette.h"

#include <array>

namespace gfx {

QColor paletteColor(int number) {
  static constexpr std::array<QRgb, kPaletteSize> kColors = {
      0xFFFFFF,  // white
      0x000000,  // black
      0x0000FF,  // blue
      0xFF0000,  // red
      0xFF00FF,  // pink
      0x00FF00,  // green
      0x00FFFF,  // cyan
      0xFFFF00,  // yellow
      0x808080,  // dark grey
      0x000080,  // dark blue
      0x800000,  // dark red
      0x800080,  // dark pink
      0x008000,  // dark green
      0x008080,  // dark cyan
      0x808000,  // brown
      0xC0C0C0,  // pale grey
  };
  if (number < 0 || number >= kPaletteSize) {
    return QColor(Qt::black);
  }
  return QColor(kColors[static_cast<size_t>(number)]);
}

}  // namespace gfx
