#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace common {

// Date, weekday and time helpers. None of them opens a table or keeps state, and none knows the
// non-trade days: a weekend is Saturday or Sunday. Texts follow pSysLang at the moment of the call
// (English when it is exactly "ENG", Traditional Chinese in Big5 otherwise).

// The trade date in a report file name "Byymmdd...": characters 2-3 are the year within 2000 to
// 2099, 4-5 the month, 6-7 the day; the board letter in front is ignored. "M190315.TXT" gives
// 15/03/2019. Characters that do not form a valid date give the empty date.
xbase::Date GETTRADEDATE(std::string_view fileName);

// "Jan" to "Dec" for the months 1 to 12; "xxx" for any other number, fractions included.
std::string GETMONTH2CHAR(double month);

// 1 to 12 when the whole text, in capitals, is exactly "JAN" ... "DEC"; 0 otherwise (blanks
// around the name or a full month name give 0).
int GETMONTH2NUM(std::string_view monthName);

// The weekday digit: Monday "1" ... Saturday "6", Sunday "7". The empty date gives one blank,
// so that a weekday shown beside a date still being typed stays one character wide and empty.
std::string DOWSTR(xbase::Date date);

// The bracketed weekday label of a date: "(Wed)" in English, " (三)" in Chinese; both five bytes
// wide. The empty date gives DOWSTR's blank unchanged.
std::string GETWEEK(xbase::Date date);

// True when the text is empty, only blanks, or a time "hh:mm" with hh at most 23 and mm at most 59
// (only characters 1-2 and 4-5 are read, so "12:345" passes and "9:30" does not). Shows nothing.
bool TIMEOK(std::string_view time);

// The warning box "It is Sunday !" or "It is Saturday !" on a weekend day; nothing otherwise.
void WARNSATSUN(xbase::Date date);

// The same box as WARNSATSUN; true when it was shown (the date is a Saturday or a Sunday).
bool ISSATSUN(xbase::Date date);

// The days Monday to Friday from `first` up to and including `second`, holidays included. 0 when
// `first` is empty or `second` lies before it (the empty date lies before every date).
int WEEKDATEDIFF(xbase::Date first, xbase::Date second);

// `second` minus `first` in days. 0 when either date is empty: an empty date marks a day not yet
// known, and no span is counted from or to it.
int TWODATEDIFF(xbase::Date first, xbase::Date second);

}  // namespace common
