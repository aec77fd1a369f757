#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/status.h"

namespace xbase {

// Writes the NTX file at `path` over every record of `table` (see NtxIndex::build). The keys are
// sorted within `memoryBudget` bytes (runs on a scratch file beyond it) and the pages written
// bottom-up as the sorted keys stream past, so the build holds neither the table nor the tree in
// memory. The file is written beside `path`, made durable, and renamed over it.
Status buildNtxFile(const std::string& path, DbfFile& table, const KeyExpression& expression,
                    bool unique, const BuildProgress& progress, std::string_view storedExpression,
                    size_t memoryBudget);

}  // namespace xbase
