#pragma once

#include <span>
#include <string>
#include <vector>

namespace texts {

// One text of a numbered message table. A table is a constant array sorted by id, each id once;
// English texts are single-byte text, Chinese texts are written in UTF-8 in the source.
struct NumberedText {
  int id;
  const char* text;
};

// The entry of `id` in `table`, or nullptr. Ids compare as numbers: 230.0 is id 230, while a
// number with a fraction, NaN or a number outside the int range is no id.
const NumberedText* findNumberedText(std::span<const NumberedText> table, double id);

// The texts of a table written in UTF-8, as Big5, in table order.
std::vector<std::string> toBig5(std::span<const NumberedText> table);

// True when the ids of `table` ascend strictly (sorted, none twice).
constexpr bool idsAscend(std::span<const NumberedText> table) {
  for (size_t i = 1; i < table.size(); ++i) {
    if (table[i - 1].id >= table[i].id) {
      return false;
    }
  }
  return true;
}

// True when every id of `part` is also an id of `whole`.
constexpr bool idsWithin(std::span<const NumberedText> part, std::span<const NumberedText> whole) {
  for (const NumberedText& entry : part) {
    bool found = false;
    for (const NumberedText& other : whole) {
      found = found || other.id == entry.id;
    }
    if (!found) {
      return false;
    }
  }
  return true;
}

}  // namespace texts
