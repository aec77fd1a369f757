/*
 * Finds numbered texts by binary search over a table sorted by id, and converts a table's UTF-8
 * texts to Big5.
 */
#include "texts/numbered_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/big5.h"

namespace texts {

const NumberedText* findNumberedText(std::span<const NumberedText> table, double id) {
  // The negated test also refuses NaN.
  if (!(id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max()) ||
      std::trunc(id) != id) {
    return nullptr;
  }
  const int whole = static_cast<int>(id);
  // lower_bound relies on the ascending ids that idsAscend checks: 230.0 becomes 230, and the
  // first entry not below 230 is a hit only when its id is 230.
  auto it = std::lower_bound(table.begin(), table.end(), whole,
                             [](const NumberedText& entry, int key) { return entry.id < key; });
  return it != table.end() && it->id == whole ? &*it : nullptr;
}

std::vector<std::string> toBig5(std::span<const NumberedText> table) {
  std::vector<std::string> big5;
  big5.reserve(table.size());
  for (const NumberedText& entry : table) {
    big5.push_back(kit::utf8ToBig5(entry.text));
  }
  return big5;
}

}  // namespace texts
