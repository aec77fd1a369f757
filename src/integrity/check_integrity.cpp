#include "integrity/check_integrity.h"

#include <fstream>
#include <initializer_list>
#include <memory>
#include <utility>

#include "common/app_state.h"
#include "common/language.h"
#include "common/table_access.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "texts/message_table1.h"

namespace integrity {
namespace {

using namespace kit::literals;
using xbase::FieldType;
using xbase::Status;

// Message table 1: "Error opening DBDD.DBF".
constexpr int kMsgDictionaryOpenError = 7;
// A count in the report is right-aligned in this many characters.
constexpr size_t kCountWidth = 10;

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  char last = folder.back();
  return (last == '/' || last == '\\') ? folder + name : folder + "/" + name;
}

// The program's folder, where the tables and the report file lie; the current folder while it
// is not set.
std::string programFolder() {
  return common::app().pExePath;
}

// ---- DBDD

xbase::TableDecl dictionaryDecl() {
  xbase::TableDecl t;
  t.fileName = kDictionaryTable;
  t.fields = {
      {"RECTYP", FieldType::kCharacter, 3, 0},    {"FILE_NAME", FieldType::kCharacter, 8, 0},
      {"FILE_ALI", FieldType::kCharacter, 10, 0}, {"FIELD_NAM", FieldType::kCharacter, 10, 0},
      {"FIELD_TYP", FieldType::kCharacter, 1, 0}, {"FIELD_LEN", FieldType::kNumeric, 5, 0},
      {"FIELD_DEC", FieldType::kNumeric, 2, 0},   {"IDX_KEY", FieldType::kCharacter, 255, 0},
      {"IDX_UNIQ", FieldType::kLogical, 1, 0},    {"IDX_WIN", FieldType::kCharacter, 10, 0},
      {"ITEM_NO", FieldType::kNumeric, 3, 0},
  };
  t.indexes = {{kDictionaryIndex, "upper(FILE_NAME)+RECTYP+str(ITEM_NO,3,0)", false, ""}};
  return t;
}

// Appends one row of `rectyp` for `table` with the values given, which the row's other fields
// leave blank.
Status appendRow(xbase::WorkArea& dd, const char* rectyp, const std::string& table, int item,
                 std::initializer_list<std::pair<const char*, xbase::Value>> values) {
  if (Status s = dd.append(); !s.ok()) {
    return s;
  }
  if (Status s = dd.replace("RECTYP", rectyp); !s.ok()) {
    return s;
  }
  if (Status s = dd.replace("FILE_NAME", table); !s.ok()) {
    return s;
  }
  if (Status s = dd.replace("ITEM_NO", item); !s.ok()) {
    return s;
  }
  for (const auto& [name, value] : values) {
    if (Status s = dd.replace(name, value); !s.ok()) {
      return s;
    }
  }
  return Status::Ok();
}

Status appendTable(xbase::WorkArea& dd, const xbase::TableDecl& t) {
  if (Status s = appendRow(dd, "DBF", t.fileName, 0, {{"FILE_ALI", t.alias}}); !s.ok()) {
    return s;
  }
  int item = 0;
  for (const xbase::FieldDescriptor& f : t.fields) {
    Status s = appendRow(dd, "FLD", t.fileName, ++item,
                         {{"FIELD_NAM", f.name},
                          {"FIELD_TYP", std::string(1, static_cast<char>(f.type))},
                          {"FIELD_LEN", f.width},
                          {"FIELD_DEC", f.decimals}});
    if (!s.ok()) {
      return s;
    }
  }
  item = 0;
  for (const xbase::IndexDecl& ix : t.indexes) {
    Status s = appendRow(dd, "NDX", t.fileName, ++item,
                         {{"FILE_ALI", ix.name},
                          {"IDX_KEY", ix.key},
                          {"IDX_UNIQ", ix.unique},
                          {"IDX_WIN", ix.lookupWindow}});
    if (!s.ok()) {
      return s;
    }
  }
  return Status::Ok();
}

// ---- The check

// Counts the visible records of `area` from its first to its last in its controlling order.
// A walk that fails part-way gives the records met so far and the reason in `fault`.
uint32_t countRecords(xbase::WorkArea& area, std::string* fault) {
  uint32_t n = 0;
  Status s = area.goTop();
  while (s.ok() && !area.eof()) {
    ++n;
    s = area.skip();
  }
  if (!s.ok()) {
    *fault = s.message();
  }
  return n;
}

std::string fieldText(xbase::WorkArea& area, const char* name) {
  auto v = area.field(name);
  return v.ok() && v->isText() ? v->text() : std::string();
}

std::string rightAligned(uint32_t n) {
  std::string digits = std::to_string(n);
  return digits.size() >= kCountWidth ? digits
                                      : std::string(kCountWidth - digits.size(), ' ') + digits;
}

// DBDD in the active workspace for one run of the check. When it is not open there, it is
// written anew from the running program's dictionary, opened and closed again afterwards;
// a DBDD open already is used as it stands.
class DictionaryInUse {
 public:
  DictionaryInUse() : ws_(xbase::Workspace::active()) {}
  ~DictionaryInUse() {
    if (opened_) {
      ws_.close(kDictionaryTable);
    }
  }
  DictionaryInUse(const DictionaryInUse&) = delete;
  DictionaryInUse& operator=(const DictionaryInUse&) = delete;

  // False, after an error box, when DBDD cannot be had.
  bool acquire() {
    if (ws_.find(kDictionaryTable) != nullptr) {
      return true;
    }
    const std::string folder = programFolder();
    // Another copy holding DBDD has written it from the same declarations: read it as it is.
    if (Status s = writeDataDictionaryTable(folder); !s.ok() && !s.isLocked()) {
      return refuse(s);
    }
    auto area = ws_.open(joinPath(folder, kDictionaryTable), xbase::ShareMode::kShared,
                         /*readOnly=*/true, kDictionaryTable);
    if (!area.ok()) {
      return refuse(area.status());
    }
    opened_ = true;
    if (Status s = (*area)->addIndex(joinPath(folder, kDictionaryIndex)); !s.ok()) {
      return refuse(s);
    }
    // The index just added: setting it does not fail.
    (void)(*area)->setOrder(1);
    return true;
  }

 private:
  static bool refuse(const Status& why) {
    kit::DBMSGERR(texts::DFSTDMSG(kMsgDictionaryOpenError) + "//" + why.message());
    return false;
  }

  xbase::Workspace& ws_;
  bool opened_ = false;
};

XStm514::FileEntry* findEntry(std::vector<XStm514::FileEntry>& list, const std::string& name) {
  for (XStm514::FileEntry& e : list) {
    if (xbase::equalsIgnoreCase(e.name, name)) {
      return &e;
    }
  }
  return nullptr;
}

}  // namespace

Status writeDataDictionaryTable(const std::string& folder,
                                const xbase::DataDictionary& dictionary) {
  xbase::DataDictionary own;
  if (Status s = own.add(dictionaryDecl()); !s.ok()) {
    return s;
  }
  // DBDD holds nothing but what is written here: a file that cannot be brought to the declared
  // structure (damaged, unreadable) is made anew.
  if (auto made = own.upgrade(folder, kDictionaryTable); !made.ok()) {
    if (made.status().isLocked()) {
      return made.status();
    }
    if (Status s = own.create(folder, kDictionaryTable); !s.ok()) {
      return s;
    }
  }
  auto opened =
      xbase::WorkArea::open(joinPath(folder, kDictionaryTable), xbase::ShareMode::kExclusive);
  if (!opened.ok()) {
    return opened.status();
  }
  xbase::WorkArea& dd = **opened;
  if (Status s = dd.addIndex(joinPath(folder, kDictionaryIndex)); !s.ok()) {
    return s;
  }
  if (Status s = dd.zap(); !s.ok()) {
    return s;
  }
  for (const xbase::TableDecl* t : dictionary.tables()) {
    if (xbase::equalsIgnoreCase(t->fileName, kDictionaryTable)) {
      continue;
    }
    if (Status s = appendTable(dd, *t); !s.ok()) {
      return s;
    }
  }
  return dd.commit();
}

Status writeDataDictionaryTable(const std::string& folder) {
  return writeDataDictionaryTable(folder, xbase::DataDictionary::global());
}

std::string XStm514::reportPath() const {
  return joinPath(programFolder(), xTempFile);
}

void XStm514::run() {
  xFileAry.clear();
  xTempFile = "temp.txt";
  xNotOpened.clear();
  if (!kit::DFYESNO(common::engChi("Want to start the long-time job now ?",
                                   "需時額久, 現在開始檢查 ?  "_b5))) {
    return;
  }
  DictionaryInUse dictionary;
  if (!dictionary.acquire() || !GETFILEARY()) {
    return;
  }
  if (OPENALL()) {
    WITHOUTNTX();
    WITHNTX();
  }
  CLOSEALL();
  SHOWALL();
}

bool XStm514::GETFILEARY() {
  xbase::WorkArea* dd = xbase::Workspace::active().find(kDictionaryTable);
  if (dd == nullptr) {
    kit::DBMSGERR(texts::DFSTDMSG(kMsgDictionaryOpenError));
    return false;
  }
  if (dd->order() != 1) {
    kit::DBMSGERR("System error:Index order should be 1 !");
  }
  const uint32_t saved = dd->recno();
  Status s = dd->goTop();
  while (s.ok() && !dd->eof()) {
    const std::string f = xbase::allTrim(fieldText(*dd, "FILE_NAME"));
    const std::string upperName = xbase::toUpperAscii(f);
    if (upperName != "STLANG" && upperName != "DLYDETL") {
      const std::string type = xbase::toUpperAscii(xbase::allTrim(fieldText(*dd, "RECTYP")));
      FileEntry* entry = findEntry(xFileAry, f);
      if (type == "DBF" && entry == nullptr) {
        xFileAry.push_back(FileEntry{f, 0, {}, {}});
      } else if (type == "NDX" && entry != nullptr) {
        entry->indexes.push_back(IndexCount{xbase::allTrim(fieldText(*dd, "FILE_ALI")), 0, {}});
      }
    }
    s = dd->skip();
  }
  // Back on the record of before; a read error shows at the next read of the table.
  (void)dd->goTo(saved);
  if (!s.ok()) {
    kit::DBMSGERR(texts::DFSTDMSG(kMsgDictionaryOpenError) + "//" + s.message());
    return false;
  }
  return true;
}

bool XStm514::OPENALL() {
  for (const FileEntry& e : xFileAry) {
    if (!common::SNETUSE(e.name, /*exclusive=*/true, 2)) {
      xNotOpened = e.name;
      return false;
    }
  }
  return true;
}

void XStm514::WITHOUTNTX() {
  xbase::Workspace& ws = xbase::Workspace::active();
  for (FileEntry& e : xFileAry) {
    if (e.indexes.empty()) {
      continue;
    }
    kit::DBMSGON("Process File 1-" + e.name);
    if (Status s = ws.select(e.name); s.ok()) {
      e.count = countRecords(*ws.current(), &e.fault);
    } else {
      e.fault = s.message();
    }
    kit::DBMSGOFF();
  }
}

void XStm514::WITHNTX() {
  xbase::Workspace& ws = xbase::Workspace::active();
  for (FileEntry& e : xFileAry) {
    kit::DBMSGON("Process File 2-" + e.name);
    for (IndexCount& ix : e.indexes) {
      Status s = ws.select(e.name);
      xbase::WorkArea* area = ws.current();
      if (s.ok()) {
        s = area->addIndex(ix.name);
      }
      // The index just added is the order of the walk, whatever was added before it.
      if (s.ok()) {
        s = area->setOrder(area->indexCount());
      }
      if (s.ok()) {
        ix.count = countRecords(*area, &ix.fault);
      } else {
        ix.fault = s.message();
      }
    }
    kit::DBMSGOFF();
  }
}

void XStm514::CLOSEALL() {
  xbase::Workspace& ws = xbase::Workspace::active();
  for (const FileEntry& e : xFileAry) {
    if (ws.find(e.name) != nullptr) {
      ws.close(e.name);
    }
  }
}

void XStm514::SHOWALL() {
  // Each line is a CR LF followed by its text: the report begins with an empty line and its
  // last line has no line end.
  std::string report;
  auto line = [&report](const std::string& text) { report += "\r\n" + text; };
  bool error = false;
  if (!xNotOpened.empty()) {
    line("Not checked: file " + xNotOpened + " not opened");
  } else {
    for (const FileEntry& e : xFileAry) {
      std::string dbf = "Dbf:" + e.name + " " + rightAligned(e.count);
      if (!e.fault.empty()) {
        dbf += " ** Error ** " + e.fault;
        error = true;
      }
      line(dbf);
      for (const IndexCount& ix : e.indexes) {
        std::string ntx = "Ntx:" + ix.name + " " + rightAligned(ix.count);
        if (ix.count != e.count || !ix.fault.empty()) {
          ntx += " ** Error **";
          if (!ix.fault.empty()) {
            ntx += " " + ix.fault;
          }
          error = true;
        }
        line(ntx);
      }
      line(" ");
    }
  }
  {
    std::ofstream out(reportPath(), std::ios::binary | std::ios::trunc);
    out << report;
    out.close();
    if (!out) {
      kit::DBMSGERR("Cannot write report file " + xTempFile + " !");
    }
  }
  kit::DFINKEY(1);
  if (!xNotOpened.empty()) {
    kit::DBMSGERR("Integrity not checked, file " + xNotOpened + " not opened !");
  } else if (error) {
    kit::DBMSGERR("Integrity error, check log file " + xTempFile + " !");
  } else {
    kit::DBMSGW("Integrity pass !");
  }
}

void XSTM514() {
  XStm514 check;
  check.run();
}

void registerScreens() {
  kit::ScreenRegistry::global().add("STM514", [] { XSTM514(); });
}

}  // namespace integrity
