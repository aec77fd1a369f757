#pragma once

#include <string>
#include <vector>

#include "platform/xbase/date.h"

namespace download {

// What a report text says of itself in its head, before its first data section: whether it is a
// daily quotation report, of which board and of which date (its date line, before or after the
// "DAILY QUOTATIONS" title; a later date line replaces an earlier one).
struct ReportKind {
  bool daily = false;
  bool mainBoard = false;
  bool gemBoard = false;
  xbase::Date date;
};
ReportKind recogniseReport(const std::string& textPath);

// XSTM325, "Generate Daily Data": the user picks pages (*.htm, *.html) of the raw page folder;
// each is converted and recognised, the pages are paired by trade date, STM325F confirms, and
// each complete pair gives its data files (newest date first) with its pages moved to the
// backup folder. Nothing is imported.
void XSTM325();

// XSTM900 ("/STM900 count [folder]"): the summary (and detail) data files of the `count`
// newest pairs of ready report texts M<yymmdd>.TXT and G<yymmdd>.TXT in the developer folder
// (or `folder`). XSTM909 ("/STM909 count"): only the report checks over the newest pairs,
// framed by a start and an end line in the error log. True when every pair handled passed.
bool XSTM900(const std::string& count, const std::string& folder);
bool XSTM909(const std::string& count);

// Entries of the developer runs that no menu or switch reaches. XSTM901 does nothing.
// REPLACECHINESEFONTS: the text (Big5) with its first "業績" replaced by "報告" and its first
// "年度" by "期度". CUTEXTRASPACE: every run of blanks one blank, no blank at either end.
void XSTM901();
std::string REPLACECHINESEFONTS(const std::string& text);
std::string CUTEXTRASPACE(const std::string& text);

// The pairs of report texts in a folder, newest first (names without folder); false, with the
// reason logged or shown, when the folder is missing, a board has none, or they do not pair.
bool reportTextPairs(const std::string& folder, std::vector<std::string>& mainTexts,
                     std::vector<std::string>& gemTexts);

}  // namespace download
