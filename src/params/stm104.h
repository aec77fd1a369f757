#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace params {

// Stock type editor: one row of STTYPE, its code (the key, in capitals) and its English and
// Chinese descriptions.
class Stm104e : public kit::FormScreen {
 public:
  Stm104e() : FormScreen("STM104E") {}
  std::string table() const override { return "StType"; }

  // Edit variables, named like the fields.
  xbase::Value TypeCode{std::string(3, ' ')};
  xbase::Value TypeEng{std::string(26, ' ')};
  xbase::Value TypeChi{std::string(26, ' ')};

  // The field check of the type code.
  bool TYPECODE(int moment);

  std::string duplicateMessage() const override;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// Stock Type Maintenance: the browse of STTYPE in type-code order, with Insert and Modify
// through the stock type editor and Delete through the table's delete routine.
class Stm104 : public kit::ListWithEditor<Stm104e> {
 public:
  Stm104() : ListWithEditor("STM104") {}
  std::string table() const override { return "StType"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm104& STM104();
bool STM104EXE();
Stm104e& STM104E();
bool STM104EEXE(const std::string& state = "i", kit::InheritedValues inherited = {});

}  // namespace params
