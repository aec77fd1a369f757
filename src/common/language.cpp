/*
 * Chooses every visible text by reading pSysLang at the moment of each call. english() and
 * keyedColumn() compare it exactly, engChi() returns one of two Big5 strings, and kitWordText()
 * indexes a fixed table of the kit's words by their enum value. Only the Chinese kit words are
 * converted once and kept; which language is picked is still decided on each call.
 */
#include "common/language.h"

#include <iterator>
#include <vector>

#include "common/app_state.h"
#include "platform/text/big5.h"

namespace common {

bool english() {
  return common::app().pSysLang == "ENG";
}

KeyedColumn keyedColumn() {
  const std::string& lang = common::app().pSysLang;
  // A value such as "eng" or "ENG " gives kNone, not English.
  return lang == "ENG"   ? KeyedColumn::kEnglish
         : lang == "CHI" ? KeyedColumn::kChinese
                         : KeyedColumn::kNone;
}

std::string engChi(std::string_view english, std::string_view chinese) {
  return std::string(common::english() ? english : chinese);
}

namespace {

// The kit's words in the order of kit::KitWord; the Chinese in UTF-8.
struct KitWordPair {
  kit::KitWord word;
  const char* english;
  const char* chinese;
};
constexpr KitWordPair kKitWords[] = {
    {kit::KitWord::kOutput, "Output", "輸出"},
    {kit::KitWord::kPrinter, "^Printer", "打印機(^P)"},
    {kit::KitWord::kPreview, "Pre^view", "預覽(^V)"},
    {kit::KitWord::kFile, "^File", "檔案(^F)"},
    {kit::KitWord::kNoPrinter, "No printer: the printer output goes to the PDF file",
     "沒有打印機: 列印到 PDF 檔案"},
    {kit::KitWord::kFileName, "File name", "檔案名稱"},
    {kit::KitWord::kLinesPerPage, "Lines per page", "每頁行數"},
    {kit::KitWord::kPrint, "Print", "列印"},
    {kit::KitWord::kCancel, "Cancel", "取消"},
    {kit::KitWord::kPreviousPage, "< Previous", "< 上一頁"},
    {kit::KitWord::kNextPage, "Next >", "下一頁 >"},
    {kit::KitWord::kClose, "Close", "關閉"},
    {kit::KitWord::kFileOutputRefused, "Print to file disable, select again !",
     "改變列印接口失敗, 請再選擇 !"},
    {kit::KitWord::kInvalidDate, "Invalid date !", "日期錯誤 !"},
    {kit::KitWord::kOk, "OK", "確定"},
};

// Lets the build fail when a row is out of place: row i must hold the word whose enum value is i,
// because kitWordText uses the enum value as the row index.
constexpr bool inEnumOrder() {
  for (size_t i = 0; i < std::size(kKitWords); ++i) {
    if (static_cast<size_t>(kKitWords[i].word) != i) {
      return false;
    }
  }
  return true;
}
static_assert(inEnumOrder(), "one row per kit word, in the order of kit::KitWord");

}  // namespace

std::string kitWordText(kit::KitWord word) {
  const auto index = static_cast<size_t>(word);
  // An enum value past the last row, for instance a word added to kit::KitWord without a row here,
  // gives an empty text instead of reading past the table.
  if (index >= std::size(kKitWords)) {
    return {};
  }
  // Built once, on the first call, by a thread-safe static initialiser. It holds one Big5 string
  // per row, in row order, so the same index finds the pair's Chinese.
  static const std::vector<std::string> chinese = [] {
    std::vector<std::string> big5;
    for (const KitWordPair& pair : kKitWords) {
      big5.push_back(kit::utf8ToBig5(pair.chinese));
    }
    return big5;
  }();
  return engChi(kKitWords[index].english, chinese[index]);
}

}  // namespace common
