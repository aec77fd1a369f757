#include "import/import_texts.h"

#include "platform/text/big5.h"

namespace import {

using namespace kit::literals;

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // "Today", "Ok" and "Cancel" are shared texts of other subsystems.
  return registry.addMissing({
      // The parameter forms of the summary and detail imports.
      {"Import Daily Sales Summary", "Import Daily Sales Summary", "匯入每日收市數據"_b5},
      {"Import Daily Sales Detail", "Import Daily Sales Detail", "匯入每日買賣明細"_b5},
      {"From folder", "From folder", "來源目錄"_b5},
      {"No. of import", "No. of import", "匯入數目"_b5},
      {"Total days", "Total Days", "總日數"_b5},
      {"Select day", "Select day", "選擇日期"_b5},
      {"Check Data Only", "Check Data Only", "只檢查數據"_b5},
      // The news import form and the two CSV import forms.
      {"Import Daily News", "Import Daily News", "匯入每日新聞"_b5},
      {"Import Text File", "Import Text File", "匯入文字檔"_b5},
      {"Delimiter", "Delimiter", "分隔符"_b5},
      {"CSV Format", "CSV Format", "CSV 格式"_b5},
      {"Check Only", "Check Only", "只檢查"_b5},
      {"Append Mode", "Append Mode", "附加模式"_b5},
      {"Import price from CSV", "Import price from CSV", "從 CSV 匯入股價"_b5},
      {"Import HSI from CSV", "Import HSI from CSV", "從 CSV 匯入恆指"_b5},
      {"Line Feed CRLF", "Line Feed CRLF", "換行 CRLF"_b5},
      {"Line Feed LF", "Line Feed LF", "換行 LF"_b5},
  });
}

}  // namespace import
