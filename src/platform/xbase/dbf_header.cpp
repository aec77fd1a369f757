/*
 * Converts between a table's field layout and the bytes of a DBF header. Schema::make checks field
 * descriptors, upper-cases their names and assigns byte offsets after the deletion flag.
 * encodeDbfHeader writes a schema into a new header. decodeDbfHeader reads the descriptors back
 * and passes them through Schema::make with loose name rules, so a parsed header obeys the same
 * width and offset rules as one built in code. A decoded header whose stored record length differs
 * from the sum of its field widths is rejected.
 */
#include "platform/xbase/dbf_header.h"

#include <algorithm>
#include <cstring>

namespace xbase {
namespace {

// Field names are ASCII: compared without regard to the case of their letters.
bool sameName(std::string_view a, std::string_view b) {
  // Upper-cases ASCII letters only; the size test comes first, so std::equal never reads past the
  // end of b.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

bool validFieldName(std::string_view name) {
  if (name.empty() || name.size() > kDbfMaxFieldNameLength) {
    return false;
  }
  if (!std::isalpha(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  // After the leading letter, only letters, digits and '_' pass, so names such as '1ST' or 'A-B'
  // fail.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

Status checkWidth(const FieldDescriptor& f) {
  auto bad = [&f](const char* why) {
    return Status::InvalidArgument("field " + f.name + ": " + why);
  };
  switch (f.type) {
    case FieldType::kCharacter:
      return (f.width >= 1 && f.width <= 65535) ? Status::Ok() : bad("width out of range");
    case FieldType::kNumeric:
      if (f.width < 1 || f.width > 20) {
        return bad("width out of range");
      }
      // Decimals, when present, leave room for at least the point and one digit: width 5 allows 0
      // to 3 decimals.
      if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2)) {
        return bad("decimals out of range");
      }
      return Status::Ok();
    case FieldType::kDate:
      return f.width == 8 ? Status::Ok() : bad("a date is 8 wide");
    case FieldType::kLogical:
      return f.width == 1 ? Status::Ok() : bad("a logical is 1 wide");
    case FieldType::kMemo:
      return f.width == 10 ? Status::Ok() : bad("a memo is 10 wide");
  }
  return bad("unknown type");
}

}  // namespace

Result<Schema> Schema::make(std::vector<FieldDescriptor> fields, bool strictNames) {
  if (fields.empty()) {
    return Status::InvalidArgument("a table needs at least one field");
  }
  Schema schema;
  // A running offset that ends as the record length. Fields C10 then N5 get offsets 1 and 11 and a
  // record length of 16.
  int offset = 1;
  for (auto& f : fields) {
    // Names are upper-cased before any check, so the duplicate test and the stored descriptor see
    // the same spelling.
    f.name = upper(f.name);
    if (strictNames ? !validFieldName(f.name) : f.name.empty()) {
      return Status::InvalidArgument("bad field name '" + f.name + "'");
    }
    if (f.type != FieldType::kNumeric && f.type != FieldType::kCharacter) {
      // Other types carry no decimals, so a stray value never reaches byte 17 of their descriptor.
      f.decimals = 0;
    }
    if (Status s = checkWidth(f); !s.ok()) {
      return s;
    }
    if (schema.find(f.name) >= 0) {
      return Status::InvalidArgument("field " + f.name + " appears twice");
    }
    f.offset = offset;
    offset += f.width;
    // The record length is stored in two header bytes, so the running total may not pass 65535.
    if (offset > 65535) {
      return Status::InvalidArgument("record longer than 65535 bytes");
    }
    schema.fields_.push_back(f);
  }
  schema.recordLength_ = offset;
  return schema;
}

int Schema::find(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (sameName(fields_[i].name, name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool Schema::hasMemo() const {
  return std::any_of(fields_.begin(), fields_.end(),
                     [](const FieldDescriptor& f) { return f.type == FieldType::kMemo; });
}

int dbfHeaderLength(const Schema& schema) {
  return kDbfHeaderSize + kDbfFieldDescriptorSize * schema.fieldCount() + 1;
}

std::string encodeDbfHeader(const Schema& schema, uint32_t recordCount, Date lastUpdate) {
  // Zero-filled, so reserved bytes 12..31, the padding after each name and unused descriptor bytes
  // stay zero. Two fields give 32 + 2 * 32 + 1 = 97 bytes.
  std::string out(static_cast<size_t>(dbfHeaderLength(schema)), '\0');
  char* p = out.data();
  p[0] = static_cast<char>(schema.hasMemo() ? kDbfVersionWithMemo : kDbfVersionPlain);
  if (!lastUpdate.isEmpty()) {
    p[1] = static_cast<char>(lastUpdate.year() - 1900);
    p[2] = static_cast<char>(lastUpdate.month());
    p[3] = static_cast<char>(lastUpdate.day());
  }
  encodeU32(p + 4, recordCount);
  encodeU16(p + 8, static_cast<uint16_t>(out.size()));
  encodeU16(p + 10, static_cast<uint16_t>(schema.recordLength()));
  char* d = p + kDbfHeaderSize;
  for (const FieldDescriptor& f : schema.fields()) {
    std::memcpy(d, f.name.data(), f.name.size());
    d[11] = static_cast<char>(f.type);
    // A character field wider than 255 keeps its high byte in the decimals byte.
    d[16] = static_cast<char>(f.width & 0xFF);
    // A C field of width 300 stores 44 at byte 16 and 1 at byte 17; decoding adds 1 << 8 back to
    // get 300.
    d[17] = static_cast<char>(f.type == FieldType::kCharacter ? (f.width >> 8) : f.decimals);
    d += kDbfFieldDescriptorSize;
  }
  *d = kDbfHeaderTerminator;
  return out;
}

Result<DbfHeader> decodeDbfHeader(std::string_view bytes, std::string_view fileName) {
  std::string name(fileName);
  auto corrupt = [&name](const std::string& why) { return Status::Corruption(name + ": " + why); };
  if (bytes.size() < kDbfHeaderSize) {
    return corrupt("file shorter than a table header");
  }
  const char* p = bytes.data();
  DbfHeader h;
  h.version = static_cast<uint8_t>(p[0]);
  // Only the low three bits are tested, so both 0x03 and 0x83 pass.
  if ((h.version & 0x07) != 0x03) {
    return corrupt("not a dBase III table (version byte " + std::to_string(h.version) + ")");
  }
  h.lastUpdateYear = 1900 + static_cast<uint8_t>(p[1]);
  h.lastUpdateMonth = static_cast<uint8_t>(p[2]);
  h.lastUpdateDay = static_cast<uint8_t>(p[3]);
  h.recordCount = decodeU32(p + 4);
  h.headerLength = decodeU16(p + 8);
  h.recordLength = decodeU16(p + 10);
  // The length must leave room for the terminator after the 32-byte header and lie inside the
  // bytes given, so every descriptor read below stays in range.
  if (h.headerLength < kDbfHeaderSize + 1 || h.headerLength > bytes.size()) {
    return corrupt("bad header length " + std::to_string(h.headerLength));
  }
  std::vector<FieldDescriptor> fields;
  // Descriptors end at the 0x0D terminator, or where a whole descriptor no longer fits inside the
  // header length.
  for (size_t at = kDbfHeaderSize; at + kDbfFieldDescriptorSize <= h.headerLength;
       at += kDbfFieldDescriptorSize) {
    const char* d = p + at;
    if (*d == kDbfHeaderTerminator) {
      break;
    }
    FieldDescriptor f;
    // Reads up to 11 bytes; a name with no zero byte among them comes out 11 long and is rejected.
    f.name.assign(d, strnlen(d, kDbfMaxFieldNameLength + 1));
    if (f.name.size() > kDbfMaxFieldNameLength) {
      return corrupt("field name without end at byte " + std::to_string(at));
    }
    f.type = static_cast<FieldType>(d[11]);
    f.width = static_cast<uint8_t>(d[16]);
    f.decimals = static_cast<uint8_t>(d[17]);
    if (f.type == FieldType::kCharacter) {
      f.width += f.decimals << 8;
      f.decimals = 0;
    }
    switch (f.type) {
      case FieldType::kCharacter:
      case FieldType::kNumeric:
      case FieldType::kDate:
      case FieldType::kLogical:
      case FieldType::kMemo:
        break;
      default:
        return corrupt("field " + f.name + " has unsupported type '" + std::string(1, d[11]) + "'");
    }
    fields.push_back(std::move(f));
  }
  // Loose names admit files from other writers. make also recomputes offsets and the record length
  // from the widths, and it fails on a header with no fields.
  auto schema = Schema::make(std::move(fields), /*strictNames=*/false);
  if (!schema.ok()) {
    return corrupt(schema.status().message());
  }
  if (schema->recordLength() != h.recordLength) {
    return corrupt("record length " + std::to_string(h.recordLength) +
                   " does not match the fields (" + std::to_string(schema->recordLength()) + ")");
  }
  h.schema = std::move(schema.value());
  return h;
}

}  // namespace xbase
