/*
 * Keeps the installed display in a function-local static; setPictureDisplay swaps the new one in
 * and hands back the old.
 */
#include "platform/kit/picture_window.h"

#include <utility>

namespace kit {
namespace {

std::unique_ptr<PictureDisplay>& installed() {
  static std::unique_ptr<PictureDisplay> display;
  return display;
}

}  // namespace

PictureDisplay* pictureDisplay() {
  return installed().get();
}

std::unique_ptr<PictureDisplay> setPictureDisplay(std::unique_ptr<PictureDisplay> next) {
  std::swap(installed(), next);
  return next;
}

}  // namespace kit
