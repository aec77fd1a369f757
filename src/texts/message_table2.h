#pragma once

#include <string>

namespace texts {

// Message table 2: the numbered texts of the form kit's second hook, numbered apart from table 1
// (230 is "Error" here, "Move window" there): the print menu and its devices, PDF and image
// conversion, the font choice, the progress window, the calendar, the edit menu of a text field,
// the e-mail window, the kit's start-up messages, and the default titles of the error (230),
// warning (240) and question (250) boxes. Ids 1-40, 50-53, 60-62, 70-82, 90-100, 110, 120,
// 130-133, 140-167, 170-191, 200, 210-217, 230, 240, 250, 260-264, 270-274, 291, 294-295,
// 300-303, 310-312, 320, 10022-10027, 100140-100141, 100150-100155 and 100170-100172 (177 ids),
// each with one non-empty text per language. English texts are ASCII, Chinese texts Big5.
//
// Marks left to the windows: "//" starts a new line; "&" (and "^" in 21-33) before a letter
// marks the hot key. Blanks at either end are part of a text.
//
// All of these are constants: they open nothing, keep no state and may run on any thread (the
// kit runs its print, preview and progress windows in threads of their own).

// The English text of `id`, unchanged; "" for an id not in the table.
std::string XLANG2ENG(double id);

// The Chinese text of `id` (Big5); "" for an id not in the table. Ids without a Chinese wording
// carry the English text byte for byte, hot-key marks included.
std::string XLANG2CHI(double id);

// The kit's second hook: the text of `id` in the current language, read from pSysLang at each
// call (English only when it is exactly "ENG").
std::string DFSTDMSG1(double id);

}  // namespace texts
