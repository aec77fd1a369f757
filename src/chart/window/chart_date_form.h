#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/param_form.h"
#include "platform/xbase/date.h"
#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace chart {

// The chart's date form: the last day of the chart. It starts at the caller's PRIVATE xNewDate;
// "Add 30" moves 30 days on (to the Friday before on a weekend, refused past today), "Latest"
// sets the latest trading day given in `latest`; OK hands the date back to xNewDate and sets
// xRet. The date must be given, not after today and a weekday.
class ChartDateForm : public kit::ParamForm {
 public:
  ChartDateForm() : ParamForm("STM500F") {}

  xbase::Value sNewDate{xbase::Date()};
  xbase::Date latest;

  bool SNEWDATE(int moment);
  void INCNEWDATE();
  void SETLATESTD();

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

ChartDateForm& STM500F();
bool STM500FEXE(const std::string& state = "a");

// The screen texts of the chart's forms, in both languages.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry);

}  // namespace chart
