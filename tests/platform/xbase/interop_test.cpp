// Tables and indexes written by the engine, read back by independent readers (Perl XBase and
// XBase::Index, Python dbfread); tables written by Perl XBase, read and indexed by xbtool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/ntx_page.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace xbase {
namespace {

using testing_support::runProgram;
using testing_support::TempDir;

// The Debian packages of the readers install into the system interpreters, not into any other
// perl or python3 that may come first on PATH.
const char* const kPerl = "/usr/bin/perl";
const char* const kPython = "/usr/bin/python3";
const char* const kXbtool = TOLVO_XBTOOL;

constexpr const char* kFieldList = "CODE:C:6,NAME:C:20,PRICE:N:10:2,TXDATE:D,ACTIVE:L,NOTES:M";
constexpr const char* kNameKey = "NAME";
constexpr const char* kCodeDateKey = "CODE+DESCEND(dtos(TXDATE))";

// One record of the test tables, as the readers should see it.
struct StockRow {
  std::string code;
  std::string name;    // raw bytes; Big5 names included
  std::string price;   // as str(n, 10, 2) trimmed, or empty for a blank field
  std::string txdate;  // yyyymmdd, or empty for the empty date
  char active = ' ';   // 'T', 'F' or ' ' (blank)
  std::string notes;
  bool deleted = false;
};

// A Big5 name: 0xA4 0xA4 0xB0 0xEA sorts after every ASCII letter.
const std::string kBig5Name = "\xA4\xA4\xB0\xEA HOLDINGS";

std::vector<StockRow> smallTable() {
  return {
      {"00005", "HSBC HOLDINGS", "61.35", "20240105", 'T', "first memo, with a comma"},
      {"00001", "CKH HOLDINGS", "-3.50", "", 'F', "line one\nline two \"quoted\"", true},
      {"00005", "HSBC HOLDINGS", "", "20231229", ' ', ""},
      {"00700", kBig5Name, "0.00", "19991231", 'T', std::string(700, 'x') + "end"},
      {"00002", "CLP HOLDINGS", "12345.67", "20240105", 'F', "short", true},
      {"00003", "HK & CHINA GAS", "7.25", "", ' ', ""},
      {"00005", "HSBC", "61.40", "20240108", 'T', "tail"},
  };
}

// A few thousand rows with repeated names and codes, empty dates, Big5 names, deleted rows and
// some memos: enough for three-level indexes.
std::vector<StockRow> largeTable() {
  const char* const syllables[] = {"TO", "DAY", "MA", "KONG", "HANG", "SENG", "LEE", "WAH"};
  std::vector<StockRow> rows;
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int i = 1; i <= 3000; ++i) {
    StockRow r;
    char code[8];
    std::snprintf(code, sizeof code, "%05u", next() % 400);
    r.code = code;
    r.name = std::string(i % 13 == 0 ? "\xA4\xA4" : "") + syllables[next() % 8] + " " +
             syllables[next() % 8] + syllables[next() % 8];
    if (i % 11 != 0) {
      char price[16];
      std::snprintf(price, sizeof price, "%.2f",
                    (static_cast<int>(next() % 200000) - 1000) / 100.0);
      r.price = price;
    }
    if (i % 97 != 0) {
      r.txdate = Date::fromYmd(2015, 1, 1).addDays(static_cast<int>(next() % 3000)).dtos();
    }
    r.active = "TF "[i % 3];
    if (i % 100 == 0) {
      r.notes = "memo of row " + std::to_string(i) + (i % 300 == 0 ? std::string(600, '#') : "");
    }
    r.deleted = i % 50 == 7;
    rows.push_back(std::move(r));
  }
  return rows;
}

// ---- Writing -------------------------------------------------------------------------------

std::string csvQuoted(const std::string& v) {
  if (v.find_first_of(",\"\n") == std::string::npos) {
    return v;
  }
  std::string out = "\"";
  for (char c : v) {
    out += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return out + "\"";
}

// Writes the table with xbtool create (a deleted column first) and both indexes with xbtool index.
void writeWithXbtool(const TempDir& dir, const std::vector<StockRow>& rows) {
  std::string csv;
  for (const StockRow& r : rows) {
    csv += std::string(r.deleted ? "*" : "") + "," + r.code + "," + csvQuoted(r.name) + "," +
           r.price + "," + r.txdate + "," + (r.active == ' ' ? "" : std::string(1, r.active)) +
           "," + csvQuoted(r.notes) + "\n";
  }
  std::ofstream(dir.file("rows.csv"), std::ios::binary) << csv;
  ASSERT_EQ(runProgram({kXbtool, "create", dir.file("STOCK.DBF"), "--fields", kFieldList, "--csv",
                        dir.file("rows.csv"), "--deleted-column"}),
            0);
  ASSERT_EQ(runProgram({kXbtool, "index", dir.file("STOCK.DBF"), "STOCK1", kNameKey}), 0);
  ASSERT_EQ(runProgram({kXbtool, "index", dir.file("STOCK.DBF"), "STOCK2", kCodeDateKey}), 0);
}

// Writes the table through the API: the name index is open while rows are appended and changed
// (so it grows by inserts and splits), the code/date index is built afterwards.
void writeWithApi(const TempDir& dir, const std::vector<StockRow>& rows) {
  std::vector<FieldDescriptor> fields = {
      {"CODE", FieldType::kCharacter, 6, 0, 0}, {"NAME", FieldType::kCharacter, 20, 0, 0},
      {"PRICE", FieldType::kNumeric, 10, 2, 0}, {"TXDATE", FieldType::kDate, 8, 0, 0},
      {"ACTIVE", FieldType::kLogical, 1, 0, 0}, {"NOTES", FieldType::kMemo, 10, 0, 0},
  };
  auto schema = Schema::make(fields);
  ASSERT_TRUE(schema.ok()) << schema.status().toString();
  ASSERT_TRUE(DbfFile::create(dir.file("STOCK.DBF"), *schema).ok());
  auto area = WorkArea::open(dir.file("STOCK.DBF"), ShareMode::kExclusive);
  ASSERT_TRUE(area.ok()) << area.status().toString();
  WorkArea& wa = **area;
  ASSERT_TRUE(wa.createIndex("STOCK1", kNameKey).ok());
  for (const StockRow& r : rows) {
    ASSERT_TRUE(wa.append().ok());
    ASSERT_TRUE(wa.replace("CODE", r.code).ok());
    ASSERT_TRUE(wa.replace("NAME", r.name).ok());
    if (!r.price.empty()) {
      ASSERT_TRUE(wa.replace("PRICE", std::stod(r.price)).ok());
    }
    if (!r.txdate.empty()) {
      ASSERT_TRUE(wa.replace("TXDATE", Date::fromDtos(r.txdate)).ok());
    }
    if (r.active != ' ') {
      ASSERT_TRUE(wa.replace("ACTIVE", r.active == 'T').ok());
    }
    if (!r.notes.empty()) {
      ASSERT_TRUE(wa.replace("NOTES", r.notes).ok());
    }
    if (r.deleted) {
      ASSERT_TRUE(wa.deleteRecord().ok());
    }
  }
  ASSERT_TRUE(wa.createIndex("STOCK2", kCodeDateKey).ok());
  ASSERT_TRUE(wa.commit().ok());
}

// ---- Expected views ------------------------------------------------------------------------

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return out;
}

// "CODE|NAME|PRICE|TXDATE|ACTIVE|NOTES" with blank values empty, as the reader scripts print.
std::string shown(const StockRow& r) {
  return r.code + "|" + r.name + "|" + r.price + "|" + r.txdate + "|" +
         (r.active == ' ' ? "" : std::string(1, r.active)) + "|" + escaped(r.notes);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

void expectSameLines(const std::vector<std::string>& actual,
                     const std::vector<std::string>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
  }
}

std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Record numbers in the order of a key, ties by record number: what every NTX walk must give.
std::vector<uint32_t> modelOrder(const std::vector<StockRow>& rows, bool codeDateKey) {
  std::vector<std::pair<std::string, uint32_t>> keyed;
  for (size_t i = 0; i < rows.size(); ++i) {
    const StockRow& r = rows[i];
    std::string key =
        codeDateKey ? padded(r.code, 6) + descendText(padded(r.txdate, 8)) : padded(r.name, 20);
    keyed.emplace_back(key, static_cast<uint32_t>(i + 1));
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<uint32_t> out;
  for (const auto& k : keyed) {
    out.push_back(k.second);
  }
  return out;
}

std::string joined(const std::vector<uint32_t>& recnos) {
  std::string out;
  for (uint32_t r : recnos) {
    out += (out.empty() ? "" : " ") + std::to_string(r);
  }
  return out;
}

// ---- Readers -------------------------------------------------------------------------------

// Every record of the table in file order: "recno|*|values" (' ' for a live record).
constexpr const char* kPerlRecords = R"perl(
use strict;
use XBase;
my $t = XBase->new($ARGV[0]) or die XBase->errstr;
my @types = $t->field_types;
my @decimals = $t->field_decimals;
for my $r (0 .. $t->last_record) {
  my ($deleted, @values) = $t->get_record($r);
  die $t->errstr unless defined $deleted;
  my @out;
  for my $i (0 .. $#values) {
    my $v = $values[$i];
    if (!defined $v) { $v = ''; }
    elsif ($types[$i] eq 'N') { $v = sprintf('%.*f', $decimals[$i], $v); }
    elsif ($types[$i] eq 'L') { $v = $v ? 'T' : 'F'; }
    $v =~ s/\\/\\\\/g;
    $v =~ s/\n/\\n/g;
    push @out, $v;
  }
  print join('|', $r + 1, $deleted ? '*' : ' ', @out), "\n";
}
)perl";

// The record numbers of each NTX file in index order, one line per file.
constexpr const char* kPerlIndexOrder = R"perl(
use strict;
use XBase::Index;
for my $file (@ARGV) {
  my $index = XBase::Index->new($file, type => 'C') or die XBase::Index->errstr;
  $index->prepare_select;
  my @recnos;
  while (my ($key, $recno) = $index->fetch) { push @recnos, $recno; }
  print join(' ', @recnos), "\n";
}
)perl";

// Live records ("|" first) then deleted ones ("*|" first), as dbfread loads them.
constexpr const char* kPythonRecords = R"py(
import sys
import dbfread
table = dbfread.DBF(sys.argv[1], load=True, encoding='latin-1')
def shown(field, v):
    if v is None:
        return ''
    if field.type == 'N':
        return '%.*f' % (field.decimal_count, v)
    if field.type == 'L':
        return 'T' if v else 'F'
    if field.type == 'D':
        return v.strftime('%Y%m%d')
    return v.replace('\\', '\\\\').replace('\n', '\\n')
out = []
for flag, records in (('', table.records), ('*', table.deleted)):
    for record in records:
        out.append('|'.join([flag] + [shown(f, record[f.name]) for f in table.fields]))
sys.stdout.buffer.write(''.join(line + '\n' for line in out).encode('latin-1'))
)py";

std::vector<std::string> perlRecordsExpected(const std::vector<StockRow>& rows) {
  std::vector<std::string> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    out.push_back(std::to_string(i + 1) + "|" + (rows[i].deleted ? "*" : " ") + "|" +
                  shown(rows[i]));
  }
  return out;
}

std::vector<std::string> pythonRecordsExpected(const std::vector<StockRow>& rows) {
  std::vector<std::string> out;
  for (bool deleted : {false, true}) {
    for (const StockRow& r : rows) {
      if (r.deleted == deleted) {
        out.push_back(std::string(deleted ? "*" : "") + "|" + shown(r));
      }
    }
  }
  return out;
}

// The order our engine walks an index in.
std::vector<uint32_t> engineOrder(const std::string& ntxPath) {
  auto index = NtxIndex::open(ntxPath, ShareMode::kShared, /*readOnly=*/true);
  EXPECT_TRUE(index.ok()) << index.status().toString();
  if (!index.ok()) {
    return {};
  }
  auto entries = (*index)->entries();
  EXPECT_TRUE(entries.ok()) << entries.status().toString();
  std::vector<uint32_t> out;
  if (entries.ok()) {
    for (const IndexEntry& e : *entries) {
      out.push_back(e.recno);
    }
  }
  return out;
}

// Levels of the tree: 1 for an index that is a single page.
int ntxDepth(const std::string& ntxPath) {
  std::ifstream in(ntxPath, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto header = decodeNtxHeader(bytes.data(), bytes.size(), ntxPath);
  EXPECT_TRUE(header.ok()) << header.status().toString();
  if (!header.ok()) {
    return 0;
  }
  int depth = 1;
  for (uint32_t page = header->root; depth < 10; ++depth) {
    NtxPageView view(bytes.data() + page, *header);
    if (!view.valid() || view.child(0) == 0) {
      break;
    }
    page = view.child(0);
  }
  return depth;
}

class InteropTest : public ::testing::Test {
 protected:
  // Checks the table and both indexes in `dir_` against `rows` with every reader.
  void expectReadersAgree(const std::vector<StockRow>& rows) {
    std::string out;
    {
      SCOPED_TRACE("Perl XBase records");
      ASSERT_EQ(runProgram({kPerl, "-e", kPerlRecords, dir_.file("STOCK.DBF")}, &out), 0);
      expectSameLines(lines(out), perlRecordsExpected(rows));
    }
    {
      SCOPED_TRACE("dbfread records");
      ASSERT_EQ(runProgram({kPython, "-c", kPythonRecords, dir_.file("STOCK.DBF")}, &out), 0);
      expectSameLines(lines(out), pythonRecordsExpected(rows));
    }

    ASSERT_EQ(
        runProgram({kPerl, "-e", kPerlIndexOrder, dir_.file("STOCK1.NTX"), dir_.file("STOCK2.NTX")},
                   &out),
        0);
    std::vector<std::string> perlOrders = lines(out);
    ASSERT_EQ(perlOrders.size(), 2u);
    const std::string names[] = {"STOCK1.NTX", "STOCK2.NTX"};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(names[i]);
      std::string model = joined(modelOrder(rows, /*codeDateKey=*/i == 1));
      EXPECT_EQ(perlOrders[static_cast<size_t>(i)], model);
      EXPECT_EQ(joined(engineOrder(dir_.file(names[i]))), model);
    }
  }

  TempDir dir_;
};

TEST_F(InteropTest, SmallTableWrittenByXbtoolReadsTheSameEverywhere) {
  std::vector<StockRow> rows = smallTable();
  writeWithXbtool(dir_, rows);
  expectReadersAgree(rows);
}

TEST_F(InteropTest, LargeTableWithThreeLevelIndexesReadsTheSameEverywhere) {
  std::vector<StockRow> rows = largeTable();
  writeWithApi(dir_, rows);
  ASSERT_GE(ntxDepth(dir_.file("STOCK1.NTX")), 3);
  ASSERT_GE(ntxDepth(dir_.file("STOCK2.NTX")), 3);
  expectReadersAgree(rows);
}

// A table Perl XBase writes (lower-case file names, no byte after the header terminator, field
// offsets in the descriptors), read and indexed by xbtool.
constexpr const char* kPerlWriteTable = R"perl(
use strict;
use XBase;
my $t = XBase->create(name => $ARGV[0],
    field_names => [qw(CODE NAME PRICE TXDATE ACTIVE NOTES)],
    field_types => [qw(C C N D L M)],
    field_lengths => [6, 20, 9, 8, 1, 10],
    field_decimals => [0, 0, 3, 0, 0, 0]) or die XBase->errstr;
my @rows = (
  ['00005', 'HSBC HOLDINGS', 61.35, '20240105', 1, 'memo, with "quotes"'],
  ['00001', 'CKH HOLDINGS', -0.5, undef, 0, ''],
  ['00005', 'HSBC HOLDINGS', undef, '20231229', undef, "two\nlines"],
  ['00700', "\xA4\xA4\xB0\xEA", 0, '19991231', 1, ('x' x 700) . 'end'],
  ['00002', 'CLP HOLDINGS', 12345.678, '20240105', 0, 'short'],
);
for my $i (0 .. $#rows) { $t->set_record($i, @{$rows[$i]}) or die $t->errstr; }
$t->delete_record(1) or die $t->errstr;
$t->close;
)perl";

TEST_F(InteropTest, TableWrittenByPerlReadsAndIndexesWithXbtool) {
  ASSERT_EQ(runProgram({kPerl, "-e", kPerlWriteTable, dir_.file("stock")}), 0);
  const std::string table = dir_.file("stock");
  const std::string memo700 = std::string(700, 'x') + "end";
  std::string out;
  ASSERT_EQ(runProgram({kXbtool, "dump", table, "--deleted-column"}, &out), 0);
  EXPECT_EQ(out,
            "_DELETED,CODE,NAME,PRICE,TXDATE,ACTIVE,NOTES\n"
            ",00005,HSBC HOLDINGS,61.350,20240105,T,\"memo, with \"\"quotes\"\"\"\n"
            "*,00001,CKH HOLDINGS,-0.500,,F,\n"
            ",00005,HSBC HOLDINGS,,20231229,,\"two\nlines\"\n"
            ",00700,\xA4\xA4\xB0\xEA,0.000,19991231,T," +
                memo700 +
                "\n"
                ",00002,CLP HOLDINGS,12345.678,20240105,F,short\n");

  ASSERT_EQ(runProgram({kXbtool, "index", table, "STOCK2", kCodeDateKey}), 0);
  ASSERT_EQ(runProgram({kXbtool, "dump", table, "--index", "STOCK2", "--skip-deleted"}, &out), 0);
  EXPECT_EQ(out,
            "CODE,NAME,PRICE,TXDATE,ACTIVE,NOTES\n"
            "00002,CLP HOLDINGS,12345.678,20240105,F,short\n"
            "00005,HSBC HOLDINGS,61.350,20240105,T,\"memo, with \"\"quotes\"\"\"\n"
            "00005,HSBC HOLDINGS,,20231229,,\"two\nlines\"\n"
            "00700,\xA4\xA4\xB0\xEA,0.000,19991231,T," +
                memo700 + "\n");

  // The index xbtool built is one Perl can walk as well.
  ASSERT_EQ(runProgram({kPerl, "-e", kPerlIndexOrder, dir_.file("STOCK2.NTX")}, &out), 0);
  EXPECT_EQ(out, "2 5 1 3 4\n");
}

}  // namespace
}  // namespace xbase
