#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/xbase/date.h"

namespace xbase {
class WorkArea;
}

namespace download {

// How the runs of the download tell their failures: every failure is appended to the error log
// (one line each). A run by hand gathers them and shows them all once, at its end, in one
// scrolling list window (showSummary(), or the reporter's end); an automatic run (switch, batch
// runner) shows each on the message line only, so that it never waits for anyone. ok() is false
// once anything failed.
class RunReporter {
 public:
  explicit RunReporter(bool automatic) : m_automatic(automatic) {}
  ~RunReporter();
  RunReporter(const RunReporter&) = delete;
  RunReporter& operator=(const RunReporter&) = delete;

  // `advice`, when given, follows the failure on a line of its own in the list (not in the log).
  void fail(const std::string& text, const std::string& advice = {});
  // A line for the summary that is no new failure of the log (the reason is logged already, or
  // it is news such as a holiday).
  void note(const std::string& text);
  // A day whose data files were not written; the reason is told by a note or is logged.
  void dayFailed();
  // A run by hand: the lines gathered so far, in one list window, once (a single one-line
  // failure in an error box); nothing when there are none or the run is automatic.
  void showSummary();
  // The end of a run that tells what became of each of its days: by hand, the day lines followed
  // by the lines gathered so far, in one list window under `title` whose long lines wrap at its
  // width; automatic, the day lines in one message (an unattended run writes it to standard
  // error).
  void showDays(const std::string& title, const std::vector<std::string>& days);
  bool ok() const { return m_ok; }
  bool automatic() const { return m_automatic; }
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  bool m_automatic;
  bool m_ok = true;
  std::vector<std::string> m_lines;
};

// Tables a run opens by name (shared, two tries), closed together at the end.
class TableSet {
 public:
  TableSet() = default;
  ~TableSet() { closeAll(); }
  TableSet(const TableSet&) = delete;
  TableSet& operator=(const TableSet&) = delete;

  bool open(const std::string& name);
  xbase::WorkArea* area(const std::string& name) const;
  // The text of a field of the table's first record, blanks trimmed; "" when there is none.
  std::string text(const std::string& name, const std::string& field) const;
  void closeAll();

 private:
  std::map<std::string, std::string> m_aliases;  // name -> alias
};

// The raw page folder of STPARAM's RawHtmPath: trimmed, '\' read as '/', closed with '/'. An
// empty setting is refused with a message; a folder that does not exist is created when
// `create` is set, else refused. False when refused (the reason told through `reporter`).
bool rawPageFolder(const std::string& setting, bool create, RunReporter& reporter,
                   std::string& folder);

// The backup folder of the pages: syshtmbk/ below the program's folder.
std::string backupFolderOf(const std::string& programFolder);
// The raw page folder an empty setting stands for in a download: RAWHTM/ below the program's
// folder.
std::string defaultRawFolderOf(const std::string& programFolder);

// Converts a page into a report text; a failure is told through `reporter`, a damaged page with
// the advice to download it again.
bool convertForRun(const std::string& page, const std::string& text, RunReporter& reporter);
// The same, telling nothing: the reason of a failure in `why`, and for a damaged page the advice
// to download it again in `advice`.
bool convertForRun(const std::string& page, const std::string& text, std::string& why,
                   std::string& advice);

}  // namespace download
