#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"

namespace shell {

// The main window "Menu": the application's one top-level window, a full-screen form bound to
// no table, with the product title, the menu tree of every feature on its menu bar, and a box
// with today's date and weekday and the first character of the program's folder. One object
// lives for the whole run and holds the module state: the window object `oWin` (rebuilt by the
// language switch), the loop flag `lBreak`, the state letter `cState`, the open counter, the
// inherited values and the open stack on which start-up opened STLANG.
class MainMenu : public kit::GeneratedScreen {
 public:
  MainMenu() : GeneratedScreen("Menu") {}

  kit::InheritedValues aInh;
  // Set by DF2QUIT: the run ends at once, without ending the window or closing its stack.
  bool quit = false;

  // The main loop (MENUINK).
  void loop() { INK(); }

 protected:
  std::unique_ptr<kit::Window> build() override;
  void INK() override;
};

MainMenu& menu();

// MENUACT: builds the main window when there is none and returns it; resets the loop flag.
kit::Window& MENUACT();
// MENUDBF: the main window's table step; opens nothing.
bool MENUDBF();
// MENUINK: runs passes until the loop flag is set or the user quits: redisplay the controls
// (the date of this moment), wait for the next action, and run the chosen menu entry. The
// action "esc" quits the program at once (DF2QUIT), without a question.
void MENUINK();
// MENUUPW: redisplays the controls of one display group ("#": all).
void MENUUPW(const std::string& group = "#");
// MENUEND: ends the main window with the closing mode.
void MENUEND(const std::string& closeMode);
// MENUBRK: sets the loop flag. Nothing calls it; the entry "Z1" sets the flag itself.
void MENUBRK();
// DF2QUIT: the immediate quit of the main loop.
void DF2QUIT();

// CHANGELANG: "3.Change Language". Toggles pSysLang between "ENG" and "CHI" ("ENG" from any
// other value) and stores it in STPARAM's SysLang (an exclusive open, one try with the retry
// question; a table without its record stores nothing); when STPARAM cannot be opened the
// language stays. In every case the main window is thrown away and built again, so that its
// title, labels and menu show the language now in force.
void CHANGELANG();

// Registers the shell's own features with the program's screen registry: "DOINDEX" (Reindex),
// "ABOUT", "CHANGELANG" and "SEEERRORLOG".
void registerScreens();

}  // namespace shell
