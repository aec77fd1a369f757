#pragma once

#include <string>
#include <vector>

namespace common {

// The program's PUBLIC variables, alive for the whole run. Paths use '/' and end with '/'.
struct AppState {
  std::string pExePath;          // the program's folder (ROOT/app/), the current folder of the run
  std::string pSysLang = "ENG";  // "ENG" English; any other value Traditional Chinese
  bool pNeedDetailData = false;
  std::string pVersion = "x";
  std::vector<std::string> p500CodeAry;  // stock codes of the browsed result, for the chart
  int p500CodePos = 0;                   // 1-based position in p500CodeAry; 0: no list
  std::string pDecodeSeed;               // key of the record-line scrambler of the data files
  std::string pStCodeSeed;               // key of the stock-code scrambler
  bool pIsDevelop = false;
  std::string pHkexTxtDir;    // the developer folder of report texts
  std::string pErrorLogFile;  // pExePath + "AllError.log"
  std::string pDlyDatDir;     // the daily data folder

  friend bool operator==(const AppState&, const AppState&) = default;
};

// Default keys of the two scramblers. Tables and data files written with a key can only be read
// back with the same key, so these values never change; an installation may set others before
// its first start.
inline constexpr const char* kDefaultStCodeSeed = "qvtlzr";
inline constexpr const char* kDefaultDecodeSeed = "mbkhwpsaf";

// The one application state of the program.
AppState& app();

}  // namespace common
