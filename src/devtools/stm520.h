#pragma once

#include <array>
#include <string>

#include "platform/kit/param_form.h"

namespace devtools {

// Link list generator: one line per stock of the chosen types, made of eight user strings with
// the stock code (five digits) put in at the chosen places among them, CR LF. The inputs but
// the types are kept in STM520 for the next use.

// The line of a stock: strings 1..8 without the blanks around them, with `code` before string 1
// when place 1 is chosen, between strings n-1 and n for place n, after string 8 for place 9.
std::string linkLine(const std::array<std::string, 8>& strings, const std::array<bool, 9>& places,
                     const std::string& code);

void XSTM520();

// STM520F, the form of the link list generator.
class Stm520f : public kit::ParamForm {
 public:
  Stm520f();

  xbase::Value sOutFile{std::string(50, ' ')};
  xbase::Value sTypeCode{std::string(15, ' ')};
  std::array<xbase::Value, 8> sStr;
  std::array<xbase::Value, 9> sSelect;
  xbase::Value sNeedSave{true};

  // PREVIEW520: the line of the inputs as they stand, with the code 00005, in a text window.
  void PREVIEW520();

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm520f& STM520F();

}  // namespace devtools
