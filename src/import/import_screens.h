#pragma once

#include "download/import_handoff.h"

namespace import {

// The import processes by id, for the main menu and the stock master: "STM300" and "STM301" (the
// data-file imports by hand), "STM108" and "STM109" (the CSV imports) and "STM106" (the news
// import). Also sets the download's hand-over, so that a download imports what it wrote.
void registerScreens();

// The hand-over: the tables of both units opened first (nothing is written when one is held),
// then the download's detail files, then its summary files, whose HSINDEX row is written last;
// a file that fails stops the files after it. Progress is shown in the message window that the
// download holds open; true when every file was imported.
bool importDownloaded(const download::DownloadedFiles& files);

}  // namespace import
