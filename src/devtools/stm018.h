#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/kit/param_form.h"

namespace devtools {

// Search and Extract: copies every line of a text file that holds a row's keywords into that
// row's output file, for up to ten rows, the lines in capitals. Lines are read up to 1900 bytes
// at a time. Capitals are made of the Latin letters only, and a keyword matches whole
// characters of the Big5 text: never from the second byte of a Chinese character.

inline constexpr size_t kLinePiece = 1900;

// The text with the Latin letters in capitals; the two bytes of a Big5 character stay as they
// are.
std::string big5Upper(std::string_view text);
// Whether `key` stands in `line` starting at a character of it (not inside a Big5 character).
bool containsChars(std::string_view line, std::string_view key);
// KEYWORDFIND: keyword A (not empty) in the line, and keyword B too when it is given.
bool KEYWORDFIND(std::string_view keyA, std::string_view keyB, std::string_view line);

void XSTM018();

// STM018F, the form of the input file, the output folder and the ten rows.
class Stm018f : public kit::ParamForm {
 public:
  Stm018f();

  xbase::Value sInFile{std::string(40, ' ')};
  xbase::Value sOutDir{std::string(40, ' ')};
  std::array<xbase::Value, 10> sOutF;
  std::array<xbase::Value, 10> sFilter;
  std::array<xbase::Value, 10> sFilterB;

  bool SINFILE(int moment);
  bool SOUTDIR(int moment);
  bool SOUTF(size_t row, int moment);
  bool SFILTERB(size_t row, int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm018f& STM018F();

}  // namespace devtools
