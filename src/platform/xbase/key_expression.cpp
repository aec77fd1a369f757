/*
 * Parses the text of an xBase index key expression into a typed tree of nodes and wraps it in a
 * KeyExpression. The Parser reads the text once, by recursive descent. It resolves field names
 * against the Schema and function names first against the built-in table and then against the
 * caller's KeyFunctionTable. As each node is built, it checks the node's types and fixes its key
 * width, decimals and whether the node is constant. After a successful parse, compilePlan may turn
 * the tree into a flat KeyPlan; keyInto uses that plan when there is one and walks the tree
 * otherwise. Either way, every key is blank-padded or cut to the root node's width.
 */
#include "platform/xbase/key_expression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/xbase/key_expression_node.h"

namespace xbase {
namespace {

using expr::Node;
using expr::Op;
using NodePtr = std::unique_ptr<Node>;

// Width of a number's key text when nothing else gives one, as str() without a width.
constexpr int kDefaultNumberWidth = 10;
// The width that dtos() text, a date field and a date result take in a key.
constexpr int kDateWidth = 8;
// Integer arguments (widths, starts, counts) stay within the widest character field.
constexpr int kMaxCount = 65535;
// The function an index build appends to its key to count the key evaluations (it gives "").
constexpr std::string_view kBuildMarkFunction = "BuildIndex";

// One built-in function: its name, matched in any case; the op of the node it builds; and the
// argument counts that parseCall checks once all the arguments are read.
struct Builtin {
  std::string_view name;
  Op op;
  int minArgs;
  int maxArgs;
};

constexpr std::array kBuiltins = {
    Builtin{"str", Op::kStr, 1, 3},         Builtin{"dtos", Op::kDtos, 1, 1},
    Builtin{"ctod", Op::kCtod, 1, 1},       Builtin{"descend", Op::kDescend, 1, 1},
    Builtin{"upper", Op::kUpper, 1, 1},     Builtin{"lower", Op::kLower, 1, 1},
    Builtin{"substr", Op::kSubstr, 2, 3},   Builtin{"left", Op::kLeft, 2, 2},
    Builtin{"right", Op::kRight, 2, 2},     Builtin{"trim", Op::kRtrim, 1, 1},
    Builtin{"rtrim", Op::kRtrim, 1, 1},     Builtin{"ltrim", Op::kLtrim, 1, 1},
    Builtin{"alltrim", Op::kAlltrim, 1, 1}, Builtin{"padr", Op::kPadr, 2, 2},
    Builtin{"padl", Op::kPadl, 2, 2},       Builtin{"val", Op::kVal, 1, 1},
    Builtin{"recno", Op::kRecno, 0, 0},
};

// Only ASCII A to Z change; every other byte, high bytes included, stays as it is.
char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, so std::equal never reads past the end of `b`.
bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// A name must begin with a letter or an underscore. "2x" is therefore read as the number 2, and
// parse() then fails with "unexpected 'x'".
bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isNameChar(char c) {
  return isNameStart(c) || isDigit(c);
}

// Used only in error messages; the final return covers any value outside the four enumerators.
std::string typeName(Value::Type type) {
  switch (type) {
    case Value::Type::kText:
      return "text";
    case Value::Type::kNumber:
      return "number";
    case Value::Type::kDate:
      return "date";
    case Value::Type::kLogical:
      return "logical";
  }
  return "value";
}

// Sets only the op, value type and key width; each caller sets decimals, constancy, literal, field
// and kids as the op needs them.
NodePtr makeNode(Op op, Value::Type type, int width) {
  auto node = std::make_unique<Node>();
  node->op = op;
  node->type = type;
  node->width = width;
  return node;
}

// Recursive descent over
//   sum     := unary (('+' | '-') unary)*
//   unary   := ('-' | '+') unary | primary
//   primary := '(' sum ')' | 'text' | "text" | number | name ['->' name] | name '(' [sum {, sum}]
//   ')'
// Every node is type-checked as it is built; the first error found is kept with its column.
class Parser {
 public:
  // Keeps a view of `text` and a reference to `schema`, so both must outlive the parse;
  // `functions` may be null.
  Parser(std::string_view text, const Schema& schema, const KeyFunctionTable* functions)
      : text_(text), schema_(schema), functions_(functions) {}

  // Blank or empty text fails at once. Anything left after the sum is an error, and a stray ')'
  // gets its own message: "a)" gives "unbalanced ')' at column 2".
  NodePtr parse() {
    skipBlanks();
    if (atEnd()) {
      return fail("empty expression", pos_);
    }
    NodePtr root = parseSum();
    if (!root) {
      return nullptr;
    }
    skipBlanks();
    if (!atEnd()) {
      return fail(peek() == ')' ? "unbalanced ')'" : "unexpected '" + std::string(1, peek()) + "'",
                  pos_);
    }
    return root;
  }

  const std::string& error() const { return error_; }

 private:
  // Left-associative, so "a-b-c" builds (a-b)-c. `at` keeps the operator's column for combine's
  // message. The loop also ends when combine fails and returns null.
  NodePtr parseSum() {
    NodePtr left = parseUnary();
    while (left) {
      skipBlanks();
      if (atEnd() || (peek() != '+' && peek() != '-')) {
        break;
      }
      char op = peek();
      size_t at = pos_++;
      NodePtr right = parseUnary();
      if (!right) {
        return nullptr;
      }
      left = combine(op, std::move(left), std::move(right), at);
    }
    return left;
  }

  // Signs apply only to numbers. '+' hands back its operand unchanged; '-' wraps it in kNegate
  // with the same width, decimals and constancy, so "--5" gives two negations.
  NodePtr parseUnary() {
    skipBlanks();
    if (atEnd() || (peek() != '-' && peek() != '+')) {
      return parsePrimary();
    }
    char op = peek();
    size_t at = pos_++;
    NodePtr operand = parseUnary();
    if (!operand) {
      return nullptr;
    }
    if (operand->type != Value::Type::kNumber) {
      return fail(std::string("unary '") + op + "' needs a number, not " + typeName(operand->type),
                  at);
    }
    if (op == '+') {
      return operand;
    }
    NodePtr node = makeNode(Op::kNegate, Value::Type::kNumber, operand->width);
    node->decimals = operand->decimals;
    node->constant = operand->constant;
    node->kids.push_back(std::move(operand));
    return node;
  }

  // A '.' starts a number only when a digit follows it, so ".5" is a number and a lone '.' is an
  // unexpected character.
  NodePtr parsePrimary() {
    skipBlanks();
    if (atEnd()) {
      return fail("a value is missing at the end", pos_);
    }
    char c = peek();
    if (c == '(') {
      size_t open = pos_++;
      NodePtr inner = parseSum();
      if (!inner) {
        return nullptr;
      }
      skipBlanks();
      if (atEnd() || peek() != ')') {
        return fail("'(' without its ')'", open);
      }
      ++pos_;
      return inner;
    }
    if (c == '\'' || c == '"') {
      return parseText();
    }
    if (isDigit(c) || (c == '.' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1]))) {
      return parseNumber();
    }
    if (isNameStart(c)) {
      return parseName();
    }
    return fail("unexpected '" + std::string(1, c) + "'", pos_);
  }

  // Nothing is escaped: the text runs to the next quote of the same kind. 'a"b' is one text, but a
  // quote can never hold its own kind. The key width is the byte count.
  NodePtr parseText() {
    char quote = peek();
    size_t at = pos_++;
    size_t end = text_.find(quote, pos_);
    if (end == std::string_view::npos) {
      return fail("text without its closing quote", at);
    }
    std::string bytes(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    NodePtr node = makeNode(Op::kLiteral, Value::Type::kText, static_cast<int>(bytes.size()));
    node->literal = Value(std::move(bytes));
    node->constant = true;
    return node;
  }

  // digits [. digits]; the key text of a literal is as wide as str() makes it by default (or as
  // the literal, when longer) with the literal's own decimals.
  NodePtr parseNumber() {
    // "123.45" gives width max(10, 6) = 10 and 2 decimals, and a 12-digit literal gives width 12.
    // A '.' with no digit after it is not consumed, so "5." fails on the '.'.
    size_t start = pos_;
    int decimals = 0;
    while (!atEnd() && isDigit(peek())) {
      ++pos_;
    }
    if (!atEnd() && peek() == '.' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1])) {
      ++pos_;
      while (!atEnd() && isDigit(peek())) {
        ++pos_;
        ++decimals;
      }
    }
    std::string digits(text_.substr(start, pos_ - start));
    auto width = std::max(kDefaultNumberWidth, static_cast<int>(digits.size()));
    NodePtr node = makeNode(Op::kLiteral, Value::Type::kNumber, width);
    node->decimals = decimals;
    node->literal = Value(std::strtod(digits.c_str(), nullptr));
    node->constant = true;
    return node;
  }

  NodePtr parseName() {
    size_t at = pos_;
    std::string_view name = identifier();
    skipBlanks();
    // The name before "->" is dropped, and only the name after it is looked up. `at` moves to that
    // name so that an unknown-field message points at it.
    if (text_.substr(pos_, 2) == "->") {  // alias->field: the alias is not checked
      pos_ += 2;
      skipBlanks();
      if (atEnd() || !isNameStart(peek())) {
        return fail("a field name must follow '->'", pos_);
      }
      at = pos_;
      return makeField(identifier(), at);
    }
    // Blanks were already skipped after the name, so "upper (x)" is a call too.
    if (!atEnd() && peek() == '(') {
      ++pos_;
      return parseCall(name, at);
    }
    return makeField(name, at);
  }

  NodePtr makeField(std::string_view name, size_t at) {
    // A negative index means the field is absent. A character field stays text of its own width;
    // numeric keeps its width and decimals; a date takes 8 and a logical 1; a memo is rejected.
    int index = schema_.find(name);
    if (index < 0) {
      return fail("unknown field '" + std::string(name) + "'", at);
    }
    const FieldDescriptor& field = schema_.field(index);
    NodePtr node = makeNode(Op::kField, Value::Type::kText, field.width);
    node->field = field;
    switch (field.type) {
      case FieldType::kCharacter:
        break;
      case FieldType::kNumeric:
        node->type = Value::Type::kNumber;
        node->decimals = field.decimals;
        break;
      case FieldType::kDate:
        node->type = Value::Type::kDate;
        node->width = kDateWidth;
        break;
      case FieldType::kLogical:
        node->type = Value::Type::kLogical;
        node->width = 1;
        break;
      case FieldType::kMemo:
        return fail("memo field '" + std::string(name) + "' cannot be part of a key", at);
    }
    return node;
  }

  // Built-in functions first, then the caller's table; the name is resolved before the arguments
  // are read so that an unknown name is reported as such.
  NodePtr parseCall(std::string_view name, size_t at) {
    // Neither loop stops at a match, so if a name matched twice, the later entry would be the one
    // used.
    const Builtin* builtin = nullptr;
    for (const Builtin& b : kBuiltins) {
      if (equalsNoCase(b.name, name)) {
        builtin = &b;
      }
    }
    // The caller's table is searched only when no built-in matches, so a caller's function that
    // has a built-in's name is never called.
    const std::function<Value()>* external = nullptr;
    if (builtin == nullptr && functions_ != nullptr) {
      for (const auto& [functionName, function] : *functions_) {
        if (equalsNoCase(functionName, name)) {
          external = &function;
        }
      }
    }
    // This fallback applies only when the caller's table lacks BuildIndex. If the table has it,
    // the table's function is used.
    if (builtin == nullptr && external == nullptr && equalsNoCase(name, kBuildMarkFunction)) {
      // The progress counter of an index build, left in a stored key whose build mark could
      // not be cleared: outside a build it adds nothing to the key.
      static const std::function<Value()> nothing = [] { return Value(std::string()); };
      external = &nothing;
    }
    if (builtin == nullptr && external == nullptr) {
      return fail("unknown function '" + std::string(name) + "'", at);
    }
    std::vector<NodePtr> args;
    if (!parseArguments(name, at, &args)) {
      return nullptr;
    }
    // A caller's function takes no arguments (0 to 0): "f(1)" fails with "f() takes 0 argument(s),
    // not 1". The arguments are parsed before this check, so a syntax error inside them is the one
    // reported.
    int minArgs = builtin != nullptr ? builtin->minArgs : 0;
    int maxArgs = builtin != nullptr ? builtin->maxArgs : 0;
    auto count = static_cast<int>(args.size());
    if (count < minArgs || count > maxArgs) {
      std::string wanted = minArgs == maxArgs
                               ? std::to_string(minArgs)
                               : std::to_string(minArgs) + " to " + std::to_string(maxArgs);
      return fail(
          std::string(name) + "() takes " + wanted + " argument(s), not " + std::to_string(count),
          at);
    }
    if (external != nullptr) {
      // Its text is taken as it comes; it counts for no width since such functions serve the
      // caller (counting progress) and give "".
      NodePtr node = makeNode(Op::kCall, Value::Type::kText, 0);
      // The arguments are dropped; because the node's width is 0, whatever text the function gives
      // is cut away by writeKey unless other pieces leave room for it.
      node->call = *external;
      return node;
    }
    return makeBuiltin(*builtin, name, at, std::move(args));
  }

  // "f()" succeeds with no arguments. Each argument is a full sum, followed by ',' to go on or ')'
  // to stop. "f(a,)" fails in parsePrimary with "unexpected ')'".
  bool parseArguments(std::string_view name, size_t at, std::vector<NodePtr>* args) {
    skipBlanks();
    if (!atEnd() && peek() == ')') {
      ++pos_;
      return true;
    }
    while (true) {
      NodePtr arg = parseSum();
      if (!arg) {
        return false;
      }
      args->push_back(std::move(arg));
      skipBlanks();
      if (atEnd()) {
        fail(std::string(name) + "( without its ')'", at);
        return false;
      }
      char c = peek();
      ++pos_;
      if (c == ')') {
        return true;
      }
      if (c != ',') {
        fail("',' or ')' expected in the arguments of " + std::string(name) + "()", pos_ - 1);
        return false;
      }
    }
  }

  // Only the first argument becomes a kid. The second and third must be constants, whose values
  // are folded into arg1 and arg2 here; need() checks the type of the first argument only.
  NodePtr makeBuiltin(const Builtin& f, std::string_view name, size_t at,
                      std::vector<NodePtr> args) {
    NodePtr node = makeNode(f.op, Value::Type::kText, 0);
    std::string fname = std::string(name) + "()";
    auto need = [&](Value::Type type) {
      if (args[0]->type == type) {
        return true;
      }
      fail(fname + " needs " + typeName(type) + ", not " + typeName(args[0]->type), at);
      return false;
    };
    int n1 = 0;
    int n2 = 0;
    if (args.size() > 1 && !constantCount(*args[1], fname, at, &n1)) {
      return nullptr;
    }
    if (args.size() > 2 && !constantCount(*args[2], fname, at, &n2)) {
      return nullptr;
    }
    // Zero when there are no arguments, as for recno().
    int argWidth = args.empty() ? 0 : args[0]->width;
    switch (f.op) {
      // Without a width argument the width is 10; a negative width gives key width 0. Decimals
      // stay 0 unless given, so str(n,5,2) has width 5 and 2 decimals.
      case Op::kStr:
        if (!need(Value::Type::kNumber)) {
          return nullptr;
        }
        node->arg1 = args.size() > 1 ? n1 : kDefaultNumberWidth;
        node->arg2 = n2;
        node->width = std::max(node->arg1, 0);
        break;
      case Op::kDtos:
        if (!need(Value::Type::kDate)) {
          return nullptr;
        }
        node->width = kDateWidth;
        break;
      case Op::kCtod:
        if (!need(Value::Type::kText)) {
          return nullptr;
        }
        node->type = Value::Type::kDate;
        node->width = kDateWidth;
        break;
      case Op::kDescend:
        if (args[0]->type != Value::Type::kText && args[0]->type != Value::Type::kDate) {
          return fail(fname + " in a key takes text or a date, not " + typeName(args[0]->type) +
                          " (write descend(str(...)) for a number)",
                      at);
        }
        node->width = argWidth;
        break;
      case Op::kUpper:
      case Op::kLower:
      case Op::kRtrim:
      case Op::kLtrim:
      case Op::kAlltrim:
        if (!need(Value::Type::kText)) {
          return nullptr;
        }
        node->width = argWidth;
        break;
      case Op::kSubstr: {
        if (!need(Value::Type::kText)) {
          return nullptr;
        }
        node->arg1 = n1;
        node->arg2 = n2;
        node->hasArg2 = args.size() > 2;
        // With a first argument 10 wide: substr(t,3) keeps 10-3+1 = 8 bytes, substr(t,3,4) keeps
        // clamp(4,0,8) = 4, substr(t,-3) keeps 3, substr(t,0) keeps 10, and substr(t,12) keeps 0.
        int available = n1 > 0    ? std::max(argWidth - n1 + 1, 0)
                        : n1 == 0 ? argWidth
                                  : std::min(-n1, argWidth);
        node->width = node->hasArg2 ? std::clamp(n2, 0, available) : available;
        break;
      }
      case Op::kLeft:
      case Op::kRight:
        if (!need(Value::Type::kText)) {
          return nullptr;
        }
        node->arg1 = n1;
        // The count is limited to the first argument's width, so left(t,20) on a 10-wide field is
        // 10 wide.
        node->width = std::clamp(n1, 0, argWidth);
        break;
      case Op::kPadr:
      case Op::kPadl:
        if (!need(Value::Type::kText)) {
          return nullptr;
        }
        node->arg1 = n1;
        // The result is n wide whatever the width of the text, since padding or cutting always
        // gives n bytes.
        node->width = std::max(n1, 0);
        break;
      case Op::kVal:
        if (!need(Value::Type::kText)) {
          return nullptr;
        }
        node->type = Value::Type::kNumber;
        node->width = kDefaultNumberWidth;
        break;
      case Op::kRecno:
        node->type = Value::Type::kNumber;
        node->width = kDefaultNumberWidth;
        break;
      default:
        break;
    }
    // recno() is never constant. Any other function is constant exactly when its first argument
    // is, which lets str(5) serve as a width inside another call.
    node->constant = f.op != Op::kRecno && (args.empty() || args[0]->constant);
    if (!args.empty()) {
      node->kids.push_back(std::move(args[0]));
    }
    return node;
  }

  // A width, start or count: a number that the record cannot change, so that the key width is
  // known before any record is read.
  bool constantCount(const Node& arg, const std::string& fname, size_t at, int* out) {
    if (arg.type != Value::Type::kNumber || !arg.constant) {
      fail(fname + " needs a constant number for its widths and positions", at);
      return false;
    }
    double n = expr::evaluateNumber(arg, expr::Row{});
    if (!(n >= -kMaxCount && n <= kMaxCount)) {
      fail(fname + " has an argument out of range", at);
      return false;
    }
    *out = static_cast<int>(std::trunc(n));
    return true;
  }

  // text+text concatenates; number±number is arithmetic; date±number moves the date, and
  // number+date is swapped so the date comes first; date-date gives days. Anything else fails, for
  // example "cannot apply '-' to text and text".
  NodePtr combine(char op, NodePtr left, NodePtr right, size_t at) {
    Value::Type lt = left->type;
    Value::Type rt = right->type;
    using T = Value::Type;
    if (op == '+' && lt == T::kText && rt == T::kText) {
      return concat(std::move(left), std::move(right));
    }
    if (lt == T::kNumber && rt == T::kNumber) {
      return arithmetic(op == '+' ? Op::kAdd : Op::kSubtract, std::move(left), std::move(right));
    }
    if (lt == T::kDate && rt == T::kNumber) {
      return dated(op == '+' ? Op::kDateAdd : Op::kDateSub, T::kDate, std::move(left),
                   std::move(right));
    }
    if (op == '+' && lt == T::kNumber && rt == T::kDate) {
      return dated(Op::kDateAdd, T::kDate, std::move(right), std::move(left));
    }
    if (op == '-' && lt == T::kDate && rt == T::kDate) {
      return dated(Op::kDateDiff, T::kNumber, std::move(left), std::move(right));
    }
    return fail(
        std::string("cannot apply '") + op + "' to " + typeName(lt) + " and " + typeName(rt), at);
  }

  // Concatenations are kept flat so that key() appends every piece into one string.
  static NodePtr concat(NodePtr left, NodePtr right) {
    // A left side that is already a concat is extended in place, and the kids of a right-side
    // concat are moved in one by one. 'a'+('b'+'c') thus gives one node with three kids, 3 wide.
    NodePtr node = left->op == Op::kConcat ? std::move(left) : nullptr;
    if (!node) {
      node = makeNode(Op::kConcat, Value::Type::kText, left->width);
      node->constant = left->constant;
      node->kids.push_back(std::move(left));
    }
    node->width += right->width;
    node->constant = node->constant && right->constant;
    if (right->op == Op::kConcat) {
      for (NodePtr& kid : right->kids) {
        node->kids.push_back(std::move(kid));
      }
    } else {
      node->kids.push_back(std::move(right));
    }
    return node;
  }

  static NodePtr arithmetic(Op op, NodePtr left, NodePtr right) {
    // The result takes the larger width and decimals: a 6-wide field with 2 decimals plus a
    // literal of width 10 gives width 10 with 2 decimals.
    NodePtr node = makeNode(op, Value::Type::kNumber, std::max(left->width, right->width));
    node->decimals = std::max(left->decimals, right->decimals);
    node->constant = left->constant && right->constant;
    node->kids.push_back(std::move(left));
    node->kids.push_back(std::move(right));
    return node;
  }

  // A date result is 8 wide. A day difference takes the default number width, with decimals left
  // as makeNode sets them.
  static NodePtr dated(Op op, Value::Type type, NodePtr date, NodePtr other) {
    NodePtr node =
        makeNode(op, type, type == Value::Type::kDate ? kDateWidth : kDefaultNumberWidth);
    node->constant = date->constant && other->constant;
    node->kids.push_back(std::move(date));
    node->kids.push_back(std::move(other));
    return node;
  }

  std::string_view identifier() {
    size_t start = pos_;
    while (!atEnd() && isNameChar(peek())) {
      ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }

  // Only spaces and tabs count as blanks.
  void skipBlanks() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) {
      ++pos_;
    }
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  // Callers must check atEnd() first, since this reads text_ without a bound check.
  char peek() const { return text_[pos_]; }

  // Keeps the first error only: later ones follow from it.
  NodePtr fail(const std::string& message, size_t at) {
    if (error_.empty()) {
      error_ = message + " at column " + std::to_string(at + 1);
    }
    return nullptr;
  }

  // A view into the caller's text, valid only while parse() runs; pos_ is the offset of the next
  // unread byte.
  std::string_view text_;
  size_t pos_ = 0;
  const Schema& schema_;
  const KeyFunctionTable* functions_;
  std::string error_;
};

}  // namespace

KeyExpression::KeyExpression() = default;
KeyExpression::~KeyExpression() = default;
KeyExpression::KeyExpression(KeyExpression&&) noexcept = default;
KeyExpression& KeyExpression::operator=(KeyExpression&&) noexcept = default;

// A parse failure becomes InvalidArgument, quoting the text. When compilePlan declines the tree,
// plan_ stays null and keys are written by walking the tree. The plan points at nodes inside
// root_, which a move of the unique_ptr leaves where they are.
Result<KeyExpression> KeyExpression::parse(std::string_view text, const Schema& schema,
                                           const KeyFunctionTable* functions) {
  Parser parser(text, schema, functions);
  NodePtr root = parser.parse();
  if (!root) {
    return Status::InvalidArgument("key expression \"" + std::string(text) +
                                   "\": " + parser.error());
  }
  KeyExpression expression;
  expression.text_ = std::string(text);
  expression.root_ = std::move(root);
  auto plan = std::make_unique<expr::KeyPlan>();
  if (expr::compilePlan(*expression.root_, plan.get())) {
    expression.plan_ = std::move(plan);
  }
  return Result<KeyExpression>(std::move(expression));
}

// A default-constructed expression has no tree and gives an empty Value.
Value KeyExpression::evaluate(const char* record, uint32_t recno) const {
  if (!root_) {
    return Value();
  }
  return expr::evaluateValue(*root_, expr::Row{record, recno});
}

std::string KeyExpression::key(const char* record, uint32_t recno) const {
  std::string out;
  keyInto(record, recno, &out);
  return out;
}

void KeyExpression::keyInto(const char* record, uint32_t recno, std::string* out) const {
  writeKey(plan_.get(), record, recno, out);
}

// Without a plan, the key is written into `scratch` and compared. With a plan, a key of any size
// other than the root width is unequal at once, before anything is compared.
bool KeyExpression::keyEquals(const char* record, uint32_t recno, std::string_view key,
                              std::string* scratch) const {
  if (plan_ == nullptr || !root_) {
    keyInto(record, recno, scratch);
    return *scratch == key;
  }
  return key.size() == static_cast<size_t>(root_->width) &&
         expr::planKeyEquals(*plan_, expr::Row{record, recno}, key);
}

void KeyExpression::treeKeyInto(const char* record, uint32_t recno, std::string* out) const {
  writeKey(nullptr, record, recno, out);
}

// The key is always exactly the root width. trim() of a 10-wide field holding "AB" gives "AB",
// which the resize pads back to "AB" plus 8 blanks; a longer result is cut.
void KeyExpression::writeKey(const expr::KeyPlan* plan, const char* record, uint32_t recno,
                             std::string* out) const {
  out->clear();
  if (!root_) {
    return;
  }
  auto size = static_cast<size_t>(root_->width);
  out->reserve(size);
  if (plan != nullptr) {
    expr::appendPlanKey(*plan, expr::Row{record, recno}, *out);
  } else {
    expr::appendKey(*root_, expr::Row{record, recno}, *out);
  }
  out->resize(size, ' ');
}

// An empty expression reports text and size 0.
Value::Type KeyExpression::type() const {
  return root_ ? root_->type : Value::Type::kText;
}

int KeyExpression::keySize() const {
  return root_ ? root_->width : 0;
}

// Decimals only mean something for a number; for any other type this gives 0.
int KeyExpression::keyDecimals() const {
  return root_ && root_->type == Value::Type::kNumber ? root_->decimals : 0;
}

// Uses the root's width and decimals for a number. Text is appended as it is and not padded, so it
// may be shorter than keySize().
std::string KeyExpression::keyFromValue(const Value& v) const {
  std::string out;
  expr::appendValueKey(v, keySize(), keyDecimals(), out);
  return out;
}

}  // namespace xbase
