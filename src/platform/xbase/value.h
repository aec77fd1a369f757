#pragma once

#include <string>
#include <variant>

#include "platform/xbase/date.h"

namespace xbase {

// A field or expression value. Text is raw bytes (Big5 inside the program); a memo is text.
// A blank numeric field reads as 0, a blank date field as the empty date, a blank logical as false.
class Value {
 public:
  enum class Type { kText, kNumber, kDate, kLogical };

  Value() : v_(std::string()) {}
  Value(std::string text) : v_(std::move(text)) {}        // NOLINT(google-explicit-constructor)
  Value(const char* text) : v_(std::string(text)) {}      // NOLINT(google-explicit-constructor)
  Value(double number) : v_(number) {}                    // NOLINT(google-explicit-constructor)
  Value(int number) : v_(static_cast<double>(number)) {}  // NOLINT(google-explicit-constructor)
  Value(Date date) : v_(date) {}                          // NOLINT(google-explicit-constructor)
  Value(bool logical) : v_(logical) {}                    // NOLINT(google-explicit-constructor)

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isText() const { return type() == Type::kText; }
  bool isNumber() const { return type() == Type::kNumber; }
  bool isDate() const { return type() == Type::kDate; }
  bool isLogical() const { return type() == Type::kLogical; }

  // REQUIRES: the value has that type.
  const std::string& text() const { return std::get<std::string>(v_); }
  double number() const { return std::get<double>(v_); }
  Date date() const { return std::get<Date>(v_); }
  bool logical() const { return std::get<bool>(v_); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::string, double, Date, bool> v_;  // order matches Type
};

}  // namespace xbase
