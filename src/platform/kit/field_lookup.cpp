#include "platform/kit/field_lookup.h"

#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_window.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"

namespace kit {
namespace {

std::string stdMsg(int id) {
  return hooks().stdMsg ? hooks().stdMsg(id) : std::string();
}

bool isBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Empty as the look-up counts it: nothing typed, or an only field that holds the number 0.
bool isEmptyValue(const LookupSpec& spec) {
  if (isBlank(spec.value)) {
    return true;
  }
  if (spec.fields.size() == 1 && spec.fields.front().second) {
    xbase::Value v = spec.fields.front().second();
    return v.isNumber() && v.number() == 0;
  }
  return false;
}

// Gives the caller's current work area back when the look-up ends.
class KeepSelection {
 public:
  KeepSelection() : ws_(xbase::Workspace::active()), alias_(ws_.current()->alias()) {}
  ~KeepSelection() {
    // The caller's table was current when the look-up began and the look-up does not close it.
    (void)ws_.select(alias_);
  }
  KeepSelection(const KeepSelection&) = delete;
  KeepSelection& operator=(const KeepSelection&) = delete;

 private:
  xbase::Workspace& ws_;
  std::string alias_;
};

bool pick(xbase::WorkArea& a, const LookupSpec& spec) {
  if (!isBlank(spec.value)) {
    std::string typed = spec.value;
    typed.erase(typed.find_last_not_of(' ') + 1);
    // A soft seek: the window starts at or after what was typed, found or not.
    (void)a.seek(typed, /*soft=*/true);
  }
  const int order = spec.windowOrder > 0 ? spec.windowOrder : spec.order;
  bool shown = spec.window ? spec.window(order, spec.key, spec.filter, spec.breakCond)
                           : DDWIN(a.alias(), order, spec.key, spec.filter, spec.breakCond);
  // The look-up's own order, one of the table's: setting it does not fail.
  (void)a.setOrder(spec.order);
  if (!shown || Context::current().Act == "esc") {
    return false;
  }
  if (spec.moveOn) {
    DBACT2KBD("ret");
  }
  return true;
}

bool keySearch(xbase::WorkArea& a, const LookupSpec& spec) {
  // Orders of the look-up's table, as its declaration gives them: setting them does not fail.
  (void)a.setOrder(spec.keySearchOrder > 0 ? spec.keySearchOrder : spec.order);
  bool sought = DDKEY(a.alias());
  (void)a.setOrder(spec.order);
  return sought;
}

// Seeks the whole value as the key of the controlling order.
bool seekExactly(xbase::WorkArea& a, const std::string& value) {
  if (a.order() == 0) {
    return false;
  }
  const size_t width = static_cast<size_t>(a.index(a.order()).keySize());
  if (value.size() > width && !isBlank(value.substr(width))) {
    return false;
  }
  std::string key = value;
  key.resize(width, ' ');
  return a.seek(key).ok() && a.found();
}

}  // namespace

bool DBLOOK(const LookupSpec& spec) {
  xbase::WorkArea* a = xbase::Workspace::active().current();
  if (a == nullptr) {
    return false;
  }
  const std::string act = Context::current().Act;
  if (act == "uar" || act == "Stb" || act == "esc") {
    return true;
  }
  KeepSelection keep;
  if (spec.order >= 1 && spec.order <= a->indexCount()) {
    // In range (checked above): setting it does not fail.
    (void)a->setOrder(spec.order);
  }
  if (act == "Ada") {
    return pick(*a, spec);
  }
  if (act == "Cda") {
    return keySearch(*a, spec);
  }
  if (seekExactly(*a, spec.value)) {
    return true;
  }
  if (spec.emptyMode == "0" && isEmptyValue(spec)) {
    auto count = a->recCount();
    // The blank record past the end: going there reads nothing.
    (void)a->goTo(count.ok() ? *count + 1 : 0);
    return true;
  }
  DBMSGERR(stdMsg(214) + spec.description + ": (" + xbase::allTrim(spec.value) + ")" + stdMsg(215));
  return false;
}

}  // namespace kit
