/*
 * Declares the six parameter and constant tables and puts their first-start contents in place.
 * declarations() builds the table declarations that registerTables hands to a data dictionary.
 * seedTables registers them in the global dictionary, then looks up each wanted table's
 * declaration and passes it, with its default rows, to fill. fill creates a missing file, opens it
 * shared with its indexes, and appends the rows under the file lock only when no undeleted record
 * exists. withTable puts the table's name in front of any failure; RESTDAY is declared but given
 * no seed rows.
 */
#include "params/param_tables.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"

namespace params {
namespace {

using namespace kit::literals;

// Short makers for the declarations below; each fills all five descriptor members. The date width
// is fixed at 8, the length of the dtos form YYYYMMDD, and the logical width at 1.
xbase::FieldDescriptor text(const char* name, int width) {
  return xbase::FieldDescriptor{name, xbase::FieldType::kCharacter, width, 0, 0};
}
xbase::FieldDescriptor number(const char* name, int width, int decimals = 0) {
  return xbase::FieldDescriptor{name, xbase::FieldType::kNumeric, width, decimals, 0};
}
xbase::FieldDescriptor date(const char* name) {
  return xbase::FieldDescriptor{name, xbase::FieldType::kDate, 8, 0, 0};
}
xbase::FieldDescriptor logical(const char* name) {
  return xbase::FieldDescriptor{name, xbase::FieldType::kLogical, 1, 0, 0};
}

// Shared by the RawHtmPath declaration and defaultRawPageFolder, which falls back to a relative
// name when the full one would not fit these 60 characters.
constexpr int kRawHtmPathWidth = 60;

// Tables come out in the order STPARAM, HKEXURL, FTPSRV, SPREAD, STTYPE, RESTDAY, and the
// one-record tables get no index. Each IndexDecl gives the index name, its key expression, a flag
// and a look-up window name; only STTYPE1 sets the window name.
std::vector<xbase::TableDecl> declarations() {
  std::vector<xbase::TableDecl> tables;

  xbase::TableDecl stparam;
  stparam.fileName = "STPARAM";
  stparam.alias = "StParam";
  // Fields are listed in record order; TotPassDyN and MovePcnN come as four pairs, and stparamRow
  // gives each of them a value.
  stparam.fields = {
      text("SysLang", 3),
      text("SysVer", 20),
      text("NeedDetlDa", 1),
      text("BatRunBack", 1),
      number("TotPassDy1", 3),
      number("MovePcn1", 3),
      number("TotPassDy2", 3),
      number("MovePcn2", 3),
      number("TotPassDy3", 3),
      number("MovePcn3", 3),
      number("TotPassDy4", 3),
      number("MovePcn4", 3),
      text("RawHtmPath", kRawHtmPathWidth),
      text("ChartFont", 2),
      text("ChartGrid", 1),
      text("Ta2Chart", 1),
      text("TlTradePth", 40),
      logical("IsTlTrade"),
      text("MthCutDay", 2),
      number("ChartBgCol", 2),
      text("ChartType", 1),
      text("ChartScale", 1),
      text("HasHsi", 1),
      text("LineType", 1),
      text("IndLnType", 1),
      text("IndLnTypeY", 1),
      number("CkBox1Val", 3),
      number("CkBox2Val", 3),
      number("CkBox3Val", 3),
      number("CkbTa1Val", 3),
      number("CkbTa2Val", 3),
      number("CkbTa3Val", 3),
      number("CkbTa1ValB", 3),
      number("CkbTa2ValB", 3),
      number("CkbTa3ValB", 3),
      number("FmToler", 9, 4),
      number("ToToler", 9, 4),
      number("MaPriceFm", 8, 3),
      number("MaPriceTo", 8, 3),
  };
  tables.push_back(std::move(stparam));

  xbase::TableDecl hkexurl;
  hkexurl.fileName = "HKEXURL";
  hkexurl.alias = "HkexUrl";
  hkexurl.fields = {text("MUrlLeft", 80), text("MUrlFmt", 8), text("MUrlRight", 20),
                    text("GUrlLeft", 80), text("GUrlFmt", 8), text("GUrlRight", 20)};
  tables.push_back(std::move(hkexurl));

  xbase::TableDecl ftpsrv;
  ftpsrv.fileName = "FTPSRV";
  ftpsrv.alias = "FtpSrv";
  ftpsrv.fields = {text("DlTime", 8), text("DomName", 40)};
  tables.push_back(std::move(ftpsrv));

  xbase::TableDecl spread;
  spread.fileName = "SPREAD";
  spread.alias = "Spread";
  // SpreadPr is 5 wide with 3 decimals, enough for every step from the smallest band's 0.001 up to
  // the largest band's 5.000.
  spread.fields = {number("SpreadFm", 7, 2), number("SpreadTo", 7, 2), number("SpreadPr", 5, 3)};
  spread.indexes = {{"SPREAD1", "str(SpreadFm,7,2)", false, ""}};
  tables.push_back(std::move(spread));

  xbase::TableDecl sttype;
  sttype.fileName = "STTYPE";
  sttype.alias = "StType";
  sttype.fields = {text("TypeCode", 3), text("TypeEng", 26), text("TypeChi", 26)};
  sttype.indexes = {{"STTYPE1", "TypeCode", false, "StTWin"}};
  tables.push_back(std::move(sttype));

  xbase::TableDecl restday;
  restday.fileName = "RESTDAY";
  restday.alias = "RestDay";
  restday.fields = {date("TxDate"), text("Descript", 30)};
  // DESCEND on the dtos key lists the latest non-trade day first; the stm107 record editor builds
  // its key the same way for its duplicate check.
  restday.indexes = {{"RESTDAY1", "DESCEND(dtos(TxDate))", false, ""}};
  tables.push_back(std::move(restday));

  return tables;
}

using Row = SeedRow;

// The folder with one closing '/'.
std::string closed(std::string folder) {
  // An empty folder means the current one, so file names become "./NAME".
  if (folder.empty()) {
    return "./";
  }
  // Either separator counts as closing, so "C:\DATA\" stays as it is while "data" becomes "data/".
  if (folder.back() != '/' && folder.back() != '\\') {
    folder += '/';
  }
  return folder;
}

// RawHtmPath is the only value that depends on the folder, which is passed as the program folder:
// "/opt/app" gives "/opt/app/RAWHTM/".
Row stparamRow(const std::string& folder) {
  const std::string rawHtm = defaultRawPageFolder(folder);
  return {
      {"SysLang", "ENG"},     {"SysVer", "0.1"},    {"NeedDetlDa", " "},  {"BatRunBack", "N"},
      {"TotPassDy1", 20},     {"MovePcn1", 10},     {"TotPassDy2", 20},   {"MovePcn2", 10},
      {"TotPassDy3", 20},     {"MovePcn3", 2},      {"TotPassDy4", 10},   {"MovePcn4", 0},
      {"RawHtmPath", rawHtm}, {"ChartFont", "0"},   {"ChartGrid", "Y"},   {"Ta2Chart", "Y"},
      {"TlTradePth", ""},     {"IsTlTrade", false}, {"MthCutDay", "0"},   {"ChartBgCol", 1},
      {"ChartType", "D"},     {"ChartScale", "M"},  {"HasHsi", "N"},      {"LineType", "B"},
      {"IndLnType", "L"},     {"IndLnTypeY", "Y"},  {"CkBox1Val", 10},    {"CkBox2Val", 20},
      {"CkBox3Val", 50},      {"CkbTa1Val", 12},    {"CkbTa2Val", 26},    {"CkbTa3Val", 9},
      {"CkbTa1ValB", 12},     {"CkbTa2ValB", 26},   {"CkbTa3ValB", 9},    {"FmToler", -1.0},
      {"ToToler", 1.0},       {"MaPriceFm", 0.0},   {"MaPriceTo", 999.9},
  };
}

// The Chinese daily quotation pages: the main board's on the exchange's web host, the growth
// board's on the growth board's host.
Row hkexurlRow() {
  // Each address is held as three parts: the text before the date, the date's format and the text
  // after it.
  return {
      {"MUrlLeft", "https://www.hkex.com.hk/chi/stat/smstat/dayquot/d"},
      {"MUrlFmt", "YYMMDD"},
      {"MUrlRight", "c.htm"},
      {"GUrlLeft", "http://www.hkgem.com/statistics/daily/tc_G"},
      {"GUrlFmt", "YYMMDD"},
      {"GUrlRight", ".htm"},
  };
}

// Today's pages are looked for once the exchange has published them in the evening.
Row ftpsrvRow() {
  return {{"DlTime", "18:00:00"}, {"DomName", ""}};
}

// The exchange's spread table: a band holds the prices above SpreadFm up to SpreadTo.
std::vector<Row> spreadRows() {
  // Eleven bands, each {SpreadFm, SpreadTo, SpreadPr}; neighbouring bands share a boundary. By the
  // band rule above, 10.00 falls in the 0.50 to 10.00 band with step 0.010, and 10.01 falls in the
  // next band with step 0.020.
  const double bands[][3] = {
      {0.00, 0.25, 0.001},   {0.25, 0.50, 0.005},     {0.50, 10.00, 0.010},
      {10.00, 20.00, 0.020}, {20.00, 100.00, 0.050},  {100.00, 200.00, 0.100},
      {200.00, 500.00, 0.2}, {500.00, 1000.00, 0.5},  {1000.00, 2000.00, 1.0},
      {2000.00, 5000.00, 2}, {5000.00, 9995.00, 5.0},
  };
  std::vector<Row> rows;
  for (const auto& band : bands) {
    rows.push_back({{"SpreadFm", band[0]}, {"SpreadTo", band[1]}, {"SpreadPr", band[2]}});
  }
  return rows;
}

// "SEC", "GEM" and "WAR" are the board codes the daily import gives new stocks.
std::vector<Row> sttypeRows() {
  // Each English name fits TypeEng's 26 characters; the Chinese name is Big5 through the _b5
  // literal.
  const std::pair<const char*, std::pair<const char*, std::string>> types[] = {
      {"SEC", {"Main Board Security", "主板證券"_b5}},
      {"GEM", {"Growth Enterprise Market", "創業板"_b5}},
      {"WAR", {"Warrant", "認股證"_b5}},
      {"CBB", {"Callable Bull/Bear Contr.", "牛熊證"_b5}},
      {"ETF", {"Exchange Traded Fund", "交易所買賣基金"_b5}},
      {"REI", {"Real Estate Invest. Trust", "房地產投資信託基金"_b5}},
      {"BND", {"Debt Security", "債務證券"_b5}},
  };
  std::vector<Row> rows;
  for (const auto& [code, names] : types) {
    rows.push_back({{"TypeCode", code}, {"TypeEng", names.first}, {"TypeChi", names.second}});
  }
  return rows;
}

// True when the table holds a record that is not marked deleted.
xbase::Result<bool> hasLiveRecord(xbase::WorkArea& area) {
  // Order 0 walks in record order, so no index has to be current, and deleted rows are met and
  // passed one by one.
  if (xbase::Status s = area.setOrder(0); !s.ok()) {
    return s;
  }
  // The status of goTop or the last skip is checked once eof has been tested. The walk stops at
  // the first undeleted record, so a table holding only deleted rows counts as empty and is seeded
  // again.
  for (xbase::Status s = area.goTop(); !area.eof(); s = area.skip(1)) {
    if (!s.ok()) {
      return s;
    }
    if (!area.deleted()) {
      return true;
    }
  }
  return false;
}

// Opens the table of the tables' folder shared, with its indexes, and appends `rows` under its
// file lock when it holds no live record.
xbase::Status fill(const std::string& folder, const xbase::TableDecl& decl,
                   const std::vector<Row>& rows) {
  const xbase::DataDictionary& dictionary = xbase::DataDictionary::global();
  const std::string base = closed(folder) + decl.fileName;
  // The dictionary creates the file only when no table file is found under the name
  // resolveFileName gives for the base and ".DBF".
  if (!std::filesystem::exists(xbase::resolveFileName(base, ".DBF"))) {
    if (xbase::Status s = dictionary.create(folder, decl.fileName); !s.ok()) {
      return s;
    }
  }
  // Shared mode lets other users keep the table open; the file lock taken below keeps two seedings
  // from running at once.
  auto opened = xbase::WorkArea::open(base, xbase::ShareMode::kShared);
  if (!opened.ok()) {
    return opened.status();
  }
  xbase::WorkArea& area = **opened;
  // The declared indexes are attached before anything is appended, so the new rows also go into
  // the index files as they are written.
  for (const xbase::IndexDecl& index : decl.indexes) {
    if (xbase::Status s = area.addIndex(index.name); !s.ok()) {
      return s;
    }
  }
  // The lock is taken before the emptiness check. Two programs starting together therefore cannot
  // both see an empty table and both seed it.
  if (xbase::Status s = area.lockFile(); !s.ok()) {
    return s;
  }
  // Releases the file lock on every return below, error paths included.
  struct Unlock {
    xbase::WorkArea& area;
    ~Unlock() { area.unlockFile(); }
  } unlock{area};
  auto live = hasLiveRecord(area);
  if (!live.ok()) {
    return live.status();
  }
  if (*live) {
    return xbase::Status::Ok();
  }
  // Each row is appended blank and then filled one field at a time. A failing replace stops here
  // and leaves that partly filled record in the table.
  for (const Row& row : rows) {
    if (xbase::Status s = area.append(); !s.ok()) {
      return s;
    }
    for (const auto& [name, value] : row) {
      if (xbase::Status s = area.replace(name, value); !s.ok()) {
        return s;
      }
    }
  }
  // commit runs while the lock is still held; the unlock destructor runs only after it returns.
  return area.commit();
}

// The status with the table's name in front of its message.
xbase::Status withTable(const xbase::Status& s, const std::string& table) {
  // The message is rebuilt with the same code: NotFound "file missing" for SPREAD becomes NotFound
  // "SPREAD: file missing". An ok status comes back untouched, and kIoError falls through to
  // IoError after the switch.
  std::string message = table + ": " + s.message();
  switch (s.code()) {
    case xbase::Status::Code::kOk:
      return s;
    case xbase::Status::Code::kNotFound:
      return xbase::Status::NotFound(message);
    case xbase::Status::Code::kCorruption:
      return xbase::Status::Corruption(message);
    case xbase::Status::Code::kLocked:
      return xbase::Status::Locked(message);
    case xbase::Status::Code::kInvalidArgument:
      return xbase::Status::InvalidArgument(message);
    case xbase::Status::Code::kIoError:
      break;
  }
  return xbase::Status::IoError(message);
}

}  // namespace

// The whole list goes to addMissing, so a table already declared, whether by other code or by an
// earlier call, keeps its declaration.
xbase::Status registerTables(xbase::DataDictionary& dictionary) {
  return dictionary.addMissing(declarations());
}

// "/opt/app" gives "/opt/app/RAWHTM/", 16 characters; a program folder long enough to push the
// result past 60 characters gets the relative "RAWHTM/".
std::string defaultRawPageFolder(const std::string& programFolder) {
  std::string folder = closed(programFolder) + "RAWHTM/";
  if (folder.size() > static_cast<size_t>(kRawHtmPathWidth)) {
    // The program's folder is the current folder of every run, so the name relative to it
    // finds the same folder.
    folder = "RAWHTM/";
  }
  return folder;
}

xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted) {
  xbase::DataDictionary& dictionary = xbase::DataDictionary::global();
  // Registering first lets dictionary.find below succeed on a fresh dictionary and gives fill the
  // declarations it needs to create missing files.
  if (xbase::Status s = registerTables(dictionary); !s.ok()) {
    return s;
  }
  // All seed rows are built up front, even for tables that wanted skips. The tables are then
  // filled in this order, and the first failure stops the loop, leaving the later tables
  // untouched.
  const std::pair<const char*, std::vector<Row>> seeds[] = {
      {"STPARAM", {stparamRow(folder)}}, {"HKEXURL", {hkexurlRow()}}, {"FTPSRV", {ftpsrvRow()}},
      {"SPREAD", spreadRows()},          {"STTYPE", sttypeRows()},
  };
  for (const auto& [table, rows] : seeds) {
    if (wanted && !wanted(table)) {
      continue;
    }
    const xbase::TableDecl* decl = dictionary.find(table);
    if (decl == nullptr) {
      return xbase::Status::NotFound(std::string(table) + " is not declared");
    }
    if (xbase::Status s = fill(folder, *decl, rows); !s.ok()) {
      return withTable(s, table);
    }
  }
  return xbase::Status::Ok();
}

// Public form of fill; any error it returns is prefixed with the declaration's file name.
xbase::Status fillWhenEmpty(const std::string& folder, const xbase::TableDecl& decl,
                            const std::vector<SeedRow>& rows) {
  return withTable(fill(folder, decl, rows), decl.fileName);
}

}  // namespace params
