#pragma once

#include <string_view>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/status.h"
#include "platform/xbase/value.h"

namespace xbase {

// Reads and writes one field inside a record buffer (the flag byte is byte 0).
//   C: the stored bytes, blanks included.         N: the number; blank reads as 0.
//   D: the date; blanks read as the empty date.   L: 'T','t','Y','y' true, anything else false.
//   M: the ten-character block number as text (the memo itself lives in the memo file).
Value decodeField(const FieldDescriptor& field, const char* record);

// The bytes of a field as stored (no conversion).
inline std::string_view fieldBytes(const FieldDescriptor& field, const char* record) {
  return std::string_view(record + field.offset, static_cast<size_t>(field.width));
}

// Writes `value` into the field. Text longer than a C field is cut (never inside a Big5
// character) and shorter text is blank-padded; a number that does not fit its N field, or a value
// of the wrong type, is refused with InvalidArgument and the record is left unchanged.
Status encodeField(const FieldDescriptor& field, const Value& value, char* record);

// Cuts `text` to at most `width` bytes without ending on the lead byte of a Big5 character.
std::string_view cutBig5(std::string_view text, size_t width);

}  // namespace xbase
