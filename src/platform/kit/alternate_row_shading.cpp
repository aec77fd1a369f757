/*
 * Keeps one parity flag choosing which visible rows are shaded; odd scrolls flip it.
 */
#include "platform/kit/alternate_row_shading.h"

namespace kit {

bool AlternateRowShading::painted(int position, bool hasData) const {
  bool even = position % 2 == 0;
  return hasData && even == evenRow_;
}

void AlternateRowShading::scrolled(int rows) {
  if (rows % 2 != 0) {
    evenRow_ = !evenRow_;
  }
}

}  // namespace kit
