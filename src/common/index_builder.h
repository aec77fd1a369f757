#pragma once

#include <string>

namespace common {

// Builds the NTX index `indexName` (no extension, no ".") of the table `table` (bare file name,
// also its alias) from scratch, in the program's folder (pExePath; the current folder while that
// is empty), showing the progress in whole percent in the message window as
// `message` + " " + percent + "%". The table is opened exclusively with one try for the build and
// is closed when ZNQINDEX returns, whatever happened. Failures show an error box:
//   "Cannot lock file " + table      another open holds the table; nothing built
//   "Index parameter error " + name  the index name has a "."; nothing built
//   the engine's reason              the table cannot be opened or the index not built
// and the failures of CLEARINDEXMARK. The key handed to the engine is `key` + "+BuildIndex()",
// so that every key evaluation counts; the mark is blanked in the file once built.
void ZNQINDEX(const std::string& message, const std::string& table, const std::string& indexName,
              const std::string& key);

// One key evaluation of the build that ZNQINDEX runs in this thread: counts it and updates the
// message window when the whole percentage changes. Returns "" (the key is unchanged). Does
// nothing outside such a build.
std::string BUILDINDEX();

// Overwrites the 13 characters of "+BuildIndex()" that follow a key of `keyLength` characters in
// the key expression stored in the header of `indexName`.NTX with blanks, so that the index reads
// as built with the key alone. Boxes "Cannot open index, DOS error=" + the error code, or
// "Cannot write index !".
void CLEARINDEXMARK(const std::string& indexName, int keyLength);

}  // namespace common
