#pragma once

#include <array>
#include <string>

#include "platform/kit/generated_screen.h"

namespace shell {

// The About window: the product title in the current language, the domain text of FTPSRV, the
// version line, and the button "Disclaimer". It reads FTPSRV (opened through the data
// dictionary while the window is open) and writes nothing.
class About : public kit::FormScreen {
 public:
  About() : FormScreen("About") {}
  std::string table() const override { return "FTPSRV"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

About& ABOUT();
// ABOUTEXE: "2.About". True when the window was shown and closed; false when it was open
// already or FTPSRV could not be opened.
bool ABOUTEXE(const std::string& state = "i");

// The Disclaimer window: a fixed statement of nine lines in the language of the moment it is
// opened, and an OK button that closes it.
class Disclaimer : public kit::FormScreen {
 public:
  Disclaimer() : FormScreen("Disclam") {}

  // The nine lines of this opening.
  std::array<std::string, 9> xStr;

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Disclaimer& DISCLAIMER();
// DISCLAMEXE: sets the nine lines by pSysLang, then runs the window. True when it was shown and
// closed; false when it was open already.
bool DISCLAMEXE(const std::string& state = "i");

}  // namespace shell
