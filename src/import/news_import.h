#pragma once

#include <string>
#include <vector>

#include "platform/xbase/date.h"

namespace import {

// The news import: a text file of news items, one a line "Code | dd/mm/yyyy | news string",
// into DLYNEWS. Every line is checked against the stock master, the trading days, the stored
// news and the earlier lines of the file; only when no line fails are the items written. In
// append mode an item whose stock and date already have news extends that row's text.
//
// The file is read byte for byte, lines ending in CR LF, at most 300 bytes at a time (a longer
// line comes as several lines). Blanks around a line and around each field are ignored; a blank
// line is skipped but counted. The first "|" ends the code, the second the date; the rest is
// the text, further bars included. The code is the number the field begins with (0 when none);
// the date is read as dd/mm/yyyy.

// One line's fields.
struct NewsLine {
  int code = 0;
  xbase::Date day;
  std::string text;
};
// The fields of a line whose blanks at both ends and line end are removed.
NewsLine parseNewsLine(const std::string& line);

// The process, started from the stock master's menu. It works on the open STMAST (order
// STMAST1) and DLYNEWS (order DLYNEWS1) of the active workspace, opening them shared itself when
// they are not open, and puts their current rows back at the end; it opens RESTDAY shared.
void XSTM106();

}  // namespace import
