#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"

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

// The template a date field is typed in: the picture's template, else "99/99/9999" (day, month,
// four-digit year). Its "9" positions take digits; its other characters (the slashes) stand.
std::string dateTemplate(std::string_view picture);

// The date a text typed under the date template of `picture` stands for. The slashes belong to
// the template, so digits typed without them fill its digit positions in order ("01032024" is
// 01/03/2024); the year takes exactly the digits the template gives it. Only a text of nothing
// but blanks and slashes is the empty date; nothing when the text is no real date (a digit too
// many or too few, 31/02/2025, letters).
std::optional<xbase::Date> typedDate(std::string_view picture, std::string_view typed);

// True when a key press (a kit key code) that comes first in an input under the function K
// clears the offered text: a character typed, Backspace or Del. Cursor keys and the keys that end
// the input (Enter, Esc, Tab) leave the text as offered.
bool clearsOfferedText(int keyCode);

}  // namespace kit
