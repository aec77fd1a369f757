#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// What happens in a picture window, in the order it happened. Positions are pixels of the
// picture, origin at its lower-left pixel, y upwards; key codes are the kit's key codes. kExpose:
// the window was restored after being minimised; its owner repaints the picture.
struct PictureEvent {
  enum class Kind {
    kKey,
    kButtonDown,
    kButtonUp,
    kClick,
    kMotion,
    kActivate,
    kClose,
    kControl,
    kExpose
  };
  Kind kind = Kind::kKey;
  int key = 0;  // the key code; for a control its new value (see PictureControl)
  int x = 0;
  int y = 0;
  std::string control;  // the id of the control used
};

// A control standing on the picture (it scrolls with it). Positions are those of its lower-left
// corner in pixels of the picture, origin at the picture's lower-left pixel, y upwards. Controls
// never take the keyboard focus, so typed keys keep reaching the picture. Using one queues a
// kControl event with its id and its new value: a button 0; a check box 1 ticked, 0 unticked; a
// radio button 1 (its group's other buttons lose their mark); a pick list the index of the item
// picked; a spin box its value. A frame is a line drawn round the rectangle of a group of
// controls, without a caption; it takes no input and stands behind the controls added after it.
struct PictureControl {
  enum class Kind { kButton, kCheck, kRadio, kPickList, kSpin, kFrame };
  Kind kind = Kind::kButton;
  std::string id;
  std::string caption;  // Big5
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string group;               // radio buttons of one group exclude one another
  std::vector<std::string> items;  // of a pick list, Big5
  int value = 0;                   // the mark, the item shown or the spin value at the start
  int minimum = 0;                 // of a spin box
  int maximum = 0;
  std::string fontFamily;  // empty: the kit's combo box or spin button font, else the default
  int fontPoints = 0;
};

// The pixels a picture window shows: 32-bit rows (0xffRRGGBB), the top row first.
struct PicturePixels {
  const unsigned char* bits = nullptr;
  int width = 0;
  int height = 0;
  int bytesPerLine = 0;
};

// A window that shows one picture drawn by its owner and hands the owner the keys and mouse
// actions made in it, one at a time, through the owner's own wait. A picture larger than the
// window scrolls. Events posted by the owner queue behind those already there; the kit's boxes
// never read this queue.
class PictureWindow {
 public:
  virtual ~PictureWindow() = default;
  // Shows `pixels` (copied) in the window and gives it the keyboard focus.
  virtual void present(const PicturePixels& pixels) = 0;
  // Waits for the next event of the window, keeping the program's windows working meanwhile.
  virtual PictureEvent next() = 0;
  // Queues `event` behind the events already waiting.
  virtual void post(const PictureEvent& event) = 0;
  // From now on the events go to `handler` one at a time, as the program's own event loop gets
  // to them, instead of waiting for next(): for a window that lives beside the others without
  // holding up its opener. The handler may end the window.
  virtual void deliverTo(std::function<void(const PictureEvent&)> handler) = 0;
  virtual void setTitle(const std::string& title) = 0;
  // While busy, the pointer over the window is the platform's wait pointer; the arrow again after.
  virtual void setBusy(bool busy) = 0;

  // Controls: added once, then changed by their id. Setting a value queues no event.
  virtual void addControl(const PictureControl& control) = 0;
  virtual void setControlValue(const std::string& id, int value) = 0;
  virtual void setControlCaption(const std::string& id, const std::string& caption) = 0;
  virtual void setControlEnabled(const std::string& id, bool enabled) = 0;
  // An empty family or no points: as for a control added without a font.
  virtual void setControlFont(const std::string& id, const std::string& family, int points) = 0;
};

struct PictureWindowSpec {
  std::string title;  // Big5
  int width = 0;      // the picture's size in pixels
  int height = 0;
  // A window its opener waits for takes the input from every other window while it is open; a
  // window beside the others stays usable together with the window that was in front when it
  // opened.
  bool modal = true;
  bool maximised = false;  // opens filling the desktop
};

// Where picture windows open: the display of the program (Qt), or nothing without a display.
class PictureDisplay {
 public:
  virtual ~PictureDisplay() = default;
  // The usable size of the desktop in pixels.
  virtual int desktopWidth() const = 0;
  virtual int desktopHeight() const = 0;
  virtual std::unique_ptr<PictureWindow> open(const PictureWindowSpec& spec) = 0;
};

// The display in force; nullptr when none is installed (a run without windows).
PictureDisplay* pictureDisplay();
// Installs `next` and returns the one it replaces.
std::unique_ptr<PictureDisplay> setPictureDisplay(std::unique_ptr<PictureDisplay> next);

}  // namespace kit
