#pragma once

#include <string>

namespace scans {

// Puts a scan's result table `source` (a way's table such as "PRN602A") in place of the display
// table `target` ("PRN602") that its browser and report read, with the target's indexes built
// for the new rows. Both tables are in the current folder.
//
// First both are opened exclusively with one try each (SNETUSE, which asks whether to retry):
// this is the test that no browser, report or scan holds either. When one cannot be had,
// nothing changes and the answer is false, with no message of its own. While both are held,
// the source file is copied to a temporary table beside the target, the target's declared
// indexes are built on that copy, and the copy and its indexes take the target's names: the
// target's old files are moved aside (".OLD"), the new ones renamed into place, then the old ones
// removed. The copy is held exclusively until it stands under the target's name, so no other
// open sees a table whose index describes other rows. When a step fails the temporary files are
// removed, the target keeps its old table and indexes (files moved aside go back), the reason is
// shown in an error box and the answer is false.
bool copyResultTable(const std::string& source, const std::string& target);

}  // namespace scans
