#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xbase/key_expression.h"
#include "platform/xbase/key_expression_node.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"

namespace xbase::expr {
namespace {

// A day count for date arithmetic: truncated toward zero, as xBase does, and kept in int range.
int dayCount(double n) {
  constexpr double kLimit = 1e8;  // far past any calendar the Date type holds
  if (!(n > -kLimit)) {
    return -static_cast<int>(kLimit);
  }
  if (!(n < kLimit)) {
    return static_cast<int>(kLimit);
  }
  return static_cast<int>(std::trunc(n));
}

// Big5 text: a byte 0x81..0xFE leads a two-byte character whose trail byte may look like an
// ASCII letter, so both bytes are skipped. Only ASCII letters change.
void changeCase(std::string& out, size_t from, bool toUpper) {
  for (size_t i = from; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 0x81 && c <= 0xFE) {
      ++i;
    } else if (toUpper && c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (!toUpper && c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
}

void descendInPlace(char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<unsigned char>(p[i]);
    if (c != 0) {
      p[i] = static_cast<char>(256 - c);
    }
  }
}

// Keeps out[from + begin, from + begin + length) of the text appended since `from`.
void keepSlice(std::string& out, size_t from, size_t begin, size_t length) {
  out.resize(from + begin + length);
  out.erase(from, begin);
}

// substr(t, start[, length]) over a text of `size` bytes: start 1 is the first byte, 0 counts as
// 1, a negative start counts from the end; a negative length gives nothing.
void substrRange(size_t size, int start, bool hasLength, int length, size_t* begin, size_t* count) {
  size_t b = 0;
  if (start > 0) {
    b = static_cast<size_t>(start - 1);
  } else if (start < 0) {
    auto back = static_cast<size_t>(-static_cast<int64_t>(start));
    b = back >= size ? 0 : size - back;
  }
  if (b >= size) {
    *begin = size;
    *count = 0;
    return;
  }
  size_t available = size - b;
  *begin = b;
  if (!hasLength) {
    *count = available;
  } else {
    *count = length <= 0 ? 0 : std::min(available, static_cast<size_t>(length));
  }
}

// dtos() of a date node. A date field's valid bytes are already its dtos() text, so the field is
// copied rather than converted twice; invalid bytes give the empty date's blanks, as dtos() does.
void appendDtos(const Node& node, const Row& row, std::string& out) {
  if (node.op == Op::kField) {
    std::string_view bytes = fieldBytes(node.field, row.record);
    if (Date::fromDtos(bytes).isEmpty()) {
      out.append(8, ' ');
    } else {
      out.append(bytes);
    }
    return;
  }
  out += evaluateDate(node, row).dtos();
}

void appendText(const Node& node, const Row& row, std::string& out) {
  const size_t from = out.size();
  switch (node.op) {
    case Op::kField:
      out.append(fieldBytes(node.field, row.record));
      return;
    case Op::kLiteral:
      out += node.literal.text();
      return;
    case Op::kCall:
      appendValueKey(node.call(), 10, 0, out);
      return;
    case Op::kConcat:
      for (const auto& kid : node.kids) {
        appendText(*kid, row, out);
      }
      return;
    case Op::kStr:
      out += str(evaluateNumber(*node.kids[0], row), node.arg1, node.arg2);
      return;
    case Op::kDtos:
      appendDtos(*node.kids[0], row, out);
      return;
    case Op::kDescend:
      appendKey(*node.kids[0], row, out);
      descendInPlace(out.data() + from, out.size() - from);
      return;
    case Op::kUpper:
    case Op::kLower:
      appendText(*node.kids[0], row, out);
      changeCase(out, from, node.op == Op::kUpper);
      return;
    case Op::kSubstr:
    case Op::kLeft:
    case Op::kRight: {
      appendText(*node.kids[0], row, out);
      size_t size = out.size() - from;
      size_t n = node.arg1 <= 0 ? 0 : std::min(size, static_cast<size_t>(node.arg1));
      if (node.op == Op::kLeft) {
        keepSlice(out, from, 0, n);
      } else if (node.op == Op::kRight) {
        keepSlice(out, from, size - n, n);
      } else {
        size_t begin = 0;
        size_t count = 0;
        substrRange(size, node.arg1, node.hasArg2, node.arg2, &begin, &count);
        keepSlice(out, from, begin, count);
      }
      return;
    }
    case Op::kRtrim:
    case Op::kLtrim:
    case Op::kAlltrim: {
      appendText(*node.kids[0], row, out);
      if (node.op != Op::kLtrim) {
        while (out.size() > from && out.back() == ' ') {
          out.pop_back();
        }
      }
      if (node.op != Op::kRtrim) {
        size_t first = from;
        while (first < out.size() && out[first] == ' ') {
          ++first;
        }
        out.erase(from, first - from);
      }
      return;
    }
    case Op::kPadr:
    case Op::kPadl: {
      appendText(*node.kids[0], row, out);
      auto n = static_cast<size_t>(std::max(node.arg1, 0));
      size_t size = out.size() - from;
      if (node.op == Op::kPadr || size >= n) {
        out.resize(from + n, ' ');
      } else {
        out.insert(from, n - size, ' ');
      }
      return;
    }
    default:
      return;  // not a text node; the parser never builds one here
  }
}

}  // namespace

void appendValueKey(const Value& value, int width, int decimals, std::string& out) {
  switch (value.type()) {
    case Value::Type::kText:
      out += value.text();
      return;
    case Value::Type::kNumber:
      out += str(value.number(), width, decimals);
      return;
    case Value::Type::kDate:
      out += value.date().dtos();
      return;
    case Value::Type::kLogical:
      out += value.logical() ? 'T' : 'F';
      return;
  }
}

void appendKey(const Node& node, const Row& row, std::string& out) {
  switch (node.type) {
    case Value::Type::kText:
      appendText(node, row, out);
      return;
    case Value::Type::kNumber:
      out += str(evaluateNumber(node, row), node.width, node.decimals);
      return;
    case Value::Type::kDate:
      appendDtos(node, row, out);
      return;
    case Value::Type::kLogical:
      out += evaluateLogical(node, row) ? 'T' : 'F';
      return;
  }
}

double evaluateNumber(const Node& node, const Row& row) {
  switch (node.op) {
    case Op::kField:
      return decodeField(node.field, row.record).number();
    case Op::kLiteral:
      return node.literal.number();
    case Op::kRecno:
      return static_cast<double>(row.recno);
    case Op::kAdd:
      return evaluateNumber(*node.kids[0], row) + evaluateNumber(*node.kids[1], row);
    case Op::kSubtract:
      return evaluateNumber(*node.kids[0], row) - evaluateNumber(*node.kids[1], row);
    case Op::kNegate:
      return -evaluateNumber(*node.kids[0], row);
    case Op::kDateDiff:
      return evaluateDate(*node.kids[0], row) - evaluateDate(*node.kids[1], row);
    case Op::kVal: {
      const Node& kid = *node.kids[0];
      if (kid.op == Op::kField) {
        return val(fieldBytes(kid.field, row.record));
      }
      std::string text;
      appendText(kid, row, text);
      return val(text);
    }
    default:
      return 0;  // not a numeric node; the parser never builds one here
  }
}

Date evaluateDate(const Node& node, const Row& row) {
  switch (node.op) {
    case Op::kField:
      return decodeField(node.field, row.record).date();
    case Op::kDateAdd:
      return evaluateDate(*node.kids[0], row).addDays(dayCount(evaluateNumber(*node.kids[1], row)));
    case Op::kDateSub:
      return evaluateDate(*node.kids[0], row)
          .addDays(-dayCount(evaluateNumber(*node.kids[1], row)));
    case Op::kCtod: {
      std::string text;
      appendText(*node.kids[0], row, text);
      return Date::fromText(text);
    }
    default:
      return Date();  // not a date node; the parser never builds one here
  }
}

bool evaluateLogical(const Node& node, const Row& row) {
  if (node.op == Op::kField) {
    return decodeField(node.field, row.record).logical();
  }
  return false;  // logical fields are the only logical nodes
}

Value evaluateValue(const Node& node, const Row& row) {
  switch (node.type) {
    case Value::Type::kNumber:
      return evaluateNumber(node, row);
    case Value::Type::kDate:
      return evaluateDate(node, row);
    case Value::Type::kLogical:
      return evaluateLogical(node, row);
    case Value::Type::kText:
      break;
  }
  std::string text;
  text.reserve(static_cast<size_t>(node.width));
  appendText(node, row, text);
  return Value(std::move(text));
}

}  // namespace xbase::expr

namespace xbase {

std::string descendText(std::string_view text) {
  std::string out(text);
  expr::descendInPlace(out.data(), out.size());
  return out;
}

}  // namespace xbase
