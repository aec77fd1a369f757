#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace params {

// System Parameter: the one record of STPARAM, shown in view and changed in one edit after
// "Modify" under the record's lock.
class Stm200 : public kit::FormScreen {
 public:
  Stm200() : FormScreen("STM200") {}
  std::string table() const override { return "StParam"; }

  // Edit variables, named like the fields.
  xbase::Value BatRunBack{std::string(1, ' ')};
  xbase::Value TotPassDy1{0.0};
  xbase::Value MovePcn1{0.0};
  xbase::Value TotPassDy2{0.0};
  xbase::Value MovePcn2{0.0};
  xbase::Value TotPassDy3{0.0};
  xbase::Value MovePcn3{0.0};
  xbase::Value TotPassDy4{0.0};
  xbase::Value MovePcn4{0.0};
  xbase::Value RawHtmPath{std::string(60, ' ')};
  xbase::Value ChartFont{std::string(2, ' ')};
  xbase::Value ChartGrid{std::string(1, ' ')};
  xbase::Value Ta2Chart{std::string(1, ' ')};
  xbase::Value NeedDetlDa{std::string(1, ' ')};
  xbase::Value TlTradePth{std::string(40, ' ')};
  xbase::Value IsTlTrade{false};
  xbase::Value MthCutDay{std::string(2, ' ')};

  // Field checks and the detail check box's change routine.
  bool RAWHTMPATH(int moment);
  bool MTHCUTDAY(int moment);
  void SHOWDETLHP();

  bool DEL(bool ask = false) override;

 protected:
  std::unique_ptr<kit::Window> build() override;
  void recordToVariables() override;
  void confirmed() override;
};

Stm200& STM200();
bool STM200EXE(const std::string& state = "i");

}  // namespace params
