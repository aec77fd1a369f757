/*
 * Registers the download's entries with the global screen registry under their feature names, adds
 * the English and Big5 texts of its forms to a keyed text registry, and hands the sales work table
 * to the data dictionary.
 */
#include "download/download_screens.h"

#include "download/download_forms.h"
#include "download/download_run.h"
#include "download/generation_runs.h"
#include "download/sales_records.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace download {

using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.addWithArgs("STM303", [](const kit::ScreenArgs& args) {
    // The run is automatic only when a first argument is given, is logical, and is true; no
    // argument, or one that is not logical, opens the confirmation form first.
    const bool automatic = !args.empty() && args[0].isLogical() && args[0].logical();
    XSTM303(automatic);
  });
  screens.add("STM325", [] { XSTM325(); });
  screens.add("STM303F", [] { STM303FEXE(); });
  screens.add("STM325F", [] { STM325FEXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  return registry.addMissing({
      {"Download Daily Report", "Download Daily Report", "下載每日報表"_b5},
      {"Today", "Today", "今日"_b5},
      {"Data Source", "Data Source", "資料來源"_b5},
      {"Range", "Range", "範圍"_b5},
      {"Confirm Generate", "Confirm Generate", "確認製作"_b5},
      {"Raw htm path", "Raw Htm path", "原始HTM目錄"_b5},
      {"Data Path", "Data Path", "數據目錄"_b5},
      {"Raw Htm Backup", "Raw Htm Backup", "原始HTM備份"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"Raw Main Board", "Raw Main Board", "主板原始檔"_b5},
      {"Raw GEM Board", "Raw GEM Board", "創業板原始檔"_b5},
      {"Data File", "Data File", "數據檔案"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
  });
}

xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  return registerWorkTable(dictionary);
}

}  // namespace download
