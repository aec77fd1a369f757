#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace params {

// Spread table editor: one row of SPREAD, "Price : > start <= end" and "Spread : tick"; a band
// start already in the table is refused, nothing else is checked.
class Stm202e : public kit::FormScreen {
 public:
  Stm202e() : FormScreen("STM202E") {}
  std::string table() const override { return "Spread"; }

  // Edit variables, named like the fields.
  xbase::Value SpreadFm{0.0};
  xbase::Value SpreadTo{0.0};
  xbase::Value SpreadPr{0.0};

  // The field check of the band start.
  bool SPREADFM(int moment);

  std::string duplicateMessage() const override;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// Spread Table: the price bands of SPREAD with their ticks, in ascending order of the band
// start; a view only: its menu offers nothing but Exit. Its add and modify routines (ANR, MCR)
// open the spread table editor; no menu entry runs them.
class Stm202 : public kit::ListWithEditor<Stm202e> {
 public:
  Stm202() : ListWithEditor("STM202") {}
  std::string table() const override { return "Spread"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm202& STM202();
bool STM202EXE();
Stm202e& STM202E();
bool STM202EEXE(const std::string& state = "i", kit::InheritedValues inherited = {});

}  // namespace params
