#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/status.h"

namespace xbase {

// DBF header, little-endian: [0] 0x03 (0x83 with memo), [1..3] year-1900, month, day of the last
// update, [4..7] record count (deleted records included), [8..9] header length, [10..11] record
// length, [12..31] zero; then 32-byte field descriptors and 0x0D. Each record starts with ' ' or
// '*' (deleted) and holds the fields in order, each exactly its width. The file ends with 0x1A.
inline constexpr int kDbfHeaderSize = 32;
inline constexpr int kDbfFieldDescriptorSize = 32;
inline constexpr int kDbfMaxFieldNameLength = 10;
inline constexpr uint8_t kDbfVersionPlain = 0x03;
inline constexpr uint8_t kDbfVersionWithMemo = 0x83;
inline constexpr char kDbfHeaderTerminator = 0x0D;
inline constexpr char kDbfEndOfFile = 0x1A;
inline constexpr char kRecordLive = ' ';
inline constexpr char kRecordDeleted = '*';

enum class FieldType : char {
  kCharacter = 'C',
  kNumeric = 'N',
  kDate = 'D',
  kLogical = 'L',
  kMemo = 'M',
};

struct FieldDescriptor {
  std::string name;  // upper case, at most 10 characters
  FieldType type = FieldType::kCharacter;
  int width = 0;
  int decimals = 0;
  int offset = 0;  // within the record; the deletion flag is byte 0, so the first field is at 1
};

// Field layout of one table. Names compare without regard to case.
class Schema {
 public:
  Schema() = default;
  // Checks names, types and widths and assigns offsets. C width 1..254 (wider C fields use the
  // decimals byte as the high byte of the width, as other writers do), N 1..20 with decimals below
  // width - 1 when present, D 8, L 1, M 10.
  // `strictNames` false accepts any non-empty name (files written by other programs).
  static Result<Schema> make(std::vector<FieldDescriptor> fields, bool strictNames = true);

  const std::vector<FieldDescriptor>& fields() const { return fields_; }
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  const FieldDescriptor& field(int i) const { return fields_[static_cast<size_t>(i)]; }
  // Index of the field named `name` (any case), or -1.
  int find(std::string_view name) const;
  int recordLength() const { return recordLength_; }
  bool hasMemo() const;

 private:
  std::vector<FieldDescriptor> fields_;
  int recordLength_ = 1;
};

struct DbfHeader {
  uint8_t version = kDbfVersionPlain;
  int lastUpdateYear = 0;  // full year
  int lastUpdateMonth = 0;
  int lastUpdateDay = 0;
  uint32_t recordCount = 0;
  uint16_t headerLength = 0;
  uint16_t recordLength = 0;
  Schema schema;
};

// Parses the 32-byte header and the field descriptors; `bytes` holds at least the header length.
// `fileName` only names the file in error messages.
Result<DbfHeader> decodeDbfHeader(std::string_view bytes, std::string_view fileName);
// The header bytes for a new file: header, descriptors, 0x0D. Header length includes them all.
std::string encodeDbfHeader(const Schema& schema, uint32_t recordCount, Date lastUpdate);
// Header length for a schema: 32 + 32 per field + 1.
int dbfHeaderLength(const Schema& schema);

// Little-endian helpers for the fixed layouts of DBF, DBT and NTX files.
inline uint16_t decodeU16(const char* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}
inline uint32_t decodeU32(const char* p) {
  return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) |
         (static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24);
}
inline void encodeU16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}
inline void encodeU32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
}

}  // namespace xbase
