#pragma once

#include <string>
#include <vector>

#include "platform/xbase/date.h"

namespace import {

// The two imports of a CSV file that the user picks: one stock's daily prices into DLYSUMY
// (XSTM108) and the market index into HSINDEX (XSTM109). A file is a header line, then one line
// per day:
//   price file  "YYYY-MM-DD,Dummy,High,Low,Close,Volume,Dummy", the stock code at the start of the
//               file's name ("00005.CSV" and "5.CSV" hold stock 5);
//   index file  "YYYY-MM-DD,Dummy,Dummy,Dummy,Close,Volume,Dummy", Close the index value.
// Lines end in CR LF or LF alone; the line end is detected and offered in the form. The whole
// file is checked first; a file with any refused line writes nothing and its refused lines are
// listed with their numbers (the header is line 1, blank lines count). "Check Only" ends a clean
// check before anything is written. Both run on the main thread with their tables open
// exclusively.

// The line end of a file: "CRLF" when its first 80 bytes hold CR LF, else "LF" when they hold LF,
// else "" (also for a file that is missing, unreadable or empty).
std::string DETECTLINEMODE(const std::string& path);

// One data line of a CSV file: its number in the file and its text, blanks at both ends and the
// line end removed. A line longer than 80 bytes with its line end comes as several pieces, each
// numbered as a line of its own.
struct CsvLine {
  int number = 0;
  std::string text;
};

// The data lines of the open file `handle` after the header, blank lines left out (but counted),
// read with the line end `delimiter`.
std::vector<CsvLine> readCsvLines(int handle, const std::string& delimiter);

// The seven fields of a data line: the first up to the first comma; each of the next five up to
// the next comma, the rest trimmed of blanks after each cut ("" when no comma is left, the rest
// staying for the following field); the seventh what remains.
std::vector<std::string> splitCsvLine(const std::string& line);

// The day of a data line from its fixed places: the year in characters 1-4, the month in 6-7,
// the day in 9-10; the empty date when they are no calendar date. `shown` receives the texts
// found as day + "/" + month + "/" + year.
xbase::Date csvLineDate(const std::string& line, std::string* shown = nullptr);

// The stock code of a price file: the number at the start of the name without its folder and
// its last four characters (".CSV"); 0 when the name begins with no number, 1000000 (no stock)
// when the number lies beyond a million either way.
int csvStockCode(const std::string& path);

// The menu processes: the price CSV import and the index CSV import.
void XSTM108();
void XSTM109();

}  // namespace import
