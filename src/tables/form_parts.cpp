/*
 * Builds form controls shared by parameter forms. Two read-only expressions show today's date and
 * weekday, and a check refuses an empty required date. Radio and check builders pad their labels
 * so callers pass the bare label. The kit provides the controls; these functions only fill in the
 * arguments.
 */
#include "tables/form_parts.h"

#include <utility>

#include "common/date_helpers.h"
#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/date.h"

namespace tables::parts {
namespace {

// The blanks that follow the label of each radio button and check box of these forms.
const std::string kCaptionPadding(20, ' ');

}  // namespace

// The ten-character pattern gives the field's width, and the lambda reads today's date each time
// the expression is evaluated, so the display follows the clock.
kit::Control todayDisplay(std::string id, int row, int col) {
  kit::Control c = kit::controls::expression(std::move(id), row, col, std::string(10, 'X'), [] {
    return xbase::Value(xbase::Date::today().toText());
  });
  c.colours = {"GR+/G"};
  return c;
}

kit::Control todayWeekday(std::string id, int row, int col) {
  // The weekday text from DOWSTR is wrapped in parentheses.
  kit::Control c = kit::controls::expression(std::move(id), row, col, "xxxxx", [] {
    return xbase::Value("(" + common::DOWSTR(xbase::Date::today()) + ")");
  });
  c.colours = {"GR+/G"};
  return c;
}

bool dateGiven(const xbase::Value& date, int moment, const std::string& english,
               const std::string& chinese) {
  // Moments other than 2 and 3 always pass, so moment 1 with an empty date returns true.
  if (moment != 2 && moment != 3) {
    return true;
  }
  // A value that is not a date at all fails the same way as an empty date.
  if (date.isDate() && !date.date().isEmpty()) {
    return true;
  }
  kit::DBMSGERR(common::engChi(english, chinese));
  return false;
}

kit::Control radio(std::string id, int row, int col, const std::string& label, xbase::Value* var,
                   xbase::Value value, std::function<std::string()> state) {
  // The padding is appended to the label, so callers must not add their own.
  return kit::controls::radio(std::move(id), row, col, label + kCaptionPadding, var,
                              std::move(value), std::move(state));
}

kit::Control check(std::string id, int row, int col, const std::string& label, xbase::Value* var,
                   std::function<std::string()> state) {
  // The check box stores true when ticked and false when cleared.
  return kit::controls::check(std::move(id), row, col, label + kCaptionPadding, var,
                              xbase::Value(true), xbase::Value(false), std::move(state));
}

}  // namespace tables::parts
