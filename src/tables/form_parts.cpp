#include "tables/form_parts.h"

#include <utility>

#include "common/date_helpers.h"
#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/date.h"

namespace tables::parts {

kit::Control todayDisplay(std::string id, int row, int col) {
  kit::Control c = kit::controls::expression(std::move(id), row, col, std::string(10, 'X'), [] {
    return xbase::Value(xbase::Date::today().toText());
  });
  c.colours = {"GR+/G"};
  return c;
}

kit::Control todayWeekday(std::string id, int row, int col) {
  kit::Control c = kit::controls::expression(std::move(id), row, col, "xxxxx", [] {
    return xbase::Value("(" + common::DOWSTR(xbase::Date::today()) + ")");
  });
  c.colours = {"GR+/G"};
  return c;
}

bool dateGiven(const xbase::Value& date, int moment, const std::string& english,
               const std::string& chinese) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  if (date.isDate() && !date.date().isEmpty()) {
    return true;
  }
  kit::DBMSGERR(common::engChi(english, chinese));
  return false;
}

namespace {

kit::Control choice(kit::ControlKind kind, std::string id, int row, int col,
                    const std::string& label, xbase::Value* var,
                    std::function<std::string()> state) {
  kit::Control c;
  c.kind = kind;
  c.variable = id;
  c.id = std::move(id);
  c.row = row;
  c.col = col;
  c.text = label + std::string(20, ' ');
  c.get = [var] { return *var; };
  c.set = [var](const xbase::Value& v) { *var = v; };
  c.active = [state = std::move(state)] { return kit::controls::stateIn(state, "am"); };
  return c;
}

}  // namespace

kit::Control radio(std::string id, int row, int col, const std::string& label, xbase::Value* var,
                   xbase::Value value, std::function<std::string()> state) {
  kit::Control c =
      choice(kit::ControlKind::kRadio, std::move(id), row, col, label, var, std::move(state));
  c.onValue = std::move(value);
  c.colours = {"N/G", "G+/G", "W+/BG", "W+/G"};
  return c;
}

kit::Control check(std::string id, int row, int col, const std::string& label, xbase::Value* var,
                   std::function<std::string()> state) {
  kit::Control c =
      choice(kit::ControlKind::kCheck, std::move(id), row, col, label, var, std::move(state));
  c.onValue = xbase::Value(true);
  c.offValue = xbase::Value(false);
  c.colours = {"N/G", "G+/G", "W+/BG", "BG+/G"};
  return c;
}

}  // namespace tables::parts
