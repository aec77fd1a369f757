/*
 * Wraps the kit's one-line entry and text windows: GETONGET and GETANS fill an InputRequest and
 * decide by the InputAnswer's ending what to return, while GRAPROMPT2 and SAYERRORS only show
 * read-only text.
 */
#include "common/small_dialogs.h"

#include "common/app_state.h"
#include "common/language.h"
#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"

namespace common {
namespace {

using namespace kit::literals;
using Ending = kit::Ui::InputAnswer::Ending;

// The character limit of both entries.
constexpr int kEntryLimit = 36;

}  // namespace

std::string GETONGET(const std::string& value) {
  if (kit::Context::current().Act != "Ada") {
    return value;
  }
  kit::Ui::InputRequest request;
  request.title = common::engChi("Please Input", "請輸入"_b5);
  request.value = xbase::allTrim(value);
  request.maxLength = kEntryLimit;
  kit::Ui::InputAnswer answer = kit::ui().inputLineAnswer(request);
  switch (answer.ending) {
    case Ending::kEnter:
      // Posting "ret" lets the form move on as if Enter had been pressed in the field itself.
      kit::DBACT2KBD("ret");
      return answer.text;
    case Ending::kEscape:
      return value;
    case Ending::kClose:
      break;
  }
  // Reached only by the close button, so the trimmed value comes back, not the original with its
  // blanks.
  return request.value;
}

bool GETANS(std::string& text) {
  kit::Ui::InputRequest request;
  request.title = common::engChi("Input Stock Name", "輸入股票名稱"_b5);
  request.value = text;
  request.maxLength = kEntryLimit;
  // The title is the prompt; Enter on blanks keeps the window open.
  request.refuseBlank = true;
  for (;;) {
    kit::Ui::InputAnswer answer = kit::ui().inputLineAnswer(request);
    if (answer.ending != Ending::kEnter) {
      return false;
    }
    std::string typed = xbase::allTrim(answer.text);
    if (!typed.empty()) {
      text = typed;
      return true;
    }
    // The entry reopens showing the blank text typed; only a non-blank Enter, Esc or close ends
    // the loop.
    request.value = answer.text;
  }
}

void GRAPROMPT2(const std::string& text) {
  kit::ui().showText(common::engChi("Prompt ", "提示 "_b5), text);
}

void SAYERRORS(const std::vector<std::string>& list) {
  if (list.empty()) {
    return;
  }
  std::string text;
  for (const std::string& line : list) {
    text += line + "\r\n";
  }
  // The count line gets no CR LF: two lines end the text with "Total:2".
  text += "Total:" + std::to_string(list.size());
  kit::ui().showTextList(common::engChi("Lose Data ", "遺失數據 "_b5), text);
}

}  // namespace common
