/*
 * Converts between a Value and a field's bytes in a record buffer. decodeField reads the field's
 * bytes through fieldBytes and picks the conversion by the field's type. encodeField first checks
 * that the value's type matches the field, then writes at the field's offset, cutting text with
 * cutBig5 and blank-padding it.
 */
#include "platform/xbase/record_codec.h"

#include <cstring>

#include "platform/xbase/number_text.h"

namespace xbase {

std::string_view cutBig5(std::string_view text, size_t width) {
  if (text.size() <= width) {
    return text;
  }
  // Walk character by character: a lead byte 0x81..0xFE starts a two-byte character.
  size_t i = 0;
  // Any lead byte counts as two bytes, whatever byte follows it. With width 3, "ab" followed by a
  // pair stops at i = 2, since 2 + 2 > 3, and returns "ab"; the caller then pads the third byte
  // with a blank.
  while (i < width) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t len = (c >= 0x81 && c <= 0xFE) ? 2 : 1;
    if (i + len > width) {
      break;
    }
    i += len;
  }
  return text.substr(0, i);
}

Value decodeField(const FieldDescriptor& field, const char* record) {
  std::string_view raw = fieldBytes(field, record);
  switch (field.type) {
    case FieldType::kNumeric:
      return val(raw);
    case FieldType::kDate:
      return Date::fromDtos(raw);
    case FieldType::kLogical: {
      char c = raw.empty() ? ' ' : raw[0];
      return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
    case FieldType::kCharacter:
    case FieldType::kMemo:
      break;
  }
  // Character and memo fields come back as their stored bytes, trailing blanks kept.
  return std::string(raw);
}

Status encodeField(const FieldDescriptor& field, const Value& value, char* record) {
  char* out = record + field.offset;
  auto width = static_cast<size_t>(field.width);
  auto mismatch = [&field]() {
    return Status::InvalidArgument("field " + field.name + ": value of the wrong type");
  };
  switch (field.type) {
    case FieldType::kCharacter:
    case FieldType::kMemo: {
      if (!value.isText()) {
        return mismatch();
      }
      std::string_view text = cutBig5(value.text(), width);
      std::memcpy(out, text.data(), text.size());
      std::memset(out + text.size(), ' ', width - text.size());
      return Status::Ok();
    }
    case FieldType::kNumeric: {
      if (!value.isNumber()) {
        return mismatch();
      }
      char text[256];  // a field is at most 255 bytes wide
      // Nothing is copied before this check, so a number that does not fit leaves the record's
      // bytes as they were.
      if (width > sizeof text || !strInto(value.number(), field.width, field.decimals, text)) {
        return Status::InvalidArgument(
            "field " + field.name + ": " + std::to_string(value.number()) + " does not fit N(" +
            std::to_string(field.width) + "," + std::to_string(field.decimals) + ")");
      }
      std::memcpy(out, text, width);
      return Status::Ok();
    }
    case FieldType::kDate: {
      if (!value.isDate()) {
        return mismatch();
      }
      std::memcpy(out, value.date().dtos().data(), 8);
      return Status::Ok();
    }
    case FieldType::kLogical:
      if (!value.isLogical()) {
        return mismatch();
      }
      *out = value.logical() ? 'T' : 'F';
      return Status::Ok();
  }
  return mismatch();
}

}  // namespace xbase
