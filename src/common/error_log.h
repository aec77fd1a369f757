#pragma once

#include <string>

namespace common {

// The error log `pErrorLogFile` (ROOT/app/AllError.log): a text file of lines
//   dd/mm/yyyy HH:MM:SS message CR LF
// (the day, one blank, the 24-hour time, one blank, the message unchanged). Lines are only ever
// added at the end. Several copies of the program may append at once: each line goes to the end
// in one write while the writer holds a lock on the whole file, so lines never interleave.

// Shows `message` in the message window for up to `seconds` (a key ends the wait early; 0 shows
// nothing), then appends the dated line to the log, creating the log when there is none (see
// appendErrorLog for a log that cannot be written).
void SAYANDKEEPERROR(double seconds, const std::string& message);

// Shows the log in the text viewer under its full name, or warns that there is none.
void SEEERRORLOG();

// Appends the dated line of `message` to the log, showing nothing (the sink of runs without a
// display uses it); a message with line breaks gives one dated line per line. True when the
// lines were written. When the log cannot be created or written (a full disk, a folder without
// rights), standard error gets a line that names the log and the reason, followed by the dated
// lines unless `alreadyOnStderr` says the message went there already. An empty pErrorLogFile
// writes nothing.
bool appendErrorLog(const std::string& message, bool alreadyOnStderr = false);

}  // namespace common
