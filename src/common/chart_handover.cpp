#include "common/chart_handover.h"

#include "common/app_state.h"
#include "platform/kit/browse.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace common {
namespace {

// The code text of the current row: what STR() of the field gives.
std::string codeText(xbase::WorkArea& area, int field) {
  const xbase::FieldDescriptor& descriptor = area.schema().field(field);
  xbase::Value value = area.fieldAt(field);
  if (value.isNumber()) {
    return xbase::str(value.number(), descriptor.width, descriptor.decimals);
  }
  return value.isText() ? value.text() : std::string();
}

}  // namespace

std::function<void(const std::string& code)>& chartWindowHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

void STM500CHART(const std::string& code, const std::string& alias) {
  AppState& state = app();
  state.p500CodeAry.clear();
  state.p500CodePos = 0;
  xbase::WorkArea* area = xbase::Workspace::active().find(alias);
  if (area != nullptr) {
    uint32_t remembered = area->recno();
    state.p500CodePos = static_cast<int>(remembered);
    int field = area->fieldIndex("StCode");
    auto visit = [&] {
      state.p500CodeAry.push_back(codeText(*area, field));
      if (state.p500CodeAry.back() == code) {
        state.p500CodePos = static_cast<int>(state.p500CodeAry.size());
      }
    };
    kit::Browse* browse = field >= 0 ? kit::runningBrowse(alias) : nullptr;
    if (browse != nullptr) {
      browse->forEachRow(visit);  // the rows the browse shows: its range and filter
    } else if (field >= 0 && area->goTop().ok()) {
      while (!area->eof()) {
        visit();
        if (!area->skip(1).ok()) {
          break;
        }
      }
    }
    // Back on the browsed record, read a moment ago; a read error shows at the browse's next read.
    (void)area->goTo(remembered);
  }
  if (chartWindowHook()) {
    chartWindowHook()(code);
  }
}

}  // namespace common
