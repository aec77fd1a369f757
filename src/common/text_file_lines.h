#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace common {

// Line-wise reading and writing of text files through low-level file handles (FOPEN, FCREATE).
// The caller opens and closes the file; these functions only read, write and move the
// position. Positions and sizes count bytes from the start of the file (the first byte is at 0).

inline constexpr const char* kCrLf = "\r\n";

// The current position.
int64_t FILEPOS(int handle);
// The size of the file in bytes; the position is left where it was.
int64_t FILESIZE(int handle);
// True when the position equals the size.
bool FEOF(int handle);

// Reads the next `lines` lines, each with its delimiter, joined; "" at the end of the file or
// with a buffer length of 0. At most `bufferLength` bytes are read for one line: a line whose
// delimiter is not among them comes back in pieces (first `bufferLength` bytes without a
// delimiter, the rest at the next call), and a last line without a delimiter comes back without
// one. The position is left just after what was returned. A short read ends the call with what
// was read.
std::string FREADLN(int handle, int lines = 1, int bufferLength = 80,
                    const std::string& delimiter = kCrLf);

// Writes `text` followed by the delimiter at the current position; with `length`, only that many
// bytes of the joined text (the delimiter counts). Returns the number of bytes written.
int64_t FWRITELN(int handle, const std::string& text, std::optional<int64_t> length = std::nullopt,
                 const std::string& delimiter = kCrLf);

}  // namespace common
