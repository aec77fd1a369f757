#pragma once

#include "platform/kit/generated_screen.h"
#include "texts/stm510e.h"

namespace texts {

// Language Maintenance: the browse over the keyed screen texts of STLANG, with Insert, Modify
// and Delete through the Language editor, Seek and Search.
class Stm510 : public kit::ListWithEditor<Stm510e> {
 public:
  Stm510() : ListWithEditor("STM510") {}
  std::string table() const override { return "StLang"; }

  // The search text, kept for the whole run (40 blanks before the first search).
  std::string searchKey = std::string(40, ' ');

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm510& STM510();
bool STM510EXE();
// Seek: asks for a key and soft-seeks it in STLANG.
void XSTM512();
// Search: asks for a text and moves to the next row that contains it.
void XSTM513();

// Registers the screens of this subsystem with the program's screen registry.
void registerScreens();

}  // namespace texts
