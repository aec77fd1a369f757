#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace xbase {

// The result of an engine operation. A failed open, lock or read is an ordinary value:
// callers look at ok() or code(); nothing in the engine throws. The message names the file.
class [[nodiscard]] Status {
 public:
  enum class Code { kOk, kNotFound, kCorruption, kIoError, kLocked, kInvalidArgument };

  Status() = default;
  Status(const Status& other)
      : code_(other.code_),
        message_(other.message_ ? std::make_unique<std::string>(*other.message_) : nullptr) {}
  Status(Status&&) noexcept = default;
  Status& operator=(const Status& other) {
    if (this != &other) {
      code_ = other.code_;
      message_ = other.message_ ? std::make_unique<std::string>(*other.message_) : nullptr;
    }
    return *this;
  }
  Status& operator=(Status&&) noexcept = default;
  ~Status() = default;

  static Status Ok() { return Status(); }
  static Status NotFound(std::string msg) { return Status(Code::kNotFound, std::move(msg)); }
  static Status Corruption(std::string msg) { return Status(Code::kCorruption, std::move(msg)); }
  static Status IoError(std::string msg) { return Status(Code::kIoError, std::move(msg)); }
  // Another open (this process or another) holds a conflicting open or lock.
  static Status Locked(std::string msg) { return Status(Code::kLocked, std::move(msg)); }
  static Status InvalidArgument(std::string msg) {
    return Status(Code::kInvalidArgument, std::move(msg));
  }

  bool ok() const { return code_ == Code::kOk; }
  bool isNotFound() const { return code_ == Code::kNotFound; }
  bool isCorruption() const { return code_ == Code::kCorruption; }
  bool isIoError() const { return code_ == Code::kIoError; }
  bool isLocked() const { return code_ == Code::kLocked; }
  bool isInvalidArgument() const { return code_ == Code::kInvalidArgument; }
  Code code() const { return code_; }
  const std::string& message() const { return message_ ? *message_ : noMessage(); }

  // "Corruption: STMAST.DBF: record count past end of file"
  std::string toString() const;

 private:
  Status(Code code, std::string msg)
      : code_(code), message_(std::make_unique<std::string>(std::move(msg))) {}
  static const std::string& noMessage();

  // Kept apart so that a status that is OK (the common case, carried by every Result) is a code
  // and a null pointer to make, move and drop.
  Code code_ = Code::kOk;
  std::unique_ptr<std::string> message_;
};

// A value or the Status that explains why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}          // NOLINT(google-explicit-constructor)
  Result(Status status) : status_(std::move(status)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return status_.ok(); }
  const Status& status() const { return status_; }
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace xbase
