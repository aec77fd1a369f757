#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
void changeCase(char* p, size_t n, bool toUpper) {
  for (size_t i = 0; i < n; ++i) {
    auto c = static_cast<unsigned char>(p[i]);
    if (c >= 0x81 && c <= 0xFE) {
      ++i;
    } else if (toUpper && c >= 'a' && c <= 'z') {
      p[i] = static_cast<char>(c - 'a' + 'A');
    } else if (!toUpper && c >= 'A' && c <= 'Z') {
      p[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
}

void changeCase(std::string& out, size_t from, bool toUpper) {
  changeCase(out.data() + from, out.size() - from, toUpper);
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

// The part of a text of `width` bytes that substr(), left() or right() keeps.
void sliceOf(const Node* slice, size_t width, size_t* begin, size_t* count) {
  *begin = 0;
  *count = width;
  if (slice == nullptr) {
    return;
  }
  size_t n = slice->arg1 <= 0 ? 0 : std::min(width, static_cast<size_t>(slice->arg1));
  if (slice->op == Op::kLeft) {
    *count = n;
  } else if (slice->op == Op::kRight) {
    *begin = width - n;
    *count = n;
  } else {
    substrRange(width, slice->arg1, slice->hasArg2, slice->arg2, begin, count);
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
      size_t begin = 0;
      size_t count = 0;
      sliceOf(&node, out.size() - from, &begin, &count);
      keepSlice(out, from, begin, count);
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

namespace {

// What the functions around a piece ask of it, from the outside in: DESCEND, then a change of
// case, then a slice. Only that order is compiled: a change of case runs over Big5 characters
// from the start of the text it is given, so it neither crosses pieces nor moves past a slice,
// and a DESCEND inside a change of case would have to come first.
struct Around {
  bool descend = false;
  int caseChange = 0;
  const Node* slice = nullptr;  // the substr, left or right node
};

// The widest piece written through the stack buffer of appendPlanKey().
constexpr int kMaxPieceWidth = 255;

bool addStep(PlanStep step, const Around& around, KeyPlan* plan) {
  if (step.width < 0 || step.width > kMaxPieceWidth) {
    return false;
  }
  step.descend = around.descend;
  step.caseChange = around.caseChange;
  sliceOf(around.slice, static_cast<size_t>(step.width), &step.begin, &step.count);
  plan->steps.push_back(std::move(step));
  return true;
}

// The key text of a number or date node, reached where appendKey() would be called on it.
bool compileTyped(const Node& node, const Around& around, KeyPlan* plan) {
  PlanStep step;
  step.node = &node;
  if (node.type == Value::Type::kNumber) {
    step.source = PlanStep::Source::kNumber;
    step.width = std::max(node.width, 0);
    step.decimals = node.decimals;
    return addStep(std::move(step), around, plan);
  }
  if (node.type == Value::Type::kDate) {
    step.source = PlanStep::Source::kDate;
    step.width = 8;
    return addStep(std::move(step), around, plan);
  }
  return false;
}

bool compileText(const Node& node, Around around, KeyPlan* plan) {
  switch (node.op) {
    case Op::kField: {
      if (node.field.type == FieldType::kMemo) {
        return false;
      }
      PlanStep step;
      step.source = PlanStep::Source::kBytes;
      step.offset = node.field.offset;
      step.width = node.field.width;
      return addStep(std::move(step), around, plan);
    }
    case Op::kLiteral: {
      PlanStep step;
      step.source = PlanStep::Source::kLiteral;
      step.literal = node.literal.text();
      step.width = static_cast<int>(step.literal.size());
      return addStep(std::move(step), around, plan);
    }
    case Op::kConcat:
      if (around.caseChange != 0 || around.slice != nullptr) {
        return false;
      }
      for (const auto& kid : node.kids) {
        if (!compileText(*kid, around, plan)) {
          return false;
        }
      }
      return true;
    case Op::kStr: {
      PlanStep step;
      step.source = PlanStep::Source::kNumber;
      step.node = node.kids[0].get();
      step.width = std::max(node.arg1, 0);
      step.decimals = node.arg2;
      return addStep(std::move(step), around, plan);
    }
    case Op::kDtos:
      return compileTyped(*node.kids[0], around, plan);
    case Op::kDescend: {
      if (around.caseChange != 0) {
        return false;
      }
      around.descend = !around.descend;
      const Node& kid = *node.kids[0];
      return kid.type == Value::Type::kText ? compileText(kid, around, plan)
                                            : compileTyped(kid, around, plan);
    }
    case Op::kUpper:
    case Op::kLower:
      if (around.caseChange != 0 || around.slice != nullptr) {
        return false;
      }
      around.caseChange = node.op == Op::kUpper ? 1 : -1;
      return compileText(*node.kids[0], around, plan);
    case Op::kSubstr:
    case Op::kLeft:
    case Op::kRight:
      if (around.slice != nullptr) {
        return false;
      }
      around.slice = &node;
      return compileText(*node.kids[0], around, plan);
    default:
      return false;
  }
}

}  // namespace

bool compilePlan(const Node& root, KeyPlan* plan) {
  plan->steps.clear();
  bool compiled = root.type == Value::Type::kText ? compileText(root, Around{}, plan)
                                                  : compileTyped(root, Around{}, plan);
  if (!compiled) {
    plan->steps.clear();
  }
  plan->inRecord = compiled;
  plan->width = 0;
  for (const PlanStep& step : plan->steps) {
    plan->width += step.count;
    const bool dateField = step.source == PlanStep::Source::kDate && step.node->op == Op::kField;
    plan->inRecord = plan->inRecord && step.caseChange == 0 &&
                     (step.source == PlanStep::Source::kBytes || dateField);
  }
  return compiled;
}

namespace {

// The bytes of one piece before its slice, change of case and DESCEND: in the record, in the
// step, or written into `piece`.
const char* pieceBytes(const PlanStep& step, const Row& row, char* piece) {
  switch (step.source) {
    case PlanStep::Source::kBytes:
      return row.record + step.offset;
    case PlanStep::Source::kLiteral:
      return step.literal.data();
    case PlanStep::Source::kNumber:
      if (step.width > 0) {
        strInto(evaluateNumber(*step.node, row), step.width, step.decimals, piece);
      }
      return piece;
    case PlanStep::Source::kDate:
      // As appendDtos(): a date field's valid bytes are their own dtos() text.
      if (step.node->op == Op::kField) {
        std::string_view field = fieldBytes(step.node->field, row.record);
        return Date::isDtos(field) ? field.data() : "        ";
      }
      std::memcpy(piece, evaluateDate(*step.node, row).dtos().data(), 8);
      return piece;
  }
  return piece;
}

}  // namespace

void appendPlanKey(const KeyPlan& plan, const Row& row, std::string& out) {
  // Every piece has a fixed width: the key is sized once and each piece written in its place.
  size_t at = out.size();
  size_t width = 0;
  for (const PlanStep& step : plan.steps) {
    width += step.count;
  }
  out.resize(at + width);
  char piece[kMaxPieceWidth + 1];
  for (const PlanStep& step : plan.steps) {
    const char* bytes = pieceBytes(step, row, piece);
    char* to = out.data() + at;
    std::memcpy(to, bytes + step.begin, step.count);
    if (step.caseChange != 0) {
      changeCase(to, step.count, step.caseChange > 0);
    }
    if (step.descend) {
      descendInPlace(to, step.count);
    }
    at += step.count;
  }
}

namespace {

uint64_t wordAt(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Whether n bytes are equal, eight at a time (the last eight overlapping the ones before).
bool sameBytes(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    uint64_t differ = 0;
    for (size_t i = 0; i + 8 < n; i += 8) {
      differ |= wordAt(a + i) ^ wordAt(b + i);
    }
    return (differ | (wordAt(a + n - 8) ^ wordAt(b + n - 8))) == 0;
  }
  return std::memcmp(a, b, n) == 0;
}

// Whether `want` is `from` descended: DESCEND turns c into 256 - c, and NUL into NUL, so a byte
// and its descended byte add up to 0 modulo 256. Eight sums are made at once in a word, each byte
// on its own (the top bits added apart so that no carry crosses into the next byte).
bool descendedBytes(const char* from, const char* want, size_t n) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr uint64_t kTop = 0x8080808080808080ULL;
  auto sums = [](uint64_t a, uint64_t b) { return ((a & kLow7) + (b & kLow7)) ^ ((a ^ b) & kTop); };
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    any |= sums(wordAt(from + i), wordAt(want + i));
  }
  unsigned char rest = 0;
  for (; i < n; ++i) {
    rest |= static_cast<unsigned char>(static_cast<unsigned char>(want[i]) +
                                       static_cast<unsigned char>(from[i]));
  }
  return any == 0 && rest == 0;
}

// planKeyEquals() for a plan whose pieces all lie in the record, on a key of the plan's width.
bool inRecordKeyEquals(const KeyPlan& plan, const Row& row, const char* want) {
  for (const PlanStep& step : plan.steps) {
    const char* from = row.record + step.offset;
    if (step.source == PlanStep::Source::kDate) {
      std::string_view field = fieldBytes(step.node->field, row.record);
      from = Date::isDtos(field) ? field.data() : "        ";
    }
    from += step.begin;
    if (step.descend ? !descendedBytes(from, want, step.count)
                     : !sameBytes(from, want, step.count)) {
      return false;
    }
    want += step.count;
  }
  return true;
}

}  // namespace

bool planKeyEquals(const KeyPlan& plan, const Row& row, std::string_view key) {
  if (plan.inRecord && key.size() == plan.width) {
    return inRecordKeyEquals(plan, row, key.data());
  }
  size_t at = 0;
  char piece[kMaxPieceWidth + 1];
  for (const PlanStep& step : plan.steps) {
    if (at == key.size()) {
      break;  // the key is cut here
    }
    const char* from = pieceBytes(step, row, piece) + step.begin;
    const size_t n = std::min(step.count, key.size() - at);
    if (step.caseChange != 0) {
      std::memmove(piece, from, step.count);
      changeCase(piece, step.count, step.caseChange > 0);
      from = piece;
    }
    const char* want = key.data() + at;
    if (step.descend) {
      // DESCEND turns c into 256 - c, and NUL into NUL: a byte and its descended byte add up to
      // 0 modulo 256, so the piece matches when every sum is 0 (a loop without early exits).
      unsigned char sums = 0;
      for (size_t i = 0; i < n; ++i) {
        sums |= static_cast<unsigned char>(static_cast<unsigned char>(want[i]) +
                                           static_cast<unsigned char>(from[i]));
      }
      if (sums != 0) {
        return false;
      }
    } else if (std::memcmp(from, want, n) != 0) {
      return false;
    }
    at += n;
  }
  // A key longer than its pieces is padded with blanks.
  return key.find_first_not_of(' ', at) == std::string_view::npos;
}

}  // namespace xbase::expr

namespace xbase {

std::string descendText(std::string_view text) {
  std::string out(text);
  expr::descendInPlace(out.data(), out.size());
  return out;
}

}  // namespace xbase
