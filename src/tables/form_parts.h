#pragma once

#include <string>

#include "platform/kit/window.h"
#include "platform/xbase/value.h"

// Pieces that the parameter forms of the listings and searches share.
namespace tables::parts {

// The display of today's date (dd/mm/yyyy) at row, col.
kit::Control todayDisplay(std::string id, int row, int col);
// The display of today's weekday digit in parentheses, "(1)" Monday to "(7)" Sunday.
kit::Control todayWeekday(std::string id, int row, int col);

// The check of a date that must be given: on leaving the field and on confirm (moments 2 and 3)
// an empty date shows `english` or `chinese` in an error box and is refused.
bool dateGiven(const xbase::Value& date, int moment, const std::string& english,
               const std::string& chinese);

// A radio button on `var` that stores `value` when chosen, and a check box storing true/false,
// both available in states "a" and "m" of the form's state block (the kit's builders). Their
// labels are followed by 20 blanks here, so callers pass the label alone.
kit::Control radio(std::string id, int row, int col, const std::string& label, xbase::Value* var,
                   xbase::Value value, std::function<std::string()> state);
kit::Control check(std::string id, int row, int col, const std::string& label, xbase::Value* var,
                   std::function<std::string()> state);

}  // namespace tables::parts
