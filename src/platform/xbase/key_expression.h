#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/status.h"
#include "platform/xbase/value.h"

namespace xbase {

// Functions without arguments that a key expression may call besides the built-in ones, by name
// (any case). The index builder uses one to count key evaluations; it returns "".
using KeyFunctionTable = std::map<std::string, std::function<Value()>, std::less<>>;

namespace expr {
struct Node;
struct KeyPlan;
}  // namespace expr

// An index key expression over the fields of one table, for example
//   StCode2+DESCEND(dtos(TxDate))      str(StCode,5,0)      upper(LangKey)
// Names of fields and functions are case-insensitive. Supported: field names (optionally
// "alias->field"), text literals in '' or "", numbers, `+` (text + text, number + number,
// date + number) and `-` (numbers), parentheses, and the functions
//   str(n[,w[,d]]) dtos(d) ctod(t) descend(x) upper(t) lower(t) substr(t,s[,l]) left(t,n)
//   right(t,n) trim(t) rtrim(t) ltrim(t) alltrim(t) padr(t,n) padl(t,n) val(t) recno()
// plus the caller's KeyFunctionTable. BuildIndex(), which an index build appends to count its
// key evaluations, gives "" unless the caller's table has it. Also date - date (days). DESCEND
// takes text or a date (giving the descended dtos() text); a memo field cannot be part of a key.
class KeyExpression {
 public:
  KeyExpression();
  ~KeyExpression();
  KeyExpression(KeyExpression&&) noexcept;
  KeyExpression& operator=(KeyExpression&&) noexcept;

  // Parses `text` against `schema`. An unknown field or function, a syntax error or a type
  // mismatch found while parsing gives InvalidArgument naming the expression.
  static Result<KeyExpression> parse(std::string_view text, const Schema& schema,
                                     const KeyFunctionTable* functions = nullptr);

  // The expression's value for one record (flag byte at record[0]).
  Value evaluate(const char* record, uint32_t recno = 0) const;

  // The index key for one record: text as is, a number as str(n, w, d) with the width and
  // decimals the expression implies, a date as dtos(), a logical as "T"/"F"; then blank-padded
  // or cut to keySize().
  std::string key(const char* record, uint32_t recno = 0) const;
  // As key(), into `out` (replacing its contents), so that an index build can reuse one buffer.
  // The common forms (fields, literals, str(), dtos() joined by `+`, inside DESCEND, upper, lower,
  // substr, left and right) are compiled at parse time and written without walking the tree or
  // allocating once `out` has the key's capacity.
  void keyInto(const char* record, uint32_t recno, std::string* out) const;
  // Whether `key` is the key of the record: keyInto() gives exactly its bytes. A compiled
  // expression compares piece by piece without writing the key; the others write it into
  // `scratch`. A walk asks this of every row it reads.
  bool keyEquals(const char* record, uint32_t recno, std::string_view key,
                 std::string* scratch) const;
  // As keyInto(), always by walking the expression tree; keyInto() gives the same bytes.
  void treeKeyInto(const char* record, uint32_t recno, std::string* out) const;
  // Whether keyInto() runs a compiled form of the expression.
  bool compiled() const { return plan_ != nullptr; }

  // Value type of the expression, and the key width it implies (the width of a character field,
  // w of str(n,w,d) (10 when absent), 8 for dtos and dates, 1 for a logical, the sum for `+`).
  // A numeric field keeps its width and decimals, a number literal or val() or recno() has width
  // 10, and number +/- number takes the larger width and decimals of the two. A function of the
  // KeyFunctionTable counts 0 (it is there for its side effect and returns ""). Integer arguments
  // (str's width and decimals, substr's start and length, the counts of left, right, padr, padl)
  // must be constants, so that the width is known before any record is read.
  Value::Type type() const;
  int keySize() const;
  int keyDecimals() const;
  const std::string& text() const { return text_; }

  // Converts a value given to a seek into key bytes of the same form as key() (without padding):
  // a number as str() with this expression's width and decimals, a date as dtos().
  std::string keyFromValue(const Value& v) const;

 private:
  // The key by `plan`, or by walking the tree when it is null.
  void writeKey(const expr::KeyPlan* plan, const char* record, uint32_t recno,
                std::string* out) const;

  std::string text_;
  std::unique_ptr<expr::Node> root_;
  std::unique_ptr<expr::KeyPlan> plan_;  // null when the expression is not of a compiled form
};

// DESCEND() of a text: each byte c becomes 256 - c (a NUL stays NUL), so ascending order of the
// result is descending order of the original.
std::string descendText(std::string_view text);

}  // namespace xbase
