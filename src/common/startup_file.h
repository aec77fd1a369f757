#pragma once

#include <string>
#include <string_view>

namespace common {

// The kit's start-up file DBSTART.INI in the program's folder (pExePath; the name is found
// without regard to case). It is a text file of lines: section lines "[name]", remark lines
// whose first character after any blanks is ";", and settings "key=value". Sections play no part
// in a look-up.
inline constexpr const char* kStartupFileName = "DBSTART.INI";

// The value of the first line whose key equals `key` without regard to case, blanks and tabs
// around key and value removed (a CR before the line end too). "" when there is no such line or
// no file.
std::string startupSetting(std::string_view key);

}  // namespace common
