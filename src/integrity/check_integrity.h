#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace integrity {

// ---- The data dictionary table DBDD
//
// The declared tables as a table of the program's folder, one row per table, field and index:
//   RECTYP    C3    "DBF" table, "FLD" field, "NDX" index
//   FILE_NAME C8    the table's file name, on every row of the table
//   FILE_ALI  C10   "DBF": the alias; "NDX": the index file name; "FLD": blank
//   FIELD_NAM C10   "FLD": field name
//   FIELD_TYP C1    "FLD": C, N, D, L or M
//   FIELD_LEN N5    "FLD": width
//   FIELD_DEC N2    "FLD": decimals
//   IDX_KEY   C255  "NDX": key expression (every key the dictionary accepts fits)
//   IDX_UNIQ  L     "NDX": only the first record of each key is kept
//   IDX_WIN   C10   "NDX": the look-up window of that order ("StMWin"); blank when none
//   ITEM_NO   N3    "FLD", "NDX": 1-based place among the table's fields or indexes; "DBF": 0
// Index DBDD1 ("upper(FILE_NAME)+RECTYP+str(ITEM_NO,3,0)") lists each table's "DBF" row, then
// its fields, then its indexes in their order. DBDD does not describe itself.
inline constexpr char kDictionaryTable[] = "DBDD";
inline constexpr char kDictionaryIndex[] = "DBDD1";

// Writes DBDD (and DBDD1) in `folder` anew from `dictionary`: the table's structure is made to
// match its declaration and every row is replaced. Locked when another open holds DBDD; the
// table is then left as it was.
xbase::Status writeDataDictionaryTable(const std::string& folder,
                                       const xbase::DataDictionary& dictionary);
// The same from the running program's dictionary, DataDictionary::global().
xbase::Status writeDataDictionaryTable(const std::string& folder);

// ---- Check Integrity
//
// Counts, for every table that DBDD lists with indexes, the records in the table's own order
// and through each of its index files, writes the counts to the report file "temp.txt" in the
// program's folder and marks each index whose count differs. Deleted rows, hidden for the whole
// run, count in neither walk. STLANG and DLYDETL are never checked. Every listed table is
// opened exclusively while the counts are taken.
class XStm514 {
 public:
  // One index file of a listed table and the records counted through it.
  struct IndexCount {
    std::string name;
    uint32_t count = 0;
    std::string fault;  // why the index could not be walked to its end; empty when it could
  };
  // One listed table: its file name, the records counted in its own order (0 until counted)
  // and its index files.
  struct FileEntry {
    std::string name;
    uint32_t count = 0;
    std::vector<IndexCount> indexes;
    std::string fault;  // why the table could not be walked to its end
  };

  // The work list and the report file, for one run.
  std::vector<FileEntry> xFileAry;
  std::string xTempFile = "temp.txt";
  // The table OPENALL could not open; empty when all opened.
  std::string xNotOpened;

  // The whole check: asks whether to start, then runs the steps below in order.
  void run();

  // Fills xFileAry from the DBDD work area of the active workspace, walking it from its first
  // row in the controlling order (which must be its first order; else an error box, and the walk
  // goes on) and putting it back on the record it was on. False, after an error box, when DBDD is
  // not open or cannot be read to its end.
  bool GETFILEARY();
  // Opens every listed table exclusively (two tries, then the retry question); stops at the
  // first that does not open. True when all are open.
  bool OPENALL();
  // Counts each listed table that has indexes in its own order.
  void WITHOUTNTX();
  // Counts each listed table through each of its index files in turn.
  void WITHNTX();
  // Closes every work area that carries a listed table's name.
  void CLOSEALL();
  // Writes the report file and tells the verdict.
  void SHOWALL();

  // The report file's full name.
  std::string reportPath() const;
};

// The menu action Check Integrity.
void XSTM514();

// Adds Check Integrity ("STM514") to the program's screen registry.
void registerScreens();

}  // namespace integrity
