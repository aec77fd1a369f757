/*
 * Form for generating new stock names: it edits an output path and a target date, and its
 * expression fields show values the caller binds by name in a kit::PrivateScope. SOUTPATH checks
 * the path while it is edited.
 */
#include "devtools/stm905f.h"

#include "common/clock.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"
#include "texts/keyed_texts.h"

namespace devtools {
namespace {

namespace controls = kit::controls;

xbase::Value shown(const char* name) {
  // Looked up each time the field is shown. A name the caller has not bound shows an empty Value
  // instead of failing.
  xbase::Value* v = kit::PrivateScope::find(name);
  return v != nullptr ? *v : xbase::Value();
}

}  // namespace

Stm905f& STM905F() {
  return kit::screenObject<Stm905f>();
}

bool Stm905f::SOUTPATH(int moment) {
  // Only moments 2 and 3 check the path; any other moment passes it.
  if (moment != 2 && moment != 3) {
    return true;
  }
  const std::string path = xbase::allTrim(sOutPath.isText() ? sOutPath.text() : "");
  // Unlike the Stm908 check, an empty path falls under the same message. The folder is not checked
  // for existence, and the field is not written back.
  if (path.empty() || path.back() != '/') {
    kit::DBMSGERR("Output path should end with \"/\" ");
    return false;
  }
  return true;
}

std::vector<kit::ParamForm::Param> Stm905f::params() {
  return {{"InputDate", &sInputDate, xbase::Date()}, {"OutPath", &sOutPath, std::string(40, ' ')}};
}

std::unique_ptr<kit::Window> Stm905f::build() {
  auto w = paramWindow(kit::GridRect{0, 0, 23, 79}, "Generate New Stock Name For User");
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0001", 1, 3, "Now :"));
  cs.push_back(text("say0002", 3, 3, "Output path :"));
  cs.push_back(text("say0003", 4, 3, "Output file :"));
  cs.push_back(text("say0004", 6, 3, "Latest stock date in stock master :"));
  cs.push_back(text("say0005", 7, 3, "Date of last generate             :"));
  cs.push_back(text("say0006", 10, 3, "Target date  :"));
  cs.push_back(text("say0007", 11, 3, "Date string  :"));
  cs.push_back(text("say0008", 13, 3, "STMAST2.DBF CRC :"));
  cs.push_back(text("say0009", 14, 3, "B4NAME2.DBF CRC :"));
  cs.push_back(okButton(texts::GETMG("Ok"), 17, 3, 21, 12));
  cs.push_back(cancelButton(texts::GETMG("Cancel"), 17, 17, 21, 26));
  cs.push_back(edit(
      "OutPath", &sOutPath, 3, 17, std::string(40, 'X'), [this](int m) { return SOUTPATH(m); },
      "Out path"));
  cs.push_back(edit("InputDate", &sInputDate, 10, 18, "99/99/9999", {}, "Txdate"));
  cs.push_back(controls::expression("exp0001", 4, 17, std::string(19, 'X'),
                                    [] { return shown("xOutFile"); }));
  // Row 14 is the B4NAME2 line and row 13 the STMAST2 line, so xCrcB4Name and xCrcStMast sit
  // beside their labels.
  cs.push_back(
      controls::expression("exp0002", 14, 21, "999999", [] { return shown("xCrcB4Name"); }));
  cs.push_back(
      controls::expression("exp0003", 13, 21, "999999", [] { return shown("xCrcStMast"); }));
  cs.push_back(controls::expression("exp0004", 11, 18, "XXXXXXXX", [this] {
    // The target date in DTOS form, eight digits year first, or eight blanks when no date is
    // entered.
    return xbase::Value(sInputDate.isDate() ? sInputDate.date().dtos() : std::string(8, ' '));
  }));
  cs.push_back(controls::expression("exp0005", 6, 39, "99/99/9999",
                                    [] { return shown("xLatestStockDate"); }));
  cs.push_back(controls::expression("exp0006", 1, 9, "99/99/9999",
                                    [] { return xbase::Value(common::now().date); }));
  cs.push_back(controls::expression("exp0007", 1, 20, "XXXXXXXX",
                                    [] { return xbase::Value(common::now().time); }));
  cs.push_back(controls::expression("exp0008", 7, 39, "99/99/9999",
                                    [] { return shown("xLatestStockDate2"); }));
  return w;
}

}  // namespace devtools
