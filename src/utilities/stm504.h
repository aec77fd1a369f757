#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace utilities {

// Batch schedule editor: switches one BATRUN row on or off and sets its time window; the name
// and the two description lines are shown only.
class Stm504e : public kit::FormScreen {
 public:
  Stm504e() : FormScreen("STM504E") {}
  std::string table() const override { return "BatRun"; }

  // Edit variables, named like the fields.
  xbase::Value FuncName{std::string(12, ' ')};
  xbase::Value FuncDesc{std::string(30, ' ')};
  xbase::Value FuncDesc2{std::string(30, ' ')};
  xbase::Value NeedRun{std::string(" ")};
  xbase::Value TimeFm{std::string(5, ' ')};
  xbase::Value TimeTo{std::string(5, ' ')};

  // The field checks of the two times (moment 1 before entry, 2 on leaving, 3 on confirm).
  bool TIMEFM(int moment);
  bool TIMETO(int moment);

 protected:
  std::unique_ptr<kit::Window> build() override;
  void recordToVariables() override;
};

// Batch Run: the list of BATRUN in record order, with Modify through the editor and Start Batch,
// an interactive pass of the batch runner.
class Stm504 : public kit::ListWithEditor<Stm504e> {
 public:
  Stm504() : ListWithEditor("STM504") {}
  std::string table() const override { return "BatRun"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm504& STM504();
bool STM504EXE();
Stm504e& STM504E();
bool STM504EEXE(const std::string& state = "i");

}  // namespace utilities
