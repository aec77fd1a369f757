#pragma once

#include <string>
#include <vector>

#include "platform/kit/param_form.h"

namespace import {

// The parameter forms of the import processes. Each is bound to no table and hands its answers
// back through the caller's PRIVATE variables (kit::PrivateScope): on Ok every parameter goes to
// the caller's x<Name> and xRet becomes true; Cancel hands nothing back.

// STM108F (price CSV) and STM109F (index CSV): today's date, the file chosen, the file's layout
// in three lines, "Check Only" (ticked at every opening), "Append Mode" (clear at every
// opening) and the line end ("CRLF" / "LF", starting from the caller's xLineMode). Reads the
// caller's xInFile and xMsgLine1..3; hands back xCheckOnly, xIsReplace and xLineMode.
class CsvImportForm : public kit::ParamForm {
 public:
  CsvImportForm(std::string id, std::string titleKey);

  xbase::Value sCheckOnly{true};
  xbase::Value sIsReplace{false};
  xbase::Value sLineMode{std::string()};

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;

 private:
  std::string m_titleKey;
};
CsvImportForm& STM108F();
CsvImportForm& STM109F();

// The files of a summary or detail import run that its form shows and changes: the data files of
// the kind in the daily data folder (shown as their number) and the files picked with
// "Select day" (replaced whole at each pick).
struct ImportFileChoice {
  std::vector<std::string> sourceFiles;
  std::vector<std::string> selectFiles;
};

// The data-file pick list behind "Select day": the user picks among the files of `kind` in the
// daily data folder, "SUMMARY" (S*.DAT) or "DETAIL" (D*.DAT). The names picked, without folder,
// in the order of the chosen list; empty when cancelled, closed or confirmed with nothing chosen.
// Any other kind shows an error box and gives nothing.
std::vector<std::string> XSTM320(const std::string& kind);

// STM300F (summary) and STM301F (detail): the daily data folder, "No. of import" (the caller's
// xTotImp), the number of data files, "Check Data Only" (the caller's xCheckDataOnly) and
// "Select day" with the selection line (the one name picked, or the number picked right-aligned
// in five). The run sets `choice` before opening the form.
class DataImportForm : public kit::ParamForm {
 public:
  DataImportForm(std::string id, std::string titleKey, std::string kind, int rightColumn);

  ImportFileChoice* choice = nullptr;
  xbase::Value sTotImp{0};
  xbase::Value sCheckDataOnly{false};

  // The action of "Select day": the pick list's answer replaces the selection.
  void GETFILE();
  // The selection line.
  std::string selectionLine() const;

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;

 private:
  std::string m_titleKey;
  std::string m_kind;
  int m_rightColumn;
};
DataImportForm& STM300F();
DataImportForm& STM301F();

// STM106F, the news import form: today's date, the news file's name (empty at every opening; a
// field of 40 places that scrolls over up to kNewsFileNameWidth characters, a full path or a
// name in the current folder), the fixed line format, "Check Only" (ticked) and "Append Mode"
// (clear). Hands back xInFile (as typed; the caller trims it), xCheckOnly and xIsReplace.
inline constexpr size_t kNewsFileNameWidth = 254;
class NewsImportForm : public kit::ParamForm {
 public:
  NewsImportForm();

  xbase::Value sInFile{std::string(kNewsFileNameWidth, ' ')};
  xbase::Value sCheckOnly{true};
  xbase::Value sIsReplace{false};

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};
NewsImportForm& STM106F();

}  // namespace import
