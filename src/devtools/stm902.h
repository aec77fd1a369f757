#pragma once

#include <string>

#include "platform/kit/generated_screen.h"
#include "platform/kit/param_form.h"

namespace devtools {

// Date Different: the weekdays and the calendar days from Date 1 to Date 2, and the date some
// days before or after Date 1, each shown in a box. It opens no table and stores nothing.
class Stm902 : public kit::ParamForm {
 public:
  Stm902() : ParamForm("STM902") {}

  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sTotPassDy{0.0};

  // The texts the four buttons show.
  std::string weekdays() const;
  std::string calendarDays() const;
  std::string shifted(int sign) const;

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm902& STM902();
bool STM902EXE(const std::string& state = "i");

// Change Daily Data Path: points the daily data folder at another existing folder for the rest
// of the run. The folder is taken as typed ('/' for the folder mark; names keep their case).
class Stm908 : public kit::ParamForm {
 public:
  Stm908() : ParamForm("STM908") {}

  xbase::Value sInFile{std::string(40, ' ')};

  bool SINFILE(int moment);
  // The edit; on OK the daily data folder becomes the folder typed.
  bool GET(const std::string& state) override;

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm908& STM908();
bool STM908EXE(const std::string& state = "i");

// Processes of the Develop group that do nothing; their menu entries are never active.
void XSTM805();
void XSTM905();
void XSTM906();

}  // namespace devtools
