#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace common {

// Helpers that read and format numbers, build short display texts in the current language
// (pSysLang at the moment of the call; Chinese texts are Big5), place low controls on tall
// desktops, read one system parameter and test a folder. None of them shows an error.

// The number in a text written with thousands separators: blanks trimmed, every "," removed,
// then read as val() reads ("  12,345  " -> 12345, "-1,000" -> -1000; no digits -> 0).
double STR2VAL(std::string_view text);

// The number rounded to 3 decimals as text, without blanks and without zeros after the point
// (2.5 -> "2.5", 10 -> "10", 0.0004 -> "0").
std::string CUTRZERO(double number);

// `value` rounded half up to `decimals` places by way of its written form: the value is written
// with decimals + 5 places, and the first of the five extra digits decides, so 1.2349999999 to 2
// places gives 1.24. A negative value is rounded as its magnitude and given its sign back (half
// away from zero, symmetric about 0), so that an oscillator's values below and above 0 round
// alike; a result of 0 is +0. A negative count of decimals counts as 0.
double ROUNDZNQ(double value, int decimals);

// The days of history the chart lines in use need. `inUse` and `days` hold nine entries each:
// moving averages 1-3, lines 1-3 of indicator panel A, lines 1-3 of panel B. When either panel
// shows "MACD", entries 4-9 of `inUse` are set, `days`[5] becomes twice the larger of entries 5
// and 6, and `days`[8] twice the larger of entries 8 and 9 (1-based; the lists are changed in
// place). The result is the largest entry of `days` whose flag is set, 0 when none is.
double FINDMAXINARY(const std::string& panelA, const std::string& panelB, std::vector<bool>& inUse,
                    std::vector<double>& days);

// The first line of `text` broken into lines of `width` display columns with word wrap: a line
// that does not fit ends at its last blank, a word longer than the width is cut at the width
// (never inside a Big5 character, which takes two columns), a tab advances to the next multiple
// of `tabWidth` columns, and CR LF, LF, CR or the soft return 0x8D LF end the line. The line is
// returned without trailing blanks; a width below 1 gives "".
std::string firstWrappedLine(std::string_view text, int width, int tabWidth);

// The first line of the memo NewsDesc of the current DLYNEWS record (the work area under the
// alias "DLYNEWS" of the active workspace), wrapped at `width` with a tab width of 3. "" when
// DLYNEWS is not open.
std::string GETDLYNEWS(int width);

// The About window's version line: "Version: " (Chinese "版本: ") followed by pVersion.
std::string SAYVERSION();

// The system's name: "Tolvo Stock" (Chinese "藍葉林股票系統").
std::string SAYSYSHEAD();

// The eight-byte label of a monitor level: 9 "  High  ", 0 "  Low   ", any other "   |    ";
// the Chinese labels are eight Big5 bytes too.
std::string SAYMONLEVEL(double level);

// The title of a column that holds counts when `value` is empty ("Total Present") and increases
// otherwise ("Inc %"). Empty as the table engine counts it: a text of blanks only, the number 0,
// the empty date, false.
std::string SAY612PCN(const xbase::Value& value);

// The display picture of a footer total.
std::string S430FOOTER();

// The row of a low control moved down on a tall desktop: `row` plus 18 from 1024 pixels of
// desktop height, 16 from 960, 14 from 900, 12 from 864, 9 from 768, 7 from 720, else 0.
double DYNAMICPOS(double row, int desktopHeight);
// The same for the desktop height that desktopHeightHook() reports.
double DYNAMICPOS(double row);

// The desktop height in pixels, set by the screen layer when it starts. Unset (no display, as
// in unattended runs and tests) the height counts as kDefaultDesktopHeight.
std::function<int()>& desktopHeightHook();
inline constexpr int kDefaultDesktopHeight = 768;

// "Y" when batch runs go in the background, "N" when they run in the foreground with their
// progress shown: STPARAM's BatRunBack, read with one shared try. When STPARAM cannot be opened
// (or holds no text there) the answer is empty, neither "Y" nor "N": the callers show an
// unattended run's progress only for "N", so such a run shows none.
std::string GETBACKRUN();

// True when a file can be created in `folder`: the trimmed name with "temp1234.txt" appended
// (no separator inserted, so the name must end with its own '/') is created, closed and deleted.
bool PATHISVALID(std::string_view folder);

// Every element in capitals (ASCII letters only; both bytes of a Big5 character are kept as they
// are, since a trail byte may look like a small letter). Returns the same list.
std::vector<std::string>& ARRAYTOUPPER(std::vector<std::string>& list);

}  // namespace common
