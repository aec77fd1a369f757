#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace params {

// HKEX Url Format: the one record of HKEXURL, the left part, date-format word and right part of
// the main board's and the growth board's daily quotation page addresses, each board with a
// sample line of its three parts run together.
class Stm204 : public kit::FormScreen {
 public:
  Stm204() : FormScreen("STM204") {}
  std::string table() const override { return "HkexUrl"; }

  // Edit copies, named like the fields.
  xbase::Value MUrlLeft{std::string(80, ' ')};
  xbase::Value MUrlFmt{std::string(8, ' ')};
  xbase::Value MUrlRight{std::string(20, ' ')};
  xbase::Value GUrlLeft{std::string(80, ' ')};
  xbase::Value GUrlFmt{std::string(8, ' ')};
  xbase::Value GUrlRight{std::string(20, ' ')};

  // Field checks of the two date-format words.
  bool MURLFMT(int moment);
  bool GURLFMT(int moment);

  // The sample lines: left part, format word and right part, each trimmed, run together.
  std::string mainSample() const;
  std::string gemSample() const;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm204& STM204();
bool STM204EXE(const std::string& state = "i");

}  // namespace params
