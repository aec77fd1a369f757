#include "chart/engine/chart_print.h"

#include "common/chart_pictures.h"

namespace chart {

std::string printNotice() {
  return "Tolvo Stock - Copyright (C) its maker. All rights reserved.";
}

gfx::Bitmap chartPrintPicture(ChartState& s) {
  s.oPs.setFont(s.font(FontId::k08));
  s.oPs.setColor(color::kPaleGrey);
  // On the price panel's top line: the line stays whole under the text, its descenders too.
  const int descent = -s.oPs.textBox({0, 0}, printNotice()).y1;
  s.oPs.text({s.xInnerX1, s.xInnerY4 + 2 + descent}, printNotice());
  int width = s.xInnerX2 + 5;
  int height = s.xInnerY5 - s.xInnerY1 + 45;
  return common::GRASAVESCREEN(s.oPs.space(), {0, s.xInnerY1 - 45}, {width, height});
}

void PRINTRTN(ChartState& s) {
  gfx::Bitmap picture = chartPrintPicture(s);
  common::TOPRINTER(picture, picture.size().width, picture.size().height);
}

}  // namespace chart
