#pragma once

#include <string>
#include <utility>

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

}  // namespace master
