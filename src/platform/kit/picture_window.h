#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

// What happens in a picture window, in the order it happened. Positions are pixels of the
// picture, origin at its lower-left pixel, y upwards; key codes are the kit's key codes.
struct PictureEvent {
  enum class Kind { kKey, kButtonDown, kButtonUp, kClick, kMotion, kActivate, kClose };
  Kind kind = Kind::kKey;
  int key = 0;
  int x = 0;
  int y = 0;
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
  virtual void setTitle(const std::string& title) = 0;
};

struct PictureWindowSpec {
  std::string title;  // Big5
  int width = 0;      // the picture's size in pixels
  int height = 0;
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
