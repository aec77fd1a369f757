#pragma once

#include <string>

namespace scans {

// A plain copy of the table file of `source` ("PRN630") as the table file of `target`
// ("PRN630A"), both in the current folder; index files are not copied. The bytes go first to a
// temporary file beside the target, which is then renamed over it, so that the target is either
// the old copy or the whole new one. False, with the reason in an error box and the old target
// left as it was, when the source cannot be read or the copy cannot be written.
bool copyTableFile(const std::string& source, const std::string& target);

}  // namespace scans
