#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/xbase/status.h"

namespace download {

// One gzip member written to an open file from pieces of text that are compressed on worker
// threads, a few at a time, and written in the order they were given.
//
// Every piece is deflated on its own into raw deflate blocks (no shared window): a piece that is
// not the last ends with a sync flush (its blocks end on a byte boundary and none is marked
// final), the last piece ends the stream. The pieces' deflate data put one behind the other form
// one deflate stream; the writer puts the gzip header in front of it (no name, no time, Unix,
// with a header check) and the CRC-32 of the whole text (combined from the pieces' CRC-32s) and
// its length behind it. Any gzip reader restores exactly the text of the pieces in order.
class GzipMemberWriter {
 public:
  // Runs on the worker thread before the piece is compressed; may change the piece. An error
  // stops the member: it comes back from the call that writes that piece.
  using Prepare = std::function<xbase::Status(std::string& piece)>;

  // `file` stays owned by the caller; `name` names it in error messages.
  GzipMemberWriter(std::FILE* file, std::string name, int level);
  // Waits for the pieces still at work; writes nothing more.
  ~GzipMemberWriter();
  GzipMemberWriter(const GzipMemberWriter&) = delete;
  GzipMemberWriter& operator=(const GzipMemberWriter&) = delete;

  // The gzip header; before the first piece.
  xbase::Status start();
  // One piece of the text. Pieces already compressed are written first, and when as many are at
  // work as the writer keeps, the oldest is waited for.
  xbase::Status add(std::string piece, Prepare prepare);
  // Waits for every piece given so far and writes it.
  xbase::Status drain();
  // The last piece (may be empty), then the trailer. Nothing may be added after it.
  xbase::Status finish(std::string piece, Prepare prepare);

  // Pieces at work at the same time: the hardware threads, at least 1, at most 4.
  static unsigned workers();

 private:
  struct Piece;
  xbase::Status submit(std::string piece, Prepare prepare, bool last);
  xbase::Status writeOldest();
  xbase::Status writeBytes(const void* bytes, size_t n);
  void waitAll();

  std::FILE* m_file;
  std::string m_name;
  int m_level;
  unsigned m_workers;
  std::deque<std::unique_ptr<Piece>> m_atWork;
  uint32_t m_crc = 0;
  uint64_t m_length = 0;
  bool m_closed = false;  // after a failure, and once the member is complete
};

}  // namespace download
