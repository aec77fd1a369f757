/*
 * Edits and adds the former names of stocks in B4Name. EdbB4N builds the form window: its labels,
 * the OK and Cancel buttons, one edit per field bound by pointer to the member variables, and the
 * two-part key the window checks for duplicates. The field checks keep the code fixed in modify
 * state and fit the Chinese name to its width. XADD2B4 adds a row without the form. It copies the
 * stock StMast is on into B4Name under the same key text the form builds, refuses a key already
 * there, and refreshes the master's former-name list.
 */
#include "editors/edbb4n.h"

#include "common/language.h"
#include "common/small_dialogs.h"
#include "common/table_writes.h"
#include "editors/stm100.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace editors {
namespace {

using namespace kit::literals;
using texts::GETMG;
namespace controls = params::controls;

// The B4NAME1 key of a code and a name start: str(StCode, 5, 0) + DESCEND(dtos(NameStart)).
std::string formerNameKey(double code, xbase::Date start) {
  // Example: code 123 gives "  123", since str right-aligns it in five columns, followed by the
  // descending form of the eight-digit date, so later name starts sort first within a code. This
  // text must match the STCODE and NAMESTART parts of W_PRIMARYKEY in build.
  return xbase::str(code, 5, 0) + xbase::descendText(start.dtos());
}

}  // namespace

EdbB4N& EDBB4N() {
  return kit::screenObject<EdbB4N>();
}

bool EDBB4NEXE(const std::string& state, kit::InheritedValues inherited) {
  // Uses order 0 and empty key, filter and break blocks; only the state and the inherited values
  // come from the caller.
  return EDBB4N().EXE(state, 0, {}, {}, {}, "r", std::move(inherited));
}

bool EDBB4NDEL(bool ask) {
  return EDBB4N().DEL(ask);
}

bool EdbB4N::STCODE(int moment) {
  // At moment 1 the answer is false only in state "m", so an existing row's code stays as it is;
  // every other moment passes.
  return moment != 1 || cState != "m";
}

bool EdbB4N::NAMESTART(int moment) {
  return controls::keyFieldCheck(*this, moment);
}

bool EdbB4N::STCHINAME(int moment) {
  // On moments 2 and 3 the typed name goes through GETONGET, is cut with cutBig5 to the variable's
  // current width and is padded back to it. The variable therefore keeps its width, which is 20
  // from the start value.
  if (moment == 2 || moment == 3) {
    const size_t width = StChiName.text().size();
    std::string typed(xbase::cutBig5(common::GETONGET(StChiName.text()), width));
    StChiName = xbase::Value(xbase::padRight(typed, width));
  }
  return true;
}

std::string EdbB4N::duplicateMessage() const {
  return GETMG("Record Duplicate");
}

std::unique_ptr<kit::Window> EdbB4N::build() {
  auto w = controls::editorWindow(*this, kit::GridRect{4, 14, 19, 65});
  w->W_TITLE = GETMG("Before Name");
  addRecordMenu(
      *w, {"0019000049", "0019000050", "0019000051", "0019000052", "0019000053", "0019000054"});
  // These parts must build the same text as formerNameKey, which XADD2B4 seeks with; if only one
  // of them changes, the two duplicate checks stop agreeing.
  w->W_PRIMARYKEY = {
      kit::KeyPart{"STCODE", [this] { return xbase::str(StCode.number(), 5, 0); }, 'N', 5,
                   "StCode"},
      kit::KeyPart{"NAMESTART", [this] { return xbase::descendText(NameStart.date().dtos()); }, 'D',
                   8, "NameStart"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0007", 1, 3, GETMG("Code")));
  cs.push_back(controls::text("say0012", 1, 18, ":"));
  cs.push_back(controls::text("say0008", 3, 3, GETMG("Name Start")));
  cs.push_back(controls::text("say0013", 3, 18, ":"));
  cs.push_back(controls::text("say0010", 5, 3, GETMG("English")));
  cs.push_back(controls::text("say0015", 5, 18, ":"));
  cs.push_back(controls::text("say0009", 7, 3, GETMG("Chinese")));
  cs.push_back(controls::text("say0014", 7, 18, ":"));
  cs.push_back(controls::button("but0001", 9, 3, 13, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 9, 16, 13, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(controls::edit(
      "StCode", alias, 1, 20, &StCode, "99999", "Stock code", [this](int m) { return STCODE(m); },
      state));
  cs.push_back(controls::edit(
      "NameStart", alias, 3, 20, &NameStart, "99/99/9999", "This Stock Name Start",
      [this](int m) { return NAMESTART(m); }, state));
  cs.push_back(controls::edit("StEngName", alias, 5, 20, &StEngName, std::string(20, 'X'),
                              "English name", nullptr, state));
  cs.push_back(controls::edit(
      "StChiName", alias, 7, 20, &StChiName, std::string(20, 'X'),
      "Chinese name, Press F7 to modify", [this](int m) { return STCHINAME(m); }, state));
  return w;
}

void XADD2B4() {
  kit::Ui::InputRequest request;
  request.prompt =
      common::engChi("Add record to Before DBF (1=YES) ? ", "加入至過去名稱檔案 (1=是) ? "_b5);
  request.value = " ";
  request.maxLength = 1;
  request.picture = "!";
  std::optional<std::string> answer = kit::ui().inputLine(request);
  // A cancelled prompt, which gives no answer, or any answer but "1" adds nothing.
  if (!answer || *answer != "1") {
    return;
  }
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::WorkArea* stock = ws.find("StMast");
  xbase::WorkArea* names = ws.find("B4Name");
  // If either table is not open in the active workspace, the function also ends without a message.
  if (stock == nullptr || names == nullptr || stock->eof()) {
    return;  // no stock shown: nothing to copy
  }
  auto field = [stock](const char* name) { return kit::fieldValue(stock->alias(), name); };
  const xbase::Value code = field("StCode");
  const xbase::Value start = field("NameStart");
  // B4NAME1, the table's first order: setting it does not fail.
  (void)names->setOrder(1);
  const std::string key = formerNameKey(code.number(), start.date());
  // The seek's result is passed through common::walked; when that reports false, nothing is added
  // and no message is shown.
  if (!common::walked(*names, names->seek(key))) {
    return;
  }
  if (names->found()) {
    kit::DBMSGERR(common::engChi("Record already exist !", "資料已存在 !"_b5));
    return;
  }
  // The row enters whole or not at all: a refused part leaves no blank former name behind.
  if (!common::appendRow(*names, {{"StCode", code},
                                  {"NameStart", start},
                                  {"StChiName", field("StChiName")},
                                  {"StEngName", field("StEngName")}}) ||
      !common::commitTable(*names)) {
    return;
  }
  // The master's former-name browse is refreshed only when it exists; the success box is shown
  // either way.
  if (Stm100& master = STM100(); master.lsb0011) {
    kit::TBRTR(*master.lsb0011);
  }
  kit::DBMSGW(common::engChi("Add Success !", "增加成功 ! "_b5));
}

}  // namespace editors
