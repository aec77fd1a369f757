#pragma once

#include <string>
#include <string_view>

namespace kit {

// The picture of a one-line input, as the kit's input windows apply it while the user types. A
// picture is an optional function part, "@" and function letters up to the first blank, followed
// by a template: "@K !!!!" has the functions K and the template "!!!!".
//
// - The template's width limits the text, in bytes (a double-byte character is never split).
//   A "!" position turns a letter typed there into a capital; other template characters take
//   any byte as it is.
// - Function "!" turns every letter into a capital; function "K" clears the offered text when
//   the first key pressed is one that edits (see clearsOfferedText).
// Only ASCII letters change case; the second byte of a Big5 character is never touched.
struct InputPicture {
  bool clearsOnFirstKey = false;  // function K
  bool allCapitals = false;       // function !
  std::string mask;               // the template; empty: no limit, no capitals by position
};

InputPicture parseInputPicture(std::string_view picture);

// The Big5 text as the picture lets it stand: cut to the template's width and with capitals
// where the picture asks for them.
std::string applyInputPicture(const InputPicture& picture, std::string_view text);

// True when a number typed under the picture (blanks and thousands separators ignored) fits its
// positions as the user types it: digits, one leading "-" that takes an integer position, and a
// "." only when the template shows decimals, with no more digits on either side of the point than
// the template holds. A partial entry ("", "-", "12.") fits. Without a template any number fits.
bool numberFitsPicture(std::string_view picture, std::string_view typed);

// True when a key press (a kit key code) that comes first in an input under the function K
// clears the offered text: a character typed, Backspace or Del. Cursor keys and the keys that end
// the input (Enter, Esc, Tab) leave the text as offered.
bool clearsOfferedText(int keyCode);

}  // namespace kit
