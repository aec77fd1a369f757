/*
 * Tests for KeyExpression, which parses an index key expression against a Schema and turns raw
 * record bytes into fixed-width key bytes, typed values, or the key form of a lookup value. Every
 * test builds a Schema with testSchema() and builds records with makeRecord(), which writes stored
 * field bytes into a blank record. Each parse goes through parseOrDie() or KeyExpression::parse(),
 * optionally with a KeyFunctionTable of caller functions. Table-driven cases check key bytes and
 * key sizes, parse error messages, and typed values from evaluate(). They also check that the
 * compiled form (keyInto) matches the tree walk (treeKeyInto) byte for byte, and that keyEquals()
 * accepts exactly the key those forms give.
 */
#include "platform/xbase/key_expression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace xbase {
namespace {

using FieldBytes = std::vector<std::pair<std::string, std::string>>;

// StCode N5, StCode2 C7, TxDate D, Seq2 N4, LangKey C10, Name C10, A C4, B C3, Price N8.3,
// Flag L, Notes M.
Schema testSchema() {
  // The widths here set the key sizes the cases expect. For example, StCode2 is 7 wide, so "00005"
  // keys as "00005  ", and StCode2+DESCEND(dtos(TxDate)) is 7 + 8 = 15 bytes.
  std::vector<FieldDescriptor> fields = {
      {"STCODE", FieldType::kNumeric, 5, 0, 0},     {"STCODE2", FieldType::kCharacter, 7, 0, 0},
      {"TXDATE", FieldType::kDate, 8, 0, 0},        {"SEQ2", FieldType::kNumeric, 4, 0, 0},
      {"LANGKEY", FieldType::kCharacter, 10, 0, 0}, {"NAME", FieldType::kCharacter, 10, 0, 0},
      {"A", FieldType::kCharacter, 4, 0, 0},        {"B", FieldType::kCharacter, 3, 0, 0},
      {"PRICE", FieldType::kNumeric, 8, 3, 0},      {"FLAG", FieldType::kLogical, 1, 0, 0},
      {"NOTES", FieldType::kMemo, 10, 0, 0},
  };
  Result<Schema> schema = Schema::make(std::move(fields));
  // On a bad schema the failure is recorded, and an empty Schema lets the calling test go on and
  // report its own failures rather than stop here.
  if (!schema.ok()) {
    ADD_FAILURE() << schema.status().toString();
    return Schema();
  }
  return schema.value();
}

// A live record of blanks with the given fields written as stored bytes (blank-padded on the
// right when shorter than the field).
std::string makeRecord(const Schema& schema, const FieldBytes& values) {
  // Every byte starts blank, including byte 0, which the plan tests later set to ' ' or '*' as the
  // deletion flag. So a field with no value given reads as a blank field.
  std::string record(static_cast<size_t>(schema.recordLength()), ' ');
  for (const auto& [name, bytes] : values) {
    // Lookup is by the names as the cases spell them ("StCode2", "STCODE2") against the upper-case
    // schema names, so the tests rely on find() ignoring case.
    int i = schema.find(name);
    EXPECT_GE(i, 0) << name;
    const FieldDescriptor& f = schema.field(i);
    EXPECT_LE(bytes.size(), static_cast<size_t>(f.width)) << name;
    // Only bytes.size() bytes are overwritten, so a shorter value keeps the record's trailing
    // blanks. For example, "00005" in the 7-wide StCode2 leaves "00005  ".
    record.replace(static_cast<size_t>(f.offset), bytes.size(), bytes);
  }
  return record;
}

KeyExpression parseOrDie(std::string_view text, const Schema& schema,
                         const KeyFunctionTable* functions = nullptr) {
  // A null `functions` means no caller functions are available; CallerFunctionsNeedATable shows
  // that a call such as Progress() then fails to parse.
  Result<KeyExpression> e = KeyExpression::parse(text, schema, functions);
  // As with testSchema(), a parse error becomes a recorded failure plus a default expression, so a
  // table-driven loop still runs its other cases.
  if (!e.ok()) {
    ADD_FAILURE() << e.status().toString();
    return KeyExpression();
  }
  return std::move(e).value();
}

// "20240305" through DESCEND: '0' 0x30 -> 0xD0, '2' -> 0xCE, '3' -> 0xCD, '4' -> 0xCC, '5' -> 0xCB.
const std::string kDescended20240305 = "\xCE\xD0\xCE\xCC\xD0\xCD\xD0\xCB";

// One key case: the expected key bytes and keySize for an expression over the given stored fields.
struct KeyCase {
  const char* name;
  const char* expression;
  FieldBytes fields;
  std::string key;
  int keySize;
  // Only recno() reads this record number; every other case leaves it at 0.
  uint32_t recno = 0;
};

// clang-format off
const KeyCase kKeyCases[] = {
    {"code_then_newest_date_first", "StCode2+DESCEND(dtos(TxDate))",
     {{"StCode2", "00005"}, {"TxDate", "20240305"}}, "00005  " + kDescended20240305, 15},
    {"empty_date_descends_to_e0", "StCode2+DESCEND(dtos(TxDate))", {{"StCode2", "00005"}},
     "00005  " + std::string(8, '\xE0'), 15},
    {"str_of_numeric_field", "str(StCode,5,0)", {{"StCode", "   42"}}, "   42", 5},
    {"blank_numeric_is_zero", "str(StCode,5,0)", {}, "    0", 5},
    {"names_in_any_case", "STR(stcode,5,0)", {{"StCode", "   42"}}, "   42", 5},
    {"alias_is_ignored", "stm->StCode2", {{"StCode2", "00005"}}, "00005  ", 7},
    // 0xA4 and 0xA5 lead two-byte characters; 0xFF and 0x80 are single bytes.
    {"upper_skips_big5_trail_bytes", "upper(LangKey)",
     {{"LangKey", "a\xA4" "ac\xA5z\xFF" "b\x80" "d"}}, "A\xA4" "aC\xA5z\xFF" "B\x80" "D", 10},
    {"lower_skips_big5_trail_bytes", "lower(LangKey)", {{"LangKey", "AB\xA4" "AC\xA5Z"}},
     "ab\xA4" "Ac\xA5Z   ", 10},
    {"substr_with_length", "substr(Name,3,4)", {{"Name", "ABCDEFGHIJ"}}, "CDEF", 4},
    {"substr_to_end", "substr(Name,8)", {{"Name", "ABCDEFGHIJ"}}, "HIJ", 3},
    {"substr_from_end", "substr(Name,-4,2)", {{"Name", "ABCDEFGHIJ"}}, "GH", 2},
    {"trim_shifts_next_piece", "trim(A)+B", {{"A", "ab"}, {"B", "xyz"}}, "abxyz  ", 7},
    {"trim_of_blank_field", "trim(A)+B", {{"B", "xyz"}}, "xyz    ", 7},
    {"three_pieces", "StCode2+DESCEND(dtos(TxDate))+str(Seq2, 4, 0)",
     {{"StCode2", "00005"}, {"TxDate", "20240305"}, {"Seq2", "  12"}},
     "00005  " + kDescended20240305 + "  12", 19},
    {"str_rounds_half_up", "str(Price,6,2)", {{"Price", "   2.675"}}, "  2.68", 6},
    {"str_rounds_negative_away_from_zero", "str(Price,5,0)", {{"Price", "  -2.500"}}, "   -3", 5},
    {"str_rounding_inside_concat", "StCode2+str(Price,4,1)",
     {{"StCode2", "00005"}, {"Price", "   0.050"}}, "00005   0.1", 11},
    {"str_too_narrow_gives_stars", "str(Price,3,1)", {{"Price", "  12.340"}}, "***", 3},
    {"str_default_width", "str(StCode)", {{"StCode", "   42"}}, "        42", 10},
    {"numeric_field_keeps_its_form", "Price", {{"Price", "   2.675"}}, "   2.675", 8},
    {"date_field_as_dtos", "TxDate", {{"TxDate", "20240305"}}, "20240305", 8},
    {"empty_date_field", "TxDate", {}, "        ", 8},
    {"impossible_stored_date_is_empty", "dtos(TxDate)", {{"TxDate", "20240231"}}, "        ", 8},
    {"logical_true", "Flag", {{"Flag", "Y"}}, "T", 1},
    {"logical_false", "Flag", {{"Flag", "N"}}, "F", 1},
    {"left_and_right", "left(Name,3)+right(Name,2)", {{"Name", "ABCDEFGHIJ"}}, "ABCIJ", 5},
    {"padl_and_padr", "padl(trim(A),6)+padr(trim(B),4)", {{"A", "ab"}, {"B", "xy"}},
     "    abxy  ", 10},
    {"padr_cuts", "padr(Name,3)", {{"Name", "ABCDEFGHIJ"}}, "ABC", 3},
    {"ltrim_pads_at_the_end", "ltrim(StCode2)", {{"StCode2", "  5"}}, "5      ", 7},
    {"alltrim", "alltrim(A)+B", {{"A", " a"}, {"B", "xyz"}}, "axyz   ", 7},
    {"date_plus_days", "dtos(TxDate+30)", {{"TxDate", "20240305"}}, "20240404", 8},
    {"date_minus_days", "dtos(TxDate-5)", {{"TxDate", "20240305"}}, "20240229", 8},
    {"text_literal", "'X'+StCode2+\"-\"", {{"StCode2", "00005"}}, "X00005  -", 9},
    {"number_sum", "str(StCode+Seq2-2,6)", {{"StCode", "   42"}, {"Seq2", "  12"}}, "    52", 6},
    {"recno", "str(recno(),8)", {}, "    1234", 8, 1234},
    {"ctod_literal", "dtos(ctod('05/03/2024'))", {}, "20240305", 8},
    {"val_of_text", "str(val(Name),6,2)", {{"Name", "12.5x"}}, " 12.50", 6},
    {"descend_of_str", "descend(str(Seq2,4,0))", {{"Seq2", "  12"}}, "\xE0\xE0\xCF\xCE", 4},
    {"descend_of_date_value", "descend(TxDate)", {{"TxDate", "20240305"}}, kDescended20240305,
     8},
    {"parentheses", "(StCode2+(A))", {{"StCode2", "00005"}, {"A", "ab"}}, "00005  ab  ", 11},
};
// clang-format on

TEST(KeyExpressionTest, KeysOfRecords) {
  Schema schema = testSchema();
  // Each case must give exactly its listed bytes; for example, str_rounds_half_up turns stored "
  // 2.675" into "  2.68" at width 6 with 2 decimals. text() must also return the expression as
  // written, so case and spacing such as "STR(stcode,5,0)" are kept.
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    KeyExpression e = parseOrDie(c.expression, schema);
    std::string record = makeRecord(schema, c.fields);
    EXPECT_EQ(e.keySize(), c.keySize);
    EXPECT_EQ(e.key(record.data(), c.recno), c.key);
    EXPECT_EQ(e.text(), c.expression);
  }
}

// Within one code, DESCEND must put the newest date first and the empty date (whose digits-free
// blanks descend to high bytes) after every real date. A higher code must still come after all of
// them.
TEST(KeyExpressionTest, DescendingDateKeysSortNewestFirstAndEmptyLast) {
  Schema schema = testSchema();
  KeyExpression e = parseOrDie("StCode2+DESCEND(dtos(TxDate))", schema);
  // In the order an ascending walk must give them.
  const FieldBytes rows[] = {
      {{"StCode2", "00005"}, {"TxDate", "20240305"}},
      {{"StCode2", "00005"}, {"TxDate", "20240302"}},
      {{"StCode2", "00005"}, {"TxDate", "19991231"}},
      {{"StCode2", "00005"}},
      {{"StCode2", "00006"}, {"TxDate", "20250101"}},
  };
  std::vector<std::string> keys;
  for (const FieldBytes& row : rows) {
    keys.push_back(e.key(makeRecord(schema, row).data()));
  }
  // Sorted with no equal neighbours means the keys strictly increase in the listed row order.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

TEST(KeyExpressionTest, CallerFunctionRunsOncePerKey) {
  Schema schema = testSchema();
  int calls = 0;
  // The lambda counts its calls and returns empty text, so it can add no bytes to the key.
  KeyFunctionTable functions = {{"BuildIndex", [&calls]() {
                                   ++calls;
                                   return Value("");
                                 }}};
  KeyExpression e = parseOrDie("StCode2+DESCEND(dtos(TxDate))+buildindex()", schema, &functions);
  // Parsing must not call the function; the key size of 15 is that of the expression without it.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(e.keySize(), 15);
  std::string record = makeRecord(schema, {{"StCode2", "00005"}, {"TxDate", "20240305"}});
  // Three key() calls must give three function calls, one per key built.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e.key(record.data()), "00005  " + kDescended20240305);
  }
  EXPECT_EQ(calls, 3);
}

TEST(KeyExpressionTest, KeyIsCutToKeySize) {
  Schema schema = testSchema();
  // Tail() adds six bytes when evaluated, but the key must stop at the 7 bytes of StCode2.
  KeyFunctionTable functions = {{"Tail", []() { return Value("LONGER"); }}};
  KeyExpression e = parseOrDie("StCode2+Tail()", schema, &functions);
  std::string record = makeRecord(schema, {{"StCode2", "00005"}});
  EXPECT_EQ(e.key(record.data()), "00005  ");
  // evaluate() is not cut to keySize, so it shows the full concatenation that key() truncates.
  EXPECT_EQ(e.evaluate(record.data()), Value("00005  LONGER"));
}

TEST(KeyExpressionTest, KeyIntoReplacesTheBuffer) {
  Schema schema = testSchema();
  KeyExpression e = parseOrDie("substr(Name,3,4)", schema);
  // The buffer starts with longer stale text, so keyInto() must replace its whole content and size
  // rather than append or overwrite a prefix.
  std::string buffer = "left over from the previous record";
  std::string record = makeRecord(schema, {{"Name", "ABCDEFGHIJ"}});
  e.keyInto(record.data(), 0, &buffer);
  EXPECT_EQ(buffer, "CDEF");
}

// The compiled form of an expression must give the tree walk's key byte for byte, on every kind
// of record; `compiled` says which form keyInto() takes, so that both paths are really compared.
struct PlanCase {
  // The expression to parse.
  const char* expression;
  // What compiled() must report for it, so that both the compiled path and the tree path are known
  // to be exercised.
  bool compiled;
};

// clang-format off
const PlanCase kPlanCases[] = {
    {"StCode2+DESCEND(dtos(TxDate))", true}, {"StCode2", true},           {"TxDate", true},
    {"StCode", true},                         {"Price", true},             {"Seq2+StCode", true},
    {"str(StCode,5,0)", true},                {"str(Price,10,2)", true},   {"str(Price,4,1)", true},
    {"str(Price)", true},                     {"str(-Price,9,3)", true},   {"str(Price,0)", true},
    {"str(Seq2+StCode,10,0)", true},          {"dtos(TxDate)", true},      {"dtos(TxDate+1)", true},
    {"DESCEND(dtos(TxDate-30))", true},       {"DESCEND(TxDate)", true},   {"DESCEND(Name)", true},
    {"DESCEND(str(Price,8,3))", true},        {"DESCEND(DESCEND(A))", true},
    {"DESCEND(A+'-'+B)", true},               {"DESCEND(upper(Name))", true},
    {"upper(LangKey)", true},                 {"lower(Name)+A", true},     {"upper(substr(Name,2,5))", true},
    {"substr(Name,3,4)", true},               {"substr(Name,-3)", true},   {"substr(Name,0,20)", true},
    {"substr(Name,11)", true},                {"substr(Name,2,-1)", true}, {"left(LangKey,4)+right(A,2)", true},
    {"left(A,0)+right(B,9)", true},           {"substr(dtos(TxDate),1,6)", true},
    {"right(str(Price,8,3),3)", true},        {"DESCEND(substr(Name,2,3))", true},
    {"StCode2+str(Seq2,4,0)+DESCEND(dtos(TxDate))", true},
    {"str(StCode,5,0)+DESCEND(dtos(TxDate))+DESCEND(A)", true},
    {"DESCEND(dtos(TxDate))+str(StCode,5,0)", true}, {"DESCEND(LangKey)+DESCEND(B)", true},
    {"A+'x'+\"yz\"", true},                   {"val(A)", true},            {"recno()", true},
    {"str(recno(),7,0)+A", true},             {"ctod('01/02/2024')", true}, {"TxDate-TxDate", true},
    // Not compiled: a change of case over several pieces, or outside a slice or a DESCEND, and
    // the functions whose pieces have no fixed width.
    {"upper(A+B)", false},                    {"upper(DESCEND(Name))", false},
    {"substr(upper(Name),2,5)", false},       {"substr(substr(Name,2,6),2,2)", false},
    {"trim(Name)+A", false},                  {"padl(trim(A),6)", false},   {"Flag", false},
    {"alltrim(LangKey)", false},
};
// clang-format on

const FieldBytes kPlanRecords[] = {
    {},
    {{"StCode", "   42"},
     {"StCode2", "00005"},
     {"TxDate", "20240305"},
     {"Seq2", "   7"},
     {"LangKey", "abcXYZ09"},
     {"Name", "Chan Tai"},
     {"A", "ab"},
     {"B", "Z"},
     {"Price", "  12.345"}},
    {{"StCode", "  -42"}, {"Seq2", "  -1"}, {"Price", "  -1.250"}, {"TxDate", "19000101"}},
    {{"StCode", "99999"}, {"Seq2", "9999"}, {"Price", "9999.999"}, {"TxDate", "99991231"}},
    {{"StCode", "*****"}, {"Price", "-999.999"}, {"TxDate", "20240230"}},
    {{"TxDate", "2024 305"}, {"A", std::string("a\0b", 3)}, {"B", "\xFF\x80"}},
    // 0xA4 and 0xA5 lead two-byte characters whose trail bytes look like 'a' and 'Z'.
    {{"Name", "\xA4\x61x\xA5Zy"}, {"LangKey", "q\xA4\x61\xA5Z"}, {"A", "\xA4"}, {"B", "b\xA5"}},
    {{"Name", "ABCDEFGHIJ"}, {"LangKey", "klmnopqrst"}, {"A", "WXYZ"}, {"B", "def"}},
    // A lead byte at the end of one field pairs with the first byte of the next in A+B.
    {{"A", "xyz\xA4"}, {"B", "abc"}, {"Name", "ABCDEFGHI\xA5"}},
};

// Each expression runs over 9 records, each both live (' ') and deleted ('*'): 18 keys per
// expression. recno steps 1, 1001, ... 17001, so recno() pieces differ between records.
TEST(KeyExpressionTest, CompiledKeysMatchTheTreeWalk) {
  Schema schema = testSchema();
  for (const PlanCase& c : kPlanCases) {
    SCOPED_TRACE(c.expression);
    KeyExpression e = parseOrDie(c.expression, schema);
    EXPECT_EQ(e.compiled(), c.compiled);
    // viaPlan starts non-empty so that leftover bytes from a previous key would show up as a
    // mismatch.
    std::string viaPlan = "left over";
    std::string viaTree;
    uint32_t recno = 1;
    for (const FieldBytes& fields : kPlanRecords) {
      std::string record = makeRecord(schema, fields);
      for (char flag : {' ', '*'}) {
        record[0] = flag;
        SCOPED_TRACE(recno);
        e.keyInto(record.data(), recno, &viaPlan);
        e.treeKeyInto(record.data(), recno, &viaTree);
        EXPECT_EQ(viaPlan, viaTree);
        // Both forms must also give exactly keySize bytes, including for blank, negative,
        // overflowing, impossible-date and Big5 records.
        EXPECT_EQ(viaPlan.size(), static_cast<size_t>(e.keySize()));
        recno += 1000;
      }
    }
  }
}

// keyEquals() compares a record's key without writing it: it must accept the key keyInto() gives
// and refuse that key with any one byte changed, or one byte shorter or longer.
TEST(KeyExpressionTest, KeyEqualsAcceptsOnlyTheRecordsKey) {
  Schema schema = testSchema();
  std::string scratch;
  for (const PlanCase& c : kPlanCases) {
    SCOPED_TRACE(c.expression);
    KeyExpression e = parseOrDie(c.expression, schema);
    // recno is advanced before each use, so the keys here are built for 1001, 2001, and so on.
    uint32_t recno = 1;
    for (const FieldBytes& fields : kPlanRecords) {
      std::string record = makeRecord(schema, fields);
      recno += 1000;
      SCOPED_TRACE(recno);
      std::string key;
      // The tree walk's key serves as the reference; the previous test ties it to keyInto().
      e.treeKeyInto(record.data(), recno, &key);
      EXPECT_TRUE(e.keyEquals(record.data(), recno, key, &scratch));
      for (size_t i = 0; i < key.size(); ++i) {
        // XOR with 1 flips the lowest bit and XOR with 0x80 the highest, so both a small change
        // and a change across the signed/unsigned byte boundary must be refused.
        for (unsigned char delta : {1, 0x80}) {
          std::string other = key;
          other[i] = static_cast<char>(static_cast<unsigned char>(other[i]) ^ delta);
          EXPECT_FALSE(e.keyEquals(record.data(), recno, other, &scratch)) << "byte " << i;
        }
      }
      // A trailing blank must be refused too, even though keys are often blank-padded; equality
      // covers length, not just the compared prefix.
      EXPECT_FALSE(e.keyEquals(record.data(), recno, key + " ", &scratch));
      if (!key.empty()) {
        EXPECT_FALSE(e.keyEquals(record.data(), recno, std::string_view(key).substr(1), &scratch));
      }
    }
  }
}

// One typed-value case: the value evaluate() must give and the type() the expression must report.
struct ValueCase {
  const char* expression;
  Value value;
  Value::Type type;
};

TEST(KeyExpressionTest, EvaluateGivesTypedValues) {
  Schema schema = testSchema();
  // Name holds "12.5x" so that val() has trailing non-numeric text to stop at.
  std::string record = makeRecord(schema, {{"StCode", "   42"},
                                           {"StCode2", "00005"},
                                           {"TxDate", "20240305"},
                                           {"Name", "12.5x"},
                                           {"Flag", "T"}});
  const ValueCase cases[] = {
      {"StCode2", Value("00005  "), Value::Type::kText},
      {"StCode+1", Value(43), Value::Type::kNumber},
      {"-StCode", Value(-42), Value::Type::kNumber},
      {"TxDate", Value(Date::fromYmd(2024, 3, 5)), Value::Type::kDate},
      {"1+TxDate", Value(Date::fromYmd(2024, 3, 6)), Value::Type::kDate},
      {"TxDate - ctod('01/03/2024')", Value(4), Value::Type::kNumber},
      {"Flag", Value(true), Value::Type::kLogical},
      {"val(Name)", Value(12.5), Value::Type::kNumber},
      {"recno()", Value(77), Value::Type::kNumber},
      {"upper(substr(Name,4))", Value("5X     "), Value::Type::kText},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.expression);
    KeyExpression e = parseOrDie(c.expression, schema);
    EXPECT_EQ(e.type(), c.type);
    // 77 is passed as the record number, so recno() must evaluate to 77.
    EXPECT_EQ(e.evaluate(record.data(), 77), c.value);
  }
}

TEST(KeyExpressionTest, KeyFromValueMatchesTheKeyForm) {
  Schema schema = testSchema();
  KeyExpression code = parseOrDie("StCode", schema);
  // A number is formatted like the field's stored form: right-aligned to StCode's width 5 with no
  // decimals.
  EXPECT_EQ(code.keyFromValue(Value(7)), "    7");
  EXPECT_EQ(code.keyDecimals(), 0);

  KeyExpression price = parseOrDie("Price", schema);
  EXPECT_EQ(price.keyDecimals(), 3);
  // Price is 8 wide with 3 decimals, so 2.5 becomes "   2.500", the same bytes key() gives for
  // that stored value.
  EXPECT_EQ(price.keyFromValue(Value(2.5)), "   2.500");
  std::string record = makeRecord(schema, {{"Price", "   2.500"}});
  EXPECT_EQ(price.keyFromValue(Value(2.5)), price.key(record.data()));

  KeyExpression date = parseOrDie("TxDate", schema);
  EXPECT_EQ(date.keyFromValue(Value(Date::fromYmd(2024, 3, 5))), "20240305");

  KeyExpression text = parseOrDie("StCode2", schema);
  // Text is not padded to the field width: "00005" stays 5 bytes, while the record key would be
  // the 7-byte "00005  ".
  EXPECT_EQ(text.keyFromValue(Value("00005")), "00005");
  // str() yields text, so the expression carries no numeric decimals even though Price has 3.
  EXPECT_EQ(parseOrDie("str(Price,6,2)", schema).keyDecimals(), 0);
}

struct ErrorCase {
  const char* expression;
  // A fragment the message must contain, in addition to the whole expression in double quotes.
  const char* mentions;  // a part of the message that shows which fault was found
};

TEST(KeyExpressionTest, ParseErrorsNameTheExpression) {
  Schema schema = testSchema();
  // With BuildIndex in the table, "BuildIndex(1)" must fail on its argument count, not as an
  // unknown function.
  KeyFunctionTable functions = {{"BuildIndex", []() { return Value(""); }}};
  const ErrorCase cases[] = {
      {"StCode2+Nosuch", "unknown field 'Nosuch'"},
      {"StCode2+nofunc()", "unknown function 'nofunc'"},
      {"str(StCode,5,0", "')'"},
      {"(StCode2+A", "')'"},
      {"StCode2+A)", "unbalanced ')'"},
      {"StCode2+StCode", "text and number"},
      {"StCode2-A", "text and text"},
      {"TxDate+TxDate", "date and date"},
      {"DESCEND(StCode)", "number"},
      {"str(StCode2,5)", "needs number"},
      {"upper(StCode)", "needs text"},
      {"substr(Name)", "argument"},
      {"dtos(TxDate, 1)", "argument"},
      {"BuildIndex(1)", "argument"},
      {"str(StCode,Seq2)", "constant"},
      {"", "empty"},
      {"   ", "empty"},
      {"'abc", "quote"},
      {"Notes", "memo"},
      {"StCode2 +", "missing"},
      {"StCode2 # A", "'#'"},
      {"StCode2 A", "'A'"},
      {"stm->", "'->'"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.expression);
    Result<KeyExpression> e = KeyExpression::parse(c.expression, schema, &functions);
    ASSERT_FALSE(e.ok());
    EXPECT_TRUE(e.status().isInvalidArgument());
    // The message must quote the whole expression, including the empty and all-blank ones.
    EXPECT_NE(e.status().message().find("\"" + std::string(c.expression) + "\""), std::string::npos)
        << e.status().message();
    EXPECT_NE(e.status().message().find(c.mentions), std::string::npos) << e.status().message();
  }
}

TEST(KeyExpressionTest, CallerFunctionsNeedATable) {
  Schema schema = testSchema();
  // No function table is passed, so Progress() cannot be resolved and the parse must fail as an
  // invalid argument.
  Result<KeyExpression> e = KeyExpression::parse("StCode2+Progress()", schema);
  ASSERT_FALSE(e.ok());
  EXPECT_TRUE(e.status().isInvalidArgument());
}

TEST(KeyExpressionTest, BuildMarkLeftInAStoredKeyAddsNothing) {
  Schema schema = testSchema();
  // Upper-case field names are used here to show that the lookup also works in that spelling;
  // "0000700" fills all 7 bytes of STCODE2.
  std::string record = makeRecord(schema, {{"STCODE2", "0000700"}, {"TXDATE", "20240305"}});
  KeyExpression plain = parseOrDie("StCode2+DESCEND(dtos(TxDate))", schema);
  // Unlike Progress() in the previous test, BuildIndex() parses with no function table. It must
  // then add no width and no bytes, so both expressions give the same 15-byte key.
  KeyExpression marked = parseOrDie("StCode2+DESCEND(dtos(TxDate))+BuildIndex()", schema);
  EXPECT_EQ(marked.keySize(), plain.keySize());
  EXPECT_EQ(marked.key(record.data()), plain.key(record.data()));
  EXPECT_EQ(marked.key(record.data()), "0000700" + kDescended20240305);
}

TEST(DescendTextTest, ReversesByteOrderAndKeepsNul) {
  // The input starts with NUL, and the expected output keeps that NUL unchanged in first place.
  EXPECT_EQ(descendText(std::string("\x00\x01"
                                    "A\x80\xFF",
                                    5)),
            std::string("\x00\xFF\xBF\x80\x01", 5));
  EXPECT_EQ(descendText(""), "");
  const std::pair<std::string, std::string> ascending[] = {
      {"        ", "20240305"}, {"20240302", "20240305"}, {"A", "B"}, {"\x7F", "\x81"}};
  // Each pair is ascending as raw bytes; after descendText the low side must compare greater. The
  // pairs include a blank date against a real date and two bytes on either side of 0x80.
  for (const auto& [low, high] : ascending) {
    SCOPED_TRACE(high);
    EXPECT_GT(descendText(low), descendText(high));
  }
}

}  // namespace
}  // namespace xbase
