#pragma once

class QKeyEvent;

namespace kit {

// Key codes of the key waits, as the system's code compares them: printable characters are
// their byte value; Enter 13, Esc 27, Backspace 8, Tab 9, Up 5, Down 24, Left 19, Right 4,
// Page Up 18, Page Down 3, Home 1, End 6, Ins 22, Del 7, F1 28, F2..F10 -1..-9.
// 0 for a key without a code (a lone Shift).
int keyCode(const QKeyEvent& event);

}  // namespace kit
