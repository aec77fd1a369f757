#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/data_dictionary.h"

namespace scans {

// Fields of result tables: a number of `width` places with `decimals`, a text, a date.
inline xbase::FieldDescriptor numberField(std::string name, int width, int decimals = 0) {
  xbase::FieldDescriptor f;
  f.name = std::move(name);
  f.type = xbase::FieldType::kNumeric;
  f.width = width;
  f.decimals = decimals;
  return f;
}
inline xbase::FieldDescriptor textField(std::string name, int width) {
  xbase::FieldDescriptor f;
  f.name = std::move(name);
  f.type = xbase::FieldType::kCharacter;
  f.width = width;
  return f;
}
inline xbase::FieldDescriptor dateField(std::string name) {
  xbase::FieldDescriptor f;
  f.name = std::move(name);
  f.type = xbase::FieldType::kDate;
  f.width = 8;
  return f;
}

// The declaration of a scan's result table: the file name is also its alias.
inline xbase::TableDecl resultTable(std::string file, std::vector<xbase::FieldDescriptor> fields,
                                    std::vector<xbase::IndexDecl> indexes = {}) {
  xbase::TableDecl t;
  t.fileName = file;
  t.alias = std::move(file);
  t.fields = std::move(fields);
  t.indexes = std::move(indexes);
  return t;
}

}  // namespace scans
