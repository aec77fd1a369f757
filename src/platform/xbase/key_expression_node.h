#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/value.h"

namespace xbase::expr {

// What a node computes. The parser has checked the types of the children, so evaluation never
// meets a mismatch.
enum class Op {
  kField,     // a field of the record
  kLiteral,   // a text or number written in the expression
  kRecno,     // the record number
  kCall,      // a function of the caller's KeyFunctionTable
  kConcat,    // text + text + ...
  kAdd,       // number + number
  kSubtract,  // number - number
  kNegate,    // -number
  kDateAdd,   // date + number (children: the date, the number)
  kDateSub,   // date - number
  kDateDiff,  // date - date, in days
  kStr,
  kDtos,
  kCtod,
  kDescend,
  kUpper,
  kLower,
  kSubstr,
  kLeft,
  kRight,
  kRtrim,
  kLtrim,
  kAlltrim,
  kPadr,
  kPadl,
  kVal,
};

// One node of a parsed key expression. `width` is the length of the node's key text when the
// record gives pieces of their declared widths: a character field's width, str()'s width, 8 for a
// date, 1 for a logical. Integer arguments that shape the text (str's width and decimals, substr's
// start and length, the count of left, right, padr and padl) are constants held in arg1/arg2.
struct Node {
  Op op = Op::kLiteral;
  Value::Type type = Value::Type::kText;
  int width = 0;
  int decimals = 0;       // numbers: decimals of their key text
  bool constant = false;  // the value depends on neither the record nor the caller's functions
  FieldDescriptor field;  // kField
  Value literal;          // kLiteral
  std::function<Value()> call;  // kCall
  int arg1 = 0;
  int arg2 = 0;
  bool hasArg2 = false;
  std::vector<std::unique_ptr<Node>> kids;
};

// The record a node is evaluated against. A constant node is evaluated without one.
struct Row {
  const char* record = nullptr;
  uint32_t recno = 0;
};

// Appends the key text of `node`: text as is, a number as str(n, width, decimals), a date as
// dtos(), a logical as "T" or "F".
void appendKey(const Node& node, const Row& row, std::string& out);

// REQUIRES: node.type is the type asked for.
double evaluateNumber(const Node& node, const Row& row);
Date evaluateDate(const Node& node, const Row& row);
bool evaluateLogical(const Node& node, const Row& row);
Value evaluateValue(const Node& node, const Row& row);

// The key text of a value of any type; numbers take `width` and `decimals`.
void appendValueKey(const Value& value, int width, int decimals, std::string& out);

// One piece of a compiled key: bytes of a fixed width from one source, then cut to a slice, then
// changed in case, then descended, as the functions around the source ask.
struct PlanStep {
  enum class Source {
    kBytes,    // the record's bytes at [offset, offset + width)
    kLiteral,  // `literal`
    kNumber,   // str(evaluateNumber(*node), width, decimals)
    kDate,     // dtos() of the date node
  };
  Source source = Source::kBytes;
  const Node* node = nullptr;
  int offset = 0;
  int width = 0;
  int decimals = 0;
  std::string literal;
  size_t begin = 0;  // the slice kept of the source's `width` bytes
  size_t count = 0;
  int caseChange = 0;  // 0 none, 1 upper, -1 lower
  bool descend = false;
};

// A key expression flattened into steps that write the key without walking the tree. Only
// expressions whose every piece has a fixed width are compiled: fields, literals, str(), dtos()
// and date or number subexpressions, joined by `+` and wrapped in DESCEND, upper, lower, substr,
// left and right; the others go through appendKey().
struct KeyPlan {
  std::vector<PlanStep> steps;
  // Every piece lies in the record as it stands (a field, or a date field whose valid bytes are
  // their own dtos() text), uncased: a key is compared with the record without being written.
  bool inRecord = false;
  size_t width = 0;  // of the pieces together
};

// Fills `plan` for `root`; false when the expression is not of the compiled forms.
bool compilePlan(const Node& root, KeyPlan* plan);
// Appends the key text of the compiled expression, byte for byte what appendKey() gives.
void appendPlanKey(const KeyPlan& plan, const Row& row, std::string& out);
// Whether `key` is the key text of the compiled expression, blank-padded or cut to its size,
// without writing it.
bool planKeyEquals(const KeyPlan& plan, const Row& row, std::string_view key);

}  // namespace xbase::expr
