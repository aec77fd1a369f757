#pragma once

#include <optional>
#include <string>
#include <vector>

namespace import {

// The summary import run "Import Summary" and the detail import run "Import Detail" over the data
// files that lie in the daily data folder.
//
// By hand (no arguments) the run lists the files of its kind, opens its parameter form (STM300F,
// STM301F) and imports the newest "No. of import" files or the files picked, or only checks them.
// Automatic (`automatic` true, the count as text: the switches "/STM300 n" and "/STM301 n", and
// the batch runner with "1") it takes the newest `count` files without a form. The summary run
// imports the newest files oldest first, picked files in ascending order of their names; the
// detail run imports the newest files newest first, picked files in the order picked.
//
// An automatic run shows no box and never waits for a key: what goes wrong goes to the error log
// (progress messages only when STPARAM's BatRunBack is "N"). Returns true when every file taken
// was imported (or checked) and false when the run stopped or a file was refused.
bool XSTM300(bool automatic = false, const std::optional<std::string>& count = std::nullopt);
bool XSTM301(bool automatic = false, const std::optional<std::string>& count = std::nullopt);

// The names (without folder) of the files in `folder` that begin with `letter` and end in ".DAT",
// both in any case, in ascending order of their names.
std::vector<std::string> dataFilesOf(const std::string& folder, char letter);

}  // namespace import
