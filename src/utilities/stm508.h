#pragma once

#include <string>

#include "platform/kit/param_form.h"

namespace utilities {

// Font size change: the sizes of the kit's seven font groups, read from the program's settings
// file (the size and face of each group's leading key), and the chart's font offset in STPARAM.
// OK rewrites the eleven font keys of the file in one replacement (every other line kept) and
// stores the offset; the new sizes show after the next start, the offset in every chart window
// opened afterwards.
void XSTM508();

// STM508F, the form of the sizes (each 4 to 16) and the chart offset ("-4" .. "+4").
class Stm508f : public kit::ParamForm {
 public:
  Stm508f() : ParamForm("STM508F") {}

  xbase::Value sAppFontV{0.0};
  xbase::Value sGetFontV{0.0};
  xbase::Value sBrwFontV{0.0};
  xbase::Value sBtnFontV{0.0};
  xbase::Value sRadFontV{0.0};
  xbase::Value sCkbFontV{0.0};
  xbase::Value sSpnFontV{0.0};
  xbase::Value sChartFont{std::string(2, ' ')};

  // The range check of a size field; the check of the chart offset.
  static bool sizeInRange(const xbase::Value& size, int moment);
  bool SCHARTFONT(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm508f& STM508F();

}  // namespace utilities
