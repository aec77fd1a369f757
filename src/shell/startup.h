#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace shell {

// How one run of the program ended. The program's exit status follows from it: 0 for a main
// window that closed or quit and for a job that did its work, 1 for a job that failed or a
// start that stopped early, 2 for a switch whose job this program does not have.
enum class RunEnd {
  kWindowClosed,
  kQuit,
  kJobSucceeded,
  kJobFailed,
  kJobNotBuilt,
  kStartStopped,
};
int exitStatus(RunEnd end);

// The program's folder as the kit's DFEXEPATH gives it (ending with '/'): ROOT/app/.
void setProgramFolder(std::string folder);
const std::string& DFEXEPATH();

// DBESYS: the database set-up. Makes the program's folder pExePath and the current folder (and
// the folder of the dictionary's tables). A new installation, one without the RUNONCE table,
// first gets every table of the data dictionary and the rows the system cannot work without
// (seedAllTables, with RUNONCE "Y" so that the first run follows). Then pSysLang ("ENG"),
// pNeedDetailData (false) and pVersion ("x") take their defaults and, when STPARAM opens shared
// in one try, SysLang as stored, NeedDetlDa exactly "Y", and SysVer trimmed.
void DBESYS();

// MENUEXE: the start-up body and the main window's entry, with the command line's arguments by
// position (up to seven are read). Sets the PUBLIC variables, hides deleted records, opens
// STLANG (its index rebuilt first), does a pending first run (RUNONCE IsFirstRun exactly "Y":
// tables created or upgraded, the first-run stock-code conversion, every index rebuilt, then
// "N" stored), creates the daily data folder when it is missing, and then either runs the job
// of a switch given as the first argument and returns false, or runs the main window ("/UPD" in
// any position upgrades the tables first) and returns true when it closed normally. False, too,
// when start-up stops early (STLANG or RUNONCE cannot be opened).
bool MENUEXE(const std::vector<std::string>& args);
// How the last MENUEXE ended.
RunEnd lastRunEnd();

// EXITMENU: the exit procedure; closes every open table of the main context.
void EXITMENU();

// DDUPDDBF: creates or upgrades every table of the data dictionary in the program's folder,
// keeping records, with the progress under "Updating" ("正在更新"); then rewrites DBDD and fills
// the rows the system cannot work without. STLANG is closed meanwhile and opened again. A table
// that cannot be brought up to date is told in an error box.
void DDUPDDBF();

// DDINDEX(0): the index check of the data dictionary in its automatic mode: every index file of
// a table that exists, and that is missing, unreadable or built with another key, is built
// anew. Tables that do not exist are left alone.
void DDINDEX(int mode);

// The first run's conversion of the stored stock codes to the current scrambled form: called
// once in the first run, after the tables have been created or upgraded and before every index
// is rebuilt. The subsystem that owns the daily tables sets it when it registers; while it is
// empty the first run converts nothing.
std::function<void()>& firstRunStockCodeConversion();

// One whole run: the instance root's program folder is made, the subsystems registered, then
// DBESYS, MENUEXE and EXITMENU. A switch given as the first argument runs with the sink of
// unattended runs (no display needed). Returns the exit status.
int run(const CommandLine& commandLine);

}  // namespace shell
