/*
 * Writes one gzip member to an open file from pieces compressed on worker threads. Each piece,
 * first passed through its optional prepare function, is raw-deflated on its own. Every piece but
 * the last ends with a sync flush, so the outputs join into one deflate stream, and each piece's
 * CRC is computed separately. Pieces wait in m_atWork in the order they were given. writeOldest
 * joins the oldest, folds its CRC and length into the running totals, and writes its bytes. Calls
 * go start, then add for each piece, then finish with the last one. Any failure closes the writer.
 */
#include "download/gzip_member_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

namespace download {

using xbase::Status;

struct GzipMemberWriter::Piece {
  std::string text;
  Prepare prepare;
  bool last = false;
  int level = Z_BEST_SPEED;
  size_t size = 0;  // of the prepared text
  uint32_t crc = 0;
  std::string deflated;
  Status prepared;
  bool ok = false;
  std::thread worker;

  void run() {
    if (prepare) {
      prepared = prepare(text);
      if (!prepared.ok()) {
        return;
      }
    }
    // Size and CRC are taken of the text as prepare left it, since that is what is compressed.
    size = text.size();
    crc = static_cast<uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<z_size_t>(size)));
    z_stream zs{};
    // Window bits of -15 give raw deflate with no zlib wrapper; the gzip header and trailer are
    // written by the writer itself. Each piece starts with a fresh dictionary, so matches never
    // reach into an earlier piece.
    if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      return;
    }
    // deflateBound does not allow for the sync flush marker, so a margin is added; the loop below
    // doubles the buffer if even that is too small.
    deflated.resize(deflateBound(&zs, static_cast<uLong>(size)) + 64);
    zs.next_in = reinterpret_cast<Bytef*>(text.data());
    zs.avail_in = static_cast<uInt>(size);
    size_t produced = 0;
    for (;;) {
      zs.next_out = reinterpret_cast<Bytef*>(deflated.data() + produced);
      zs.avail_out = static_cast<uInt>(deflated.size() - produced);
      const int rc = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
      produced = deflated.size() - zs.avail_out;
      if (rc == Z_STREAM_ERROR) {
        break;
      }
      // The last piece is done at stream end. Any other piece is done when all its input is
      // consumed and output room is left over, which shows the flush has completed.
      if (last ? rc == Z_STREAM_END : zs.avail_in == 0 && zs.avail_out != 0) {
        ok = true;
        break;
      }
      if (zs.avail_out != 0) {
        break;  // no progress with room to spare: the stream cannot go on
      }
      deflated.resize(deflated.size() * 2);
    }
    deflateEnd(&zs);
    deflated.resize(produced);
    // The input is released once it is compressed, since the piece may wait in the queue holding
    // its output.
    text = std::string();
  }
};

unsigned GzipMemberWriter::workers() {
  // hardware_concurrency may report 0, which the clamp turns into 1.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

GzipMemberWriter::GzipMemberWriter(std::FILE* file, std::string name, int level)
    : m_file(file), m_name(std::move(name)), m_level(level), m_workers(workers()) {}

// Joins any threads still working; pieces not yet written are dropped.
GzipMemberWriter::~GzipMemberWriter() {
  waitAll();
}

void GzipMemberWriter::waitAll() {
  for (auto& p : m_atWork) {
    if (p->worker.joinable()) {
      p->worker.join();
    }
  }
  m_atWork.clear();
}

Status GzipMemberWriter::writeBytes(const void* bytes, size_t n) {
  if (n > 0 && std::fwrite(bytes, 1, n, m_file) != n) {
    m_closed = true;
    return Status::IoError(m_name + ": cannot write: " + std::strerror(errno));
  }
  return Status::Ok();
}

Status GzipMemberWriter::start() {
  // Magic, deflate, a header check follows; no time; extra flags as zlib gives them for the
  // level; Unix.
  unsigned char header[12] = {0x1f, 0x8b, 8, 2, 0, 0, 0, 0, 0, 3, 0, 0};
  header[8] = m_level == 9 ? 2 : m_level == 1 ? 4 : 0;
  // Flag 2 (FHCRC) asks for a header check: the low two bytes of the CRC-32 of the ten bytes
  // before it.
  const uLong check = crc32(0, header, 10);
  header[10] = static_cast<unsigned char>(check & 0xff);
  header[11] = static_cast<unsigned char>((check >> 8) & 0xff);
  return writeBytes(header, sizeof header);
}

Status GzipMemberWriter::writeOldest() {
  std::unique_ptr<Piece> p = std::move(m_atWork.front());
  m_atWork.pop_front();
  if (p->worker.joinable()) {
    p->worker.join();
  }
  if (!p->prepared.ok() || !p->ok) {
    m_closed = true;
    // A prepare failure is returned as it came; a compression failure becomes an I/O error.
    return p->prepared.ok() ? Status::IoError(m_name + ": cannot compress") : p->prepared;
  }
  // crc32_combine needs the length of the second part, which is the prepared size of this piece.
  m_crc = static_cast<uint32_t>(crc32_combine(m_crc, p->crc, static_cast<z_off_t>(p->size)));
  m_length += p->size;
  return writeBytes(p->deflated.data(), p->deflated.size());
}

Status GzipMemberWriter::submit(std::string piece, Prepare prepare, bool last) {
  if (m_closed) {
    return Status::IoError(m_name + ": not open for writing");
  }
  // Waits by writing the oldest pieces until a worker slot is free, which caps the threads at
  // m_workers and keeps the output in the order pieces were given.
  while (m_atWork.size() >= m_workers) {
    if (Status s = writeOldest(); !s.ok()) {
      return s;
    }
  }
  auto p = std::make_unique<Piece>();
  p->text = std::move(piece);
  p->prepare = std::move(prepare);
  p->last = last;
  p->level = m_level;
  // The raw pointer stays valid because the piece is owned by m_atWork until it is joined in
  // writeOldest or waitAll.
  Piece* raw = p.get();
  m_atWork.push_back(std::move(p));
  try {
    raw->worker = std::thread([raw] { raw->run(); });
  } catch (const std::system_error&) {
    raw->run();  // no thread to be had: the piece is compressed here
  }
  return Status::Ok();
}

Status GzipMemberWriter::add(std::string piece, Prepare prepare) {
  return submit(std::move(piece), std::move(prepare), false);
}

Status GzipMemberWriter::drain() {
  while (!m_atWork.empty()) {
    if (Status s = writeOldest(); !s.ok()) {
      return s;
    }
  }
  return Status::Ok();
}

Status GzipMemberWriter::finish(std::string piece, Prepare prepare) {
  if (Status s = submit(std::move(piece), std::move(prepare), true); !s.ok()) {
    return s;
  }
  if (Status s = drain(); !s.ok()) {
    return s;
  }
  unsigned char trailer[8];
  // The trailer is little-endian: the CRC, then the low 32 bits of the total uncompressed length.
  for (int i = 0; i < 4; ++i) {
    trailer[i] = static_cast<unsigned char>(m_crc >> (8 * i));
    trailer[4 + i] = static_cast<unsigned char>(m_length >> (8 * i));
  }
  if (Status s = writeBytes(trailer, sizeof trailer); !s.ok()) {
    return s;
  }
  // Closing here makes any later add or finish fail.
  m_closed = true;
  return Status::Ok();
}

}  // namespace download
