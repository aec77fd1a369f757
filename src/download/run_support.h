#pragma once

#include <map>
#include <string>

#include "platform/xbase/date.h"

namespace xbase {
class WorkArea;
}

namespace download {

// How the runs of the download tell their failures: every failure is appended to the error log;
// a run by hand also shows it in an error box, an automatic run (switch, batch runner) only on
// the message line, so that it never waits for anyone. ok() is false once anything failed.
class RunReporter {
 public:
  explicit RunReporter(bool automatic) : m_automatic(automatic) {}
  void fail(const std::string& text);
  // A day whose data files were not written; the reason is already logged.
  void dayFailed();
  bool ok() const { return m_ok; }
  bool automatic() const { return m_automatic; }

 private:
  bool m_automatic;
  bool m_ok = true;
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

// Converts a page into a report text; a failure is told through `reporter`.
bool convertForRun(const std::string& page, const std::string& text, RunReporter& reporter);

}  // namespace download
