#pragma once

#include <string>

namespace texts {

// Message table 1: the numbered standard texts that the form kit asks for through its hook
// (button captions, key names, prompts, errors, progress texts, menu labels), which the
// program's own screens use too (1000-1008). Ids 1-193, 195-438, 446-459, 494-547, 554-570,
// 572-658, 660-664, 669-693, 703-712, 800-801 and 1000-1008 (660 ids), each with one non-empty
// text per language. Texts are bytes: English in code page 437, Chinese in Big5.
//
// Marks left to the kit: "//" starts a new line, "^" before a letter marks the hot key (English
// only), "%VER%" (669) and "%FILE%" (679) are filled in by the kit.
//
// All of these are constants: they open nothing, keep no state and may run on any thread.

// The English text of `id` with every "│" (byte 179) removed; "" for an id not in the table
// (a number with a fraction included).
std::string XLANG1ENG(double id);

// The Chinese text of `id` (Big5), unchanged; "" for an id not in the table. Ids without a
// Chinese wording carry the English text, with the box-drawing and accented characters of a
// few of them replaced by ASCII.
std::string XLANG1CHI(double id);

// The kit's hook: the text of `id` in the current language, read from pSysLang at each call
// (English only when it is exactly "ENG").
std::string DFSTDMSG(double id);

// The text of `id` as windows show it: the text of DFSTDMSG, with the code-page-437 characters
// of the single-byte texts given as the Big5 characters of the program's text ("─", "■", "°" and
// the accented vowels), so that a run of "─" does not read as Big5 pairs. "º", which Big5 lacks,
// stays byte 167 and shows through the display's single-byte reading. The kit's hook.
std::string shownMessage1(double id);

// The kit's caption of a form window's state letter: "i" view (52), "a" insert (53), "m" modify
// (54), "d" delete (55), "c" copy (680), "q" query (681), through DFSTDMSG. Any other text (an
// upper-case letter, "", two letters) gives "".
std::string DBDESTATE(const std::string& state);

}  // namespace texts
