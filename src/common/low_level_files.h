#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace common {

// The platform's low-level file handles, as the system's text-file and index code uses them.
// A handle is a non-negative int (an operating-system file descriptor); a failed open or create
// gives -1. Every call sets the error code that FERROR() returns: 0 after a call that succeeded,
// else the operating system's error number of the failure (2: no such file, 13: access
// denied, ...). Names are taken as given (case-sensitive); the error code is per thread.
//
// Code inside namespace common must write std::FILE for the C stream type: the function FILE
// below hides it there.

// Access modes of FOPEN.
inline constexpr int kFoRead = 0;
inline constexpr int kFoWrite = 1;
inline constexpr int kFoReadWrite = 2;

// Origins of FSEEK.
inline constexpr int kFsSet = 0;
inline constexpr int kFsRelative = 1;
inline constexpr int kFsEnd = 2;

// Opens an existing file for reading, writing or both (kFoRead, kFoWrite, kFoReadWrite),
// positioned at its start.
int FOPEN(const std::string& name, int mode = kFoRead);
// Creates a file, or empties it when it exists, and opens it for reading and writing.
int FCREATE(const std::string& name);
// True when the handle was open and is closed now.
bool FCLOSE(int handle);

// Reads up to `bytes` bytes at the handle's position into `buffer` (which is resized to what was
// read) and moves the position past them. Returns the number read; fewer than asked at the end of
// the file, 0 on a failure.
int64_t FREAD(int handle, std::string& buffer, int64_t bytes);
// Writes `data`, or its first `length` bytes when given, at the handle's position. Returns the
// number of bytes written; fewer than asked means the write failed (FERROR tells why).
int64_t FWRITE(int handle, const std::string& data, std::optional<int64_t> length = std::nullopt);
// Moves the position by `offset` from the start (kFsSet), the current position (kFsRelative) or
// the end (kFsEnd). Returns the new position, or -1 when the move was refused.
int64_t FSEEK(int handle, int64_t offset, int origin = kFsSet);

// The error code of this thread's last low-level file call.
int FERROR();
// Removes a file: 0 when done, -1 when not.
int FERASE(const std::string& name);
// True when a file (not a folder) of that name exists.
bool FILE(const std::string& name);

}  // namespace common
