#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/dbf_header.h"

namespace master {

// A field of a table declaration: name, type, width and decimals (offsets come from the
// dictionary).
inline xbase::FieldDescriptor field(std::string name, xbase::FieldType type, int width,
                                    int decimals = 0) {
  xbase::FieldDescriptor f;
  f.name = std::move(name);
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}

inline xbase::FieldDescriptor dateField(std::string name) {
  return field(std::move(name), xbase::FieldType::kDate, 8);
}

inline xbase::FieldDescriptor numberField(std::string name, int width, int decimals = 0) {
  return field(std::move(name), xbase::FieldType::kNumeric, width, decimals);
}

inline xbase::FieldDescriptor textField(std::string name, int width) {
  return field(std::move(name), xbase::FieldType::kCharacter, width);
}

// A table's declaration: file name, alias, fields in record order and index files.
inline xbase::TableDecl tableDecl(std::string fileName, std::string alias,
                                  std::vector<xbase::FieldDescriptor> fields,
                                  std::vector<xbase::IndexDecl> indexes) {
  xbase::TableDecl t;
  t.fileName = std::move(fileName);
  t.alias = std::move(alias);
  t.fields = std::move(fields);
  t.indexes = std::move(indexes);
  return t;
}

}  // namespace master
