#pragma once

#include "platform/kit/generated_screen.h"

namespace texts {

// The Language editor: one row of STLANG (its key and its English and Chinese texts).
class Stm510e : public kit::FormScreen {
 public:
  Stm510e() : FormScreen("STM510E") {}
  std::string table() const override { return "StLang"; }

  // Edit variables, named like the fields.
  xbase::Value LangKey{std::string(40, ' ')};
  xbase::Value LangEng{std::string(46, ' ')};
  xbase::Value LangChi{std::string(46, ' ')};

  // Field checks.
  bool LANGKEY(int moment);
  bool LANGCHI(int moment);

  // Deleting runs the delete routine registered with the kit for STLANG (FormScreen::DEL).

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm510e& STM510E();
bool STM510EEXE(const std::string& state = "i");

}  // namespace texts
