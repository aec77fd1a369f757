#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace params {

// Non-trade day editor: one row of RESTDAY; a date already in the table, a Saturday and a
// Sunday are refused.
class Stm107e : public kit::FormScreen {
 public:
  Stm107e() : FormScreen("STM107E") {}
  std::string table() const override { return "RestDay"; }

  // Edit variables, named like the fields.
  xbase::Value TxDate{xbase::Date()};
  xbase::Value Descript{std::string(30, ' ')};

  // Field checks.
  bool TXDATE(int moment);
  bool DESCRIPT(int moment);

  std::string duplicateMessage() const override;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// Non-Trade Date: the browse of RESTDAY, the latest day first, with each day's weekday number,
// and Insert and Modify through the non-trade day editor and Delete through the table's delete
// routine.
class Stm107 : public kit::ListWithEditor<Stm107e> {
 public:
  Stm107() : ListWithEditor("STM107") {}
  std::string table() const override { return "RestDay"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// The weekday number a row shows: 0 Sunday ... 6 Saturday, -1 for an empty date.
int weekDayNumber(xbase::Date date);

Stm107& STM107();
bool STM107EXE();
Stm107e& STM107E();
bool STM107EEXE(const std::string& state = "i", kit::InheritedValues inherited = {});

}  // namespace params
