#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace alerts {

// Alert editor: one STALERT row, its stock (with the names from STMAST), the switches, the tone
// count, the trade dates, the operator and the target price. "Clear Date" empties the match
// date at once, so that the compare run tests the alert again.
class Stm420e : public kit::FormScreen {
 public:
  Stm420e() : FormScreen("STM420E") {}
  std::string table() const override { return "StAlert"; }

  // Edit variables, named like the fields.
  xbase::Value StCode{0.0};
  xbase::Value NeedComp{std::string(" ")};
  xbase::Value NeedPopup{std::string(" ")};
  xbase::Value LastRun{xbase::Date()};
  xbase::Value DateFm{xbase::Date()};
  xbase::Value DateTo{xbase::Date()};
  xbase::Value Operand{std::string(2, ' ')};
  xbase::Value StPrice{0.0};
  xbase::Value Descript2{std::string(55, ' ')};
  xbase::Value NeedSound{std::string(" ")};

  // Field checks (moment 1 before entry, 2 on leaving, 3 on confirm).
  bool STCODE(int moment);
  bool DATETO(int moment);
  bool OPERAND(int moment);
  bool STPRICE(int moment);
  bool NEEDSOUND(int moment);
  // Empties LastMatch of the alert being modified, at once.
  bool CLEARMATCH();

 protected:
  std::vector<std::pair<std::string, int>> tables() const override {
    return {{"StAlert", 1}, {"StMast", 1}};
  }
  std::unique_ptr<kit::Window> build() override;
  void recordToVariables() override;
};

// Stock Price Compare: the list of the alerts in STALERT1 order, with Insert, Modify and
// Delete through the editor, Start Compare (the interactive compare run) and Chart.
class Stm420 : public kit::ListWithEditor<Stm420e> {
 public:
  Stm420() : ListWithEditor("STM420") {}
  std::string table() const override { return "StAlert"; }

 protected:
  std::vector<std::pair<std::string, int>> tables() const override { return {{"StAlert", 1}}; }
  std::unique_ptr<kit::Window> build() override;
};

Stm420& STM420();
bool STM420EXE();
Stm420e& STM420E();
bool STM420EEXE(const std::string& state = "i");

}  // namespace alerts
