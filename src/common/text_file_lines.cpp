/*
 * Implements position, size and line reading on low-level handles by moving the file position with
 * FSEEK: a relative seek of 0 reports the position, and a seek to the end gives the size before
 * the position is put back. FREADLN reads up to a buffer's worth of bytes, keeps those up to and
 * including the first delimiter, and seeks back so the next read starts just after them.
 */
#include "common/text_file_lines.h"

#include <algorithm>

#include "common/low_level_files.h"

namespace common {

int64_t FILEPOS(int handle) {
  return FSEEK(handle, 0, kFsRelative);
}

int64_t FILESIZE(int handle) {
  int64_t here = FILEPOS(handle);
  int64_t size = FSEEK(handle, 0, kFsEnd);
  FSEEK(handle, here, kFsSet);
  return size;
}

bool FEOF(int handle) {
  return FILESIZE(handle) == FILEPOS(handle);
}

std::string FREADLN(int handle, int lines, int bufferLength, const std::string& delimiter) {
  int64_t pos = FILEPOS(handle);
  const int64_t size = FILESIZE(handle);
  // A negative buffer length acts as 0, so toRead is 0, the loop never runs and the answer is
  // empty.
  const int64_t buffer = bufferLength < 0 ? 0 : bufferLength;
  int64_t toRead = std::min(buffer, size - pos);
  std::string result;
  std::string chunk;
  for (int line = 1; line <= lines && toRead > 0; ++line) {
    const int64_t got = FREAD(handle, chunk, toRead);
    if (got != toRead) {
      toRead = 0;
    }
    size_t at = delimiter.empty() ? std::string::npos : chunk.find(delimiter);
    if (at == std::string::npos) {
      // No line end among these bytes: they are a piece of a longer line (or the last line) and
      // the position already follows them.
      result.append(chunk);
      pos += got;
    } else {
      const size_t take = at + delimiter.size();
      result.append(chunk, 0, take);
      pos += static_cast<int64_t>(take);
      // The chunk may hold bytes past the delimiter, and seeking back leaves them for the next
      // line. For a 6-byte file "AB\r\nCD" with buffer 80: 6 bytes are read, the delimiter is at
      // 2, 4 are taken and the position is set to 4.
      FSEEK(handle, pos, kFsSet);
    }
    if (size - pos < buffer) {
      toRead = size - pos;
    }
  }
  return result;
}

int64_t FWRITELN(int handle, const std::string& text, std::optional<int64_t> length,
                 const std::string& delimiter) {
  return FWRITE(handle, text + delimiter, length);
}

}  // namespace common
