#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

class Window;
class FormEdit;

// What shows one window and takes the user's actions in it: a Qt window on screen, or the test
// driver's scripted stand-in. The kit's calls reach it; the screens never do.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Shows the window (again) with what its controls and rows hold now.
  virtual void show() = 0;
  // Controls and browse rows show the current values (TBDISITM, TBSTAB).
  virtual void refresh() = 0;
  // Waits for the next action and returns its mnemonic (TBINK): a posted action (DBACT2KBD)
  // first, else a key, menu choice or button of this window. Navigation inside a browse or a
  // form is handled inside and returns no action.
  virtual std::string waitAction() = 0;
  // Runs an edit of the form (TBGET) until it is saved ("wri", confirmed by `edit`) or
  // cancelled ("esc"); true when saved.
  virtual bool edit(FormEdit& edit) = 0;
  // Ends the window (TBEND); the window object stays for the next open.
  virtual void end() = 0;
};

// Makes the host of a window; installed once (the Qt window layer, or the test driver).
using HostFactory = std::function<std::unique_ptr<WindowHost>(Window&)>;
HostFactory setHostFactory(HostFactory factory);
std::unique_ptr<WindowHost> makeHost(Window& window);

}  // namespace kit
