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

}  // namespace xbase::expr
