/*
 * Turns a status into text: the code's name, then ": " and the message. noMessage supplies one
 * shared empty string, so message() can return a reference when none is stored.
 */
#include "platform/xbase/status.h"

namespace xbase {

std::string Status::toString() const {
  const char* name = "OK";
  switch (code_) {
    case Code::kOk:
      return "OK";
    case Code::kNotFound:
      name = "Not found";
      break;
    case Code::kCorruption:
      name = "Corruption";
      break;
    case Code::kIoError:
      name = "IO error";
      break;
    case Code::kLocked:
      name = "Locked";
      break;
    case Code::kInvalidArgument:
      name = "Invalid argument";
      break;
  }
  return std::string(name) + ": " + message();
}

const std::string& Status::noMessage() {
  static const std::string kNone;
  return kNone;
}

}  // namespace xbase
