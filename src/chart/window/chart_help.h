#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"

namespace chart {

// The chart's help screen: thirteen fixed lines of hints and the colour legend of the chart's
// bottom bars (English in every language), and an Exit button. It opens no table.
class ChartHelp : public kit::FormScreen {
 public:
  ChartHelp() : FormScreen("STM500H") {}

 protected:
  std::unique_ptr<kit::Window> build() override;
};

ChartHelp& STM500H();
// STM500HEXE: runs the help screen; false when it is open already.
bool STM500HEXE(const std::string& state = "i");

}  // namespace chart
