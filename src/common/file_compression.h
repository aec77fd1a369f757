#pragma once

#include <string>

namespace common {

// Whole-file compression of the daily data files. A compressed file is one gzip member (RFC
// 1952: deflate data, with a header checksum, the CRC-32 and the length of the content), so a
// damaged or cut file is found when it is read back. Only this system writes and reads these
// files; `gzip -d` reads them too.
//
// The target is written under a temporary name in its folder and renamed over the target once
// complete: an existing target is replaced whole, and a failure leaves no target behind (nor a
// changed one). Failures show an error box naming the source as the caller gave it.

// Compresses `source` into `target`. True when the target was written.
bool MYZIP(const std::string& source, const std::string& target);
// Restores the content of the compressed file `source` into `target`. True when the target was
// written; false for a missing source and for a source that is not a complete, undamaged
// compressed file.
bool MYUNZIP(const std::string& source, const std::string& target);

}  // namespace common
