// xbtool: a test-only command line over DBF tables and NTX indexes, built on the table engine's
// public API alone, so that tests can drive the engine from outside the process and compare it
// with other readers and writers of these files. `xbtool --help` describes the commands.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/dbf_header.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/index_check.h"
#include "platform/xbase/status.h"
#include "platform/xbase/value.h"
#include "platform/xbase/work_area.h"

namespace xbase {
namespace {

// Exit statuses as the help text gives them: done, engine refusal, usage error.
constexpr int kExitOk = 0;
constexpr int kExitEngineError = 1;
constexpr int kExitUsage = 2;

constexpr const char* kHelp =
    R"help(xbtool - create, index and dump dBase III tables (.DBF with .DBT memo files)
and NTX indexes. It works on files written by other programs as well as on our own:
dump opens a table shared and read-only, so a table that another program has open
(shared) can still be read.

Usage:
  xbtool create TABLE --fields FIELDS [--csv FILE] [--deleted-column]
      Creates TABLE (replacing it) and appends one record per CSV row.
      FIELDS: comma-separated NAME:TYPE[:WIDTH[:DECIMALS]], TYPE one of
        C (width required), N (width required, decimals optional), D, L, M,
        e.g. CODE:C:6,PRICE:N:10:2,TXDATE:D,ACTIVE:L,NOTES:M
      --csv FILE: rows to append; FILE '-' is standard input. Without it the
        table is left empty. One row per record with the fields in order,
        quoted as in RFC 4180 ("say ""hi""", line breaks allowed inside quotes);
        empty lines are skipped. Values: dates as yyyymmdd or dd/mm/yyyy,
        logicals T or F (Y or N also taken), a memo field takes its text.
        An empty value leaves the field blank.
      --deleted-column: every row starts with one more column; '*' there marks
        the record deleted.

  xbtool index TABLE INDEX EXPRESSION [--unique]
      Builds the NTX file INDEX over every record of TABLE (deleted ones too)
      with the key EXPRESSION, e.g. NAME or "CODE+DESCEND(dtos(TXDATE))".
      An INDEX without a folder is put beside TABLE.
      --unique: keep only the first record of each key.

  xbtool dump TABLE [--index INDEX [--seek KEY [--only-matching]]]
                    [--deleted-column | --skip-deleted]
      Writes TABLE as CSV: a line of field names, then one line per record, in
      record order or in the order of INDEX. Character fields lose trailing
      blanks, numbers and dates are shown as stored (yyyymmdd; empty when
      blank), logicals as T or F (empty when blank or unknown), memo fields as
      their text.
      --seek KEY: start at the first entry whose key, compared on its first
        len(KEY) bytes, is at or after KEY. Blanks count: "TO" finds "TODAY",
        "TO " does not.
      --only-matching: stop at the first entry whose key does not start with KEY.
      --deleted-column: a first column _DELETED holding '*' for deleted records.
      --skip-deleted: leave deleted records out.

  xbtool --help

".DBF" or ".NTX" is added to a name without an extension, and names match
files on disk without regard to case (a new file gets the upper-case name).

Exit status: 0 done; 1 the engine refused (the message on standard error
names the file); 2 usage error (bad arguments, field list or CSV input).
)help";

// Prints the message with a pointer to --help on standard error and returns the usage status, so
// callers can write return usage(...).
int usage(const std::string& message) {
  std::cerr << "xbtool: " << message << "\nRun 'xbtool --help' for usage.\n";
  return kExitUsage;
}

// Reports an engine error. Engine messages name the file they are about; when this one names
// none of `files` (without regard to case or folder), the first of them is put in front.
int engineError(const Status& status, std::initializer_list<std::string_view> files) {
  std::string text = status.toString();
  const std::string message = toUpperAscii(status.message());
  bool named = false;
  // Each file's base name, upper-cased, is looked for in the upper-cased message: with files
  // {"data/items.dbf"} and the message "record 5 locked" nothing matches, so the output becomes
  // "data/items.dbf: " followed by the status text, while a message already holding "ITEMS.DBF" is
  // left alone.
  for (std::string_view file : files) {
    size_t slash = file.find_last_of('/');
    std::string base =
        toUpperAscii(slash == std::string_view::npos ? file : file.substr(slash + 1));
    // A name ending in a slash has an empty base and never counts as named.
    named = named || (!base.empty() && message.find(base) != std::string::npos);
  }
  if (!named && files.size() > 0) {
    text = std::string(*files.begin()) + ": " + text;
  }
  std::cerr << "xbtool: " << text << "\n";
  return kExitEngineError;
}

// ---- Arguments ------------------------------------------------------------------------------

// Positional arguments and --options of one command. Options that take a value are listed in
// `withValue`; any other option is a flag.
struct Arguments {
  std::vector<std::string> positional;
  // Options keep the order given; each name appears at most once because parseArguments refuses
  // repeats, and a flag's value is empty.
  std::vector<std::pair<std::string, std::string>> options;

  bool has(std::string_view name) const { return find(name) != nullptr; }
  // Linear search; the pointer returned points into options and stays valid while this Arguments
  // lives and options is not changed.
  const std::string* find(std::string_view name) const {
    for (const auto& [n, v] : options) {
      if (n == name) {
        return &v;
      }
    }
    return nullptr;
  }
};

// Anything not starting with "--" is positional, even "-" or "-x"; an option in withValue takes
// the next argument whatever it looks like, so "--seek --x" seeks "--x"; on an unknown, repeated
// or valueless option the reason goes to *error and nullopt comes back.
std::optional<Arguments> parseArguments(const std::vector<std::string>& args,
                                        const std::vector<std::string_view>& withValue,
                                        const std::vector<std::string_view>& flags,
                                        std::string* error) {
  Arguments out;
  auto listed = [](const std::vector<std::string_view>& list, std::string_view name) {
    for (std::string_view n : list) {
      if (n == name) {
        return true;
      }
    }
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a.compare(0, 2, "--") != 0) {
      out.positional.push_back(a);
      continue;
    }
    // Checked before the option is stored, so giving an option such as --csv twice is refused.
    if (out.has(a)) {
      *error = "option " + a + " given twice";
      return std::nullopt;
    }
    if (listed(withValue, a)) {
      if (i + 1 >= args.size()) {
        *error = "option " + a + " needs a value";
        return std::nullopt;
      }
      out.options.emplace_back(a, args[++i]);
    } else if (listed(flags, a)) {
      out.options.emplace_back(a, std::string());
    } else {
      *error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return out;
}

// ---- CSV ------------------------------------------------------------------------------------

// Splits CSV text into rows of values: commas separate, a value in double quotes may hold
// commas, line breaks and doubled quotes. Lines end with LF or CR LF; empty lines are skipped.
// Failures here and in the other readers of user input are usage errors.
Result<std::vector<std::vector<std::string>>> parseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string value;
  bool quoted = false;      // inside a quoted value
  bool rowStarted = false;  // something seen on this line
  int line = 1;
  // The line on which the open quote began, for the message when it is never closed.
  int quoteLine = 0;
  // Ends a row only if anything was seen on its line, so empty lines give no row, while a line
  // holding just "," gives two empty values.
  auto endRow = [&]() {
    if (rowStarted) {
      row.push_back(std::move(value));
      rows.push_back(std::move(row));
    }
    row.clear();
    value.clear();
    rowStarted = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // Two quotes in a row inside a quoted value stand for one quote character.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        value.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
        // After a closing quote only a comma, a line end or the end of the text may follow: "ab"c
        // is refused.
        if (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '\n' &&
            text[i + 1] != '\r') {
          return Status::InvalidArgument("CSV line " + std::to_string(line) +
                                         ": text after a closing quote");
        }
      } else {
        // Line breaks inside quotes belong to the value but are still counted, so later messages
        // name the right line.
        if (c == '\n') {
          ++line;
        }
        value.push_back(c);
      }
      continue;
    }
    // A quote opens a quoted value only while the value is still empty, that is at its start.
    if (c == '"' && value.empty()) {
      quoted = true;
      quoteLine = line;
      rowStarted = true;
    } else if (c == '"') {
      return Status::InvalidArgument("CSV line " + std::to_string(line) +
                                     ": quote inside an unquoted value");
    } else if (c == ',') {
      row.push_back(std::move(value));
      value.clear();
      rowStarted = true;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The LF that follows ends the row.
    } else if (c == '\n') {
      endRow();
      ++line;
    } else {
      // Anything else, including a CR not followed by LF, is part of the value.
      value.push_back(c);
      rowStarted = true;
    }
  }
  // An unclosed quote reports the line where it opened, not where the text ran out.
  if (quoted) {
    return Status::InvalidArgument("CSV line " + std::to_string(quoteLine) + ": quote not closed");
  }
  // Flushes a last row that has no line break after it.
  endRow();
  return rows;
}

// Quotes a value only when it holds a comma, quote, CR or LF, doubling inner quotes: say "hi"
// becomes "say ""hi""".
void appendCsvValue(std::string_view value, std::string* out) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
    out->append(value);
    return;
  }
  out->push_back('"');
  for (char c : value) {
    if (c == '"') {
      out->push_back('"');
    }
    out->push_back(c);
  }
  out->push_back('"');
}

std::string readAll(std::istream& in) {
  // Reads the stream to its end into one string, bytes as they are.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- create ---------------------------------------------------------------------------------

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty pieces are kept and there is always at least one: "a,,b" gives a, an empty piece, b, and
  // an empty text gives one empty piece.
  for (;;) {
    size_t cut = text.find(separator, start);
    parts.emplace_back(text.substr(start, cut - start));
    if (cut == std::string_view::npos) {
      return parts;
    }
    start = cut + 1;
  }
}

Result<int> parseCount(const std::string& text, const std::string& what) {
  // At most five digits are taken, so stoi cannot overflow; signs and blanks are refused and
  // leading zeros allowed: "007" is 7.
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return Status::InvalidArgument("bad " + what + " '" + text + "'");
  }
  return std::stoi(text);
}

Result<FieldType> parseFieldType(const std::string& letter) {
  static constexpr FieldType kTypes[] = {FieldType::kCharacter, FieldType::kNumeric,
                                         FieldType::kDate, FieldType::kLogical, FieldType::kMemo};
  for (FieldType t : kTypes) {
    // The letter is upper-cased before the comparison with each type's value cast to char.
    if (letter.size() == 1 && toUpperAscii(letter)[0] == static_cast<char>(t)) {
      return t;
    }
  }
  return Status::InvalidArgument("type '" + letter + "' is not C, N, D, L or M");
}

// "CODE:C:6,PRICE:N:10:2,TXDATE:D" -> a schema. D, L and M take their fixed widths.
Result<Schema> parseFieldList(std::string_view text) {
  std::vector<FieldDescriptor> fields;
  for (const std::string& item : split(text, ',')) {
    auto bad = [&item](const std::string& why) {
      return Status::InvalidArgument("field '" + item + "': " + why);
    };
    std::vector<std::string> parts = split(item, ':');
    if (parts.size() < 2 || parts.size() > 4) {
      return bad("not NAME:TYPE[:WIDTH[:DECIMALS]]");
    }
    auto type = parseFieldType(parts[1]);
    if (!type.ok()) {
      return bad(type.status().message());
    }
    FieldDescriptor f;
    f.name = parts[0];
    f.type = *type;
    // D, L and M get widths 8, 1 and 10; C and N start at 0, meaning a width must be given; a
    // given width replaces the default even for D, L and M, leaving Schema::make to judge it.
    f.width = f.type == FieldType::kDate      ? 8
              : f.type == FieldType::kLogical ? 1
              : f.type == FieldType::kMemo    ? 10
                                              : 0;
    if (parts.size() >= 3) {
      auto width = parseCount(parts[2], "width");
      if (!width.ok()) {
        return bad(width.status().message());
      }
      f.width = *width;
    } else if (f.width == 0) {
      return bad("needs a width");
    }
    // Decimals come only from a fourth part, as in PRICE:N:10:2; otherwise the descriptor keeps
    // its own default.
    if (parts.size() == 4) {
      auto decimals = parseCount(parts[3], "decimals");
      if (!decimals.ok()) {
        return bad(decimals.status().message());
      }
      f.decimals = *decimals;
    }
    fields.push_back(std::move(f));
  }
  // Schema::make's refusal is rewrapped as InvalidArgument so that create reports it as a usage
  // error.
  auto schema = Schema::make(std::move(fields));
  if (!schema.ok()) {
    return Status::InvalidArgument("bad field list: " + schema.status().message());
  }
  return schema;
}

// Trims blanks only, not tabs; an all-blank text gives an empty string.
std::string trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) {
    return std::string();
  }
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// The value of one CSV cell for a field; nothing leaves the field blank.
Result<std::optional<Value>> cellValue(const FieldDescriptor& f, const std::string& cell) {
  using Cell = std::optional<Value>;
  // Character and memo cells are taken untrimmed, so "  x" keeps its blanks and only a truly empty
  // cell leaves the field blank; other types are trimmed first, so an all-blank cell leaves them
  // blank as well.
  if (f.type == FieldType::kCharacter || f.type == FieldType::kMemo) {
    return cell.empty() ? Cell() : Cell(Value(cell));
  }
  std::string text = trimmed(cell);
  if (text.empty()) {
    return Cell();
  }
  auto bad = [&](const char* what) {
    return Status::InvalidArgument("field " + f.name + ": '" + cell + "' is not " + what);
  };
  switch (f.type) {
    case FieldType::kNumeric: {
      char* end = nullptr;
      double n = std::strtod(text.c_str(), &end);
      // strtod must use the whole text and the text may hold only signs, digits and dots, so forms
      // strtod would accept, such as "1e3" or "inf", are refused.
      if (end != text.c_str() + text.size() ||
          text.find_first_not_of("+-.0123456789") != std::string::npos) {
        return bad("a number");
      }
      return Cell(Value(n));
    }
    case FieldType::kDate: {
      // A slash selects dd/mm/yyyy, anything else yyyymmdd; an empty Date means neither could read
      // the text.
      Date d = text.find('/') != std::string::npos ? Date::fromText(text) : Date::fromDtos(text);
      if (d.isEmpty()) {
        return bad("a date (yyyymmdd or dd/mm/yyyy)");
      }
      return Cell(Value(d));
    }
    case FieldType::kLogical: {
      std::string upper = toUpperAscii(text);
      if (upper == "T" || upper == "Y") {
        return Cell(Value(true));
      }
      if (upper == "F" || upper == "N") {
        return Cell(Value(false));
      }
      return bad("a logical (T or F)");
    }
    case FieldType::kCharacter:
    case FieldType::kMemo:
      break;
  }
  // Character and memo already returned at the top; any other type leaves the field blank.
  return Cell();
}

struct Row {
  // Set when the optional first column holds '*' after trimming.
  bool deleted = false;
  // One entry per schema field in order; nullopt leaves the field as append made it.
  std::vector<std::optional<Value>> values;
};

// The whole input is read and parsed before any row is checked; the row number in messages counts
// CSV rows, which differs from file lines when quoted values span lines or empty lines are
// skipped.
Result<std::vector<Row>> readRows(const std::string& csvFile, const Schema& schema,
                                  bool deletedColumn) {
  std::string text;
  if (csvFile == "-") {
    text = readAll(std::cin);
  } else {
    std::ifstream in(csvFile, std::ios::binary);
    if (!in) {
      return Status::InvalidArgument("cannot read " + csvFile);
    }
    text = readAll(in);
  }
  auto cells = parseCsv(text);
  if (!cells.ok()) {
    return cells.status();
  }
  std::vector<Row> rows;
  const size_t columns = static_cast<size_t>(schema.fieldCount()) + (deletedColumn ? 1 : 0);
  for (const std::vector<std::string>& line : *cells) {
    std::string where = "CSV row " + std::to_string(rows.size() + 1);
    // Every row needs exactly one value per field, plus one when the deleted column is on: three
    // fields with --deleted-column need four values.
    if (line.size() != columns) {
      return Status::InvalidArgument(where + " has " + std::to_string(line.size()) +
                                     " values for " + std::to_string(columns) + " columns");
    }
    Row row;
    size_t at = 0;
    if (deletedColumn) {
      row.deleted = trimmed(line[at++]) == "*";
    }
    for (int i = 0; i < schema.fieldCount(); ++i) {
      auto value = cellValue(schema.field(i), line[at++]);
      if (!value.ok()) {
        return Status::InvalidArgument(where + ", " + value.status().message());
      }
      row.values.push_back(std::move(value.value()));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int createCommand(const std::vector<std::string>& args) {
  std::string error;
  auto parsed = parseArguments(args, {"--fields", "--csv"}, {"--deleted-column"}, &error);
  if (!parsed) {
    return usage(error);
  }
  if (parsed->positional.size() != 1) {
    return usage("create takes one TABLE");
  }
  const std::string* fieldList = parsed->find("--fields");
  if (fieldList == nullptr) {
    return usage("create needs --fields");
  }
  auto schema = parseFieldList(*fieldList);
  if (!schema.ok()) {
    return usage(schema.status().message());
  }
  // The field list and all CSV rows are parsed and checked before the table is created, so a usage
  // error leaves an existing table untouched.
  std::vector<Row> rows;
  if (const std::string* csv = parsed->find("--csv")) {
    auto read = readRows(*csv, *schema, parsed->has("--deleted-column"));
    if (!read.ok()) {
      return usage(read.status().message());
    }
    rows = std::move(read.value());
  }

  const std::string path = resolveFileName(parsed->positional[0], ".DBF");
  // The table is created, replacing one already there, and only then opened exclusively to fill
  // it.
  if (Status s = DbfFile::create(path, *schema); !s.ok()) {
    return engineError(s, {path});
  }
  auto area = WorkArea::open(path, ShareMode::kExclusive);
  if (!area.ok()) {
    return engineError(area.status(), {path});
  }
  WorkArea& wa = **area;
  for (const Row& row : rows) {
    if (Status s = wa.append(); !s.ok()) {
      return engineError(s, {path});
    }
    for (int i = 0; i < schema->fieldCount(); ++i) {
      const std::optional<Value>& v = row.values[static_cast<size_t>(i)];
      // A blank cell skips replace, so the field keeps whatever append left in it.
      if (!v) {
        continue;
      }
      if (Status s = wa.replace(i, *v); !s.ok()) {
        return engineError(s, {path});
      }
    }
    // The deleted mark is set after the values are written, on the record just appended.
    if (row.deleted) {
      if (Status s = wa.deleteRecord(); !s.ok()) {
        return engineError(s, {path});
      }
    }
  }
  // A commit failure is reported like any other engine error, with exit status 1.
  if (Status s = wa.commit(); !s.ok()) {
    return engineError(s, {path});
  }
  return kExitOk;
}

// ---- index ----------------------------------------------------------------------------------

int indexCommand(const std::vector<std::string>& args) {
  std::string error;
  // index takes only the --unique flag and no option with a value.
  auto parsed = parseArguments(args, {}, {"--unique"}, &error);
  if (!parsed) {
    return usage(error);
  }
  if (parsed->positional.size() != 3) {
    return usage("index takes TABLE INDEX EXPRESSION");
  }
  const std::string path = resolveFileName(parsed->positional[0], ".DBF");
  auto area = WorkArea::open(path, ShareMode::kExclusive);
  if (!area.ok()) {
    return engineError(area.status(), {path});
  }
  if (Status s = (*area)->createIndex(parsed->positional[1], parsed->positional[2],
                                      parsed->has("--unique"));
      !s.ok()) {
    // Either the table or the index file may be at fault, so both are offered to engineError,
    // table first.
    return engineError(s, {path, parsed->positional[1]});
  }
  return kExitOk;
}

// ---- dump -----------------------------------------------------------------------------------

// One field of the current record as dump shows it.
Result<std::string> shownValue(WorkArea& wa, int i) {
  // Works from the field's raw bytes: character loses trailing blanks only, numeric and date lose
  // blanks at both ends, logical maps a first byte T/t/Y/y to T, F/f/N/n to F and anything else, a
  // blank included, to empty, and memo reads its text through the work area, the one case that can
  // fail.
  const FieldDescriptor& f = wa.schema().field(i);
  std::string_view raw = wa.fieldBytes(i);
  switch (f.type) {
    case FieldType::kCharacter: {
      size_t end = raw.find_last_not_of(' ');
      return std::string(raw.substr(0, end == std::string_view::npos ? 0 : end + 1));
    }
    case FieldType::kNumeric:
    case FieldType::kDate:
      return trimmed(raw);
    case FieldType::kLogical: {
      char c = raw.empty() ? ' ' : raw[0];
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') {
        return std::string("T");
      }
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n') {
        return std::string("F");
      }
      return std::string();
    }
    case FieldType::kMemo:
      return wa.memo(i);
  }
  // Reached only for a type outside the switch, shown unchanged.
  return std::string(raw);
}

int dumpCommand(const std::vector<std::string>& args) {
  std::string error;
  auto parsed = parseArguments(args, {"--index", "--seek"},
                               {"--only-matching", "--deleted-column", "--skip-deleted"}, &error);
  if (!parsed) {
    return usage(error);
  }
  if (parsed->positional.size() != 1) {
    return usage("dump takes one TABLE");
  }
  const std::string* indexName = parsed->find("--index");
  const std::string* seekKey = parsed->find("--seek");
  const bool onlyMatching = parsed->has("--only-matching");
  const bool deletedColumn = parsed->has("--deleted-column");
  const bool skipDeleted = parsed->has("--skip-deleted");
  // All option combinations are checked before the table is opened.
  if (seekKey != nullptr && indexName == nullptr) {
    return usage("--seek needs --index");
  }
  if (onlyMatching && seekKey == nullptr) {
    return usage("--only-matching needs --seek");
  }
  if (deletedColumn && skipDeleted) {
    return usage("--deleted-column and --skip-deleted exclude each other");
  }

  const std::string path = resolveFileName(parsed->positional[0], ".DBF");
  // Shared and read-only, so a table that another program holds open shared can still be dumped.
  auto area = WorkArea::open(path, ShareMode::kShared, /*readOnly=*/true);
  if (!area.ok()) {
    return engineError(area.status(), {path});
  }
  WorkArea& wa = **area;
  if (indexName != nullptr) {
    // The added index is then referred to as index 1 for its path, key size and key expression.
    if (Status s = wa.addIndex(*indexName); !s.ok()) {
      return engineError(s, {*indexName, path});
    }
    // An index short of its table's rows would walk a part of the table as if it were all.
    auto rows = wa.recCount();
    if (!rows.ok()) {
      return engineError(rows.status(), {path});
    }
    if (Status s = checkIndexHoldsRows(wa.index(1).path(), *rows); !s.ok()) {
      return engineError(s, {wa.index(1).path(), path});
    }
  }
  // Movement errors name the index when one drives the order, else the table.
  const std::string errorFile = indexName != nullptr ? wa.index(1).path() : path;
  std::string key;
  if (seekKey != nullptr) {
    // The seek key is cut to the index's key size, so with a key size of 10 a 15-byte --seek keeps
    // only its first 10 bytes; the soft seek then stops at the first key at or after it.
    key = seekKey->substr(0, static_cast<size_t>(wa.index(1).keySize()));
    if (Status s = wa.seek(key, /*soft=*/true); !s.ok()) {
      return engineError(s, {errorFile, path});
    }
  } else if (Status s = wa.goTop(); !s.ok()) {
    return engineError(s, {errorFile, path});
  }

  // Written only when the whole walk succeeded, so that a failed dump shows no rows.
  std::string out;
  if (deletedColumn) {
    out += "_DELETED,";
  }
  // The header line uses the same CSV quoting as the values.
  for (int i = 0; i < wa.schema().fieldCount(); ++i) {
    if (i > 0) {
      out += ',';
    }
    appendCsvValue(wa.schema().field(i).name, &out);
  }
  out += '\n';
  while (!wa.eof()) {
    if (onlyMatching &&
        wa.indexKey(1).key(wa.recordBytes().data(), wa.recno()).compare(0, key.size(), key) != 0) {
      break;
    }
    // A skipped deleted record is still stepped past by the skip below.
    if (!(skipDeleted && wa.deleted())) {
      if (deletedColumn) {
        out += wa.deleted() ? "*," : ",";
      }
      for (int i = 0; i < wa.schema().fieldCount(); ++i) {
        auto value = shownValue(wa, i);
        if (!value.ok()) {
          return engineError(value.status(), {path});
        }
        if (i > 0) {
          out += ',';
        }
        appendCsvValue(*value, &out);
      }
      out += '\n';
    }
    if (Status s = wa.skip(1); !s.ok()) {
      return engineError(s, {errorFile, path});
    }
  }
  // One write of the whole dump; a short write or a failed flush is reported with the engine-error
  // status.
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::cerr << "xbtool: cannot write standard output\n";
    return kExitEngineError;
  }
  return kExitOk;
}

// The command word must come first, and help, -h or --help print the help only in that place.
int run(const std::vector<std::string>& args) {
  if (args.empty()) {
    return usage("no command");
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(kHelp, stdout);
    return kExitOk;
  }
  // Each command parses only the arguments after its name.
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "create") {
    return createCommand(rest);
  }
  if (args[0] == "index") {
    return indexCommand(rest);
  }
  if (args[0] == "dump") {
    return dumpCommand(rest);
  }
  return usage("unknown command '" + args[0] + "'");
}

}  // namespace
}  // namespace xbase

int main(int argc, char** argv) {
  // Hands over every argument after the program name.
  return xbase::run(std::vector<std::string>(argv + 1, argv + argc));
}
