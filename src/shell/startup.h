#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"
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
// the folder of the dictionary's tables), and sets pErrorLogFile. From here to the end of the
// index check of the start (DDINDEX, or the end of the run) the start holds an exclusive lock of
// the program's folder, waiting a while for copies started before it on that folder. A new
// installation, one without the RUNONCE table, first gets every table of the data dictionary and
// the rows the system cannot work without (seedAllTables, with RUNONCE "Y" so that the first run
// follows). Then pSysLang ("ENG"), pNeedDetailData (false) and pVersion ("x") take their defaults
// and, when STPARAM opens shared in one try, SysLang as stored, NeedDetlDa exactly "Y", and SysVer
// trimmed. False, and the start stopped (lastRunEnd), when STPARAM is there but cannot be read;
// a STPARAM held by another copy, or missing, leaves the defaults and the start goes on.
bool DBESYS();

// MENUEXE: the start-up body and the main window's entry, with the command line's arguments by
// position (up to seven are read). Sets the PUBLIC variables, hides deleted records, opens
// STLANG (its index files rebuilt first when one is damaged, waiting a while for other copies
// that hold it), does a pending first run (RUNONCE IsFirstRun exactly "Y":
// tables created or upgraded, the first-run stock-code conversion, every index rebuilt, then
// "N" stored), creates the daily data folder when it is missing, and then either runs the job
// of a switch given as the first argument and returns false, or runs the main window ("/UPD" in
// any position upgrades the tables first; every other argument beginning with "/" is named on
// standard error as having no effect) and returns true when it closed normally. Both rebuild
// the damaged indexes first (DDINDEX(0)), so that an unattended job finds sound what a copy
// killed in the middle of a change left behind. False, too,
// when start-up stops early (STLANG or RUNONCE cannot be opened).
bool MENUEXE(const std::vector<std::string>& args);
// How the last MENUEXE ended.
RunEnd lastRunEnd();

// EXITMENU: the exit procedure; closes every open table of the main context.
void EXITMENU();

// DDUPDDBF: creates or upgrades every table of the data dictionary in the program's folder,
// keeping records, with the progress under "Updating" ("正在更新"); then rewrites DBDD and fills
// the rows the system cannot work without into the tables it created (a table that was there
// keeps its rows as they are, deleted ones too) and the shipped keyed texts into STLANG. STLANG is
// closed meanwhile and opened again. A table that cannot be brought up to date is told in an error
// box.
void DDUPDDBF();

// DDINDEX(0): the index check of the data dictionary in its automatic mode: the index files of
// a table that exists are built anew when one of them is damaged (checkIndexFile). Tables that
// do not exist, and indexes that another copy holds, are left alone. An index that cannot be
// built anew is told in an error box that names it and how to rebuild it.
void DDINDEX(int mode);

// The one decision whether an index file of `table` in `folder` can be used as it is. OK when it
// opens, holds the declared key and unique flag, its pages read from the root down (the engine's
// page checks tell damage as Corruption), no writer stopped in the middle of a change to it, and
// its first and last entries name records of the table. Locked when another open holds the index
// or the table: busy, not damaged. Any other status: the index is to be built anew.
xbase::Status checkIndexFile(const std::string& folder, const xbase::TableDecl& table,
                             const xbase::IndexDecl& index);

// The first run's conversion of the stored stock codes to the current scrambled form: called
// once in the first run, after the tables have been created or upgraded and before every index
// is rebuilt. The subsystem that owns the daily tables sets it when it registers; while it is
// empty the first run converts nothing.
std::function<void()>& firstRunStockCodeConversion();

// One whole run: the instance root's program folder is made, the subsystems registered, then
// DBESYS, MENUEXE and EXITMENU. A switch given as the first argument runs with the sink of
// unattended runs (no display needed). A start that stops early says why on standard error and
// in the error log. Returns the exit status.
int run(const CommandLine& commandLine);

}  // namespace shell
