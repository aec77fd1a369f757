#pragma once

#include <string>
#include <string_view>

namespace xbase {

// File names of tables and indexes are case-insensitive: the file on disk is the upper-case
// spelling of the name (folders are taken as given).
//
// The path to open for `name` with `defaultExtension` (".DBF", ".NTX", ".DBT") added when the name
// has none: the upper-case spelling when that file exists, else any existing file whose name
// matches without regard to case, else the upper-case spelling (the name to create).
std::string resolveFileName(std::string_view name, std::string_view defaultExtension);

// The memo file of a table file: the table's path with ".DBT" in place of its extension.
std::string memoFileFor(std::string_view dbfPath);

// "C:\\DATA\\trmast.dbf" or "/x/trmast.dbf" -> "TRMAST": the file name without folder or
// extension, upper case.
std::string aliasFromFileName(std::string_view name);

std::string toUpperAscii(std::string_view s);

// Same text without regard to ASCII case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace xbase
