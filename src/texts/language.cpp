/*
 * Turns pSysLang, read afresh at each call, into the screens' language choices and into the
 * captions of the form kit's print and paging words.
 */
#include "texts/language.h"

#include "common/app_state.h"
#include "platform/kit/big5.h"

namespace texts {

using namespace kit::literals;

bool english() {
  return common::app().pSysLang == "ENG";
}

// Only the exact strings "ENG" and "CHI" choose a column; "eng", "ENG " or an empty value give
// kNone.
KeyedColumn keyedColumn() {
  const std::string& lang = common::app().pSysLang;
  return lang == "ENG"   ? KeyedColumn::kEnglish
         : lang == "CHI" ? KeyedColumn::kChinese
                         : KeyedColumn::kNone;
}

std::string engChi(std::string_view english, std::string_view chinese) {
  // Anything but exactly "ENG" picks the Chinese text, so an unknown or empty pSysLang shows
  // Chinese here, although keyedColumn gives kNone for it.
  return std::string(texts::english() ? english : chinese);
}

std::string kitWordText(kit::KitWord word) {
  using kit::KitWord;
  switch (word) {
    case KitWord::kOutput:
      return engChi("Output", "輸出"_b5);
    case KitWord::kPrinter:
      return engChi("^Printer", "打印機(^P)"_b5);
    case KitWord::kPreview:
      return engChi("Pre^view", "預覽(^V)"_b5);
    case KitWord::kFile:
      return engChi("^File", "檔案(^F)"_b5);
    case KitWord::kNoPrinter:
      return engChi("No printer: the printer output goes to the PDF file",
                    "沒有打印機: 列印到 PDF 檔案"_b5);
    case KitWord::kFileName:
      return engChi("File name", "檔案名稱"_b5);
    case KitWord::kLinesPerPage:
      return engChi("Lines per page", "每頁行數"_b5);
    case KitWord::kPrint:
      return engChi("Print", "列印"_b5);
    case KitWord::kCancel:
      return engChi("Cancel", "取消"_b5);
    case KitWord::kPreviousPage:
      return engChi("< Previous", "< 上一頁"_b5);
    case KitWord::kNextPage:
      return engChi("Next >", "下一頁 >"_b5);
    case KitWord::kClose:
      return engChi("Close", "關閉"_b5);
    case KitWord::kFileOutputRefused:
      return engChi("Print to file disable, select again !", "改變列印接口失敗, 請再選擇 !"_b5);
  }
  // Reached only for a value outside the listed words, and gives an empty caption.
  return {};
}

}  // namespace texts
