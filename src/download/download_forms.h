#pragma once

#include <string>
#include <vector>

#include "platform/kit/param_form.h"
#include "platform/xbase/date.h"

namespace download {

// STM303F, the confirmation of a download: today with its weekday digit, the two page address
// patterns, the range of days, eight notice lines, Ok and Cancel. It reads the caller's PRIVATE
// xFmDate, xToDate, xMainUrlFmt, xGemUrlFmt and xMessage1..xMessage8 and sets xRet on Ok.
class Stm303F : public kit::ParamForm {
 public:
  Stm303F() : ParamForm("STM303F") {}
  xbase::Value sAction{std::string(" ")};  // the hidden placeholder field; never entered

 protected:
  std::vector<Param> params() override { return {{"Action", &sAction, xbase::Value(" "), false}}; }
  std::unique_ptr<kit::Window> build() override;
};
Stm303F& STM303F();
bool STM303FEXE(const std::string& state = "i");

// STM325F, the confirmation of a generation from raw pages: the prompt line, today, the raw
// page, data and backup folders, and the process list (trade date, main-board page, growth-board
// page, data files), one line a day, newest first. It reads the caller's PRIVATE xMessage,
// xRawHtmPath, xDataPath, xBackupPath and the list handed to it, and sets xRet on Ok.
class Stm325F : public kit::ParamForm {
 public:
  Stm325F() : ParamForm("STM325F") {}
  xbase::Value sAction{std::string(" ")};
  // Rows of the process list: date, main page, growth page, data files.
  std::vector<std::vector<std::string>> sProcessList;

 protected:
  std::vector<Param> params() override { return {{"Action", &sAction, xbase::Value(" "), false}}; }
  std::unique_ptr<kit::Window> build() override;
};
Stm325F& STM325F();
bool STM325FEXE(const std::string& state = "i");

// What the download shows for confirmation.
struct DownloadConfirmation {
  xbase::Date from;
  xbase::Date to;
  std::string mainPattern;
  std::string gemPattern;
  std::vector<std::string> notice;  // eight lines
};
// Opens STM303F in "a" over these values; true when the user pressed Ok.
bool confirmDownload(const DownloadConfirmation& values);

// What the generation shows for confirmation.
struct GenerationConfirmation {
  std::string message;
  std::string rawFolder;
  std::string dataFolder;
  std::string backupFolder;
  std::vector<std::vector<std::string>> rows;
};
bool confirmGeneration(const GenerationConfirmation& values);

// The process list as the form shows it: one line a row (date 11, main page 16, growth page 16,
// data files 27, one blank between), lines joined by CR LF.
std::string processListText(const std::vector<std::vector<std::string>>& rows);

}  // namespace download
