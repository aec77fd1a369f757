#pragma once

#include "download/import_handoff.h"

namespace import {

// The import processes by id, for the main menu and the stock master: "STM300" and "STM301" (the
// data-file imports by hand), "STM108" and "STM109" (the CSV imports) and "STM106" (the news
// import). Also sets the download's hand-over, so that a download imports what it wrote.
void registerScreens();

// The hand-over: the summary files of the download, oldest first, then its detail files, each
// kind through its unit with one open of the tables, their progress shown in the message window
// that the download holds open; true when every file was imported.
bool importDownloaded(const download::DownloadedFiles& files);

}  // namespace import
