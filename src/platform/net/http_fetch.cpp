/*
 * Downloads one URL into a file through libcurl. The body goes into a temporary file beside the
 * target, written by the onBody callback, which uses a Sink to count bytes and to record why
 * writing stopped. fetchToFile sets the limits on a handle, runs the transfer and then picks one
 * error in a fixed order. On an error it removes the temporary file; otherwise it renames the file
 * over the target. initOnce runs before any handle is made.
 */
#include "platform/net/http_fetch.h"

#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace net {
namespace {

// Shared between fetchToFile and onBody through CURLOPT_WRITEDATA. After the transfer, its two
// flags tell which of the callback's checks stopped it.
struct Sink {
  std::FILE* file = nullptr;
  size_t written = 0;
  size_t maxBytes = 0;
  bool tooLarge = false;
  bool writeFailed = false;
};

// libcurl calls this for each chunk of the body. Returning less than `n` makes libcurl abort the
// transfer with a write error. For example, with maxBytes 100, written 90 and a chunk of 20, the
// sum 110 is over the limit, so nothing of that chunk is written and tooLarge is set.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->written + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // ends the transfer
  }
  if (std::fwrite(data, 1, n, sink->file) != n) {
    sink->writeFailed = true;
    return 0;
  }
  sink->written += n;
  return n;
}

// Runs libcurl's global setup exactly once, even when the first fetches start on several threads
// at once.
void initOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The process id keeps two processes apart and the serial keeps two calls within one process
// apart. For example, "d/x.htm" in process 4711 on its first call gives "d/x.htm.~4711-0".
std::string tempNameFor(const std::string& path) {
  static std::atomic<unsigned> serial{0};
  return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
}

}  // namespace

xbase::Status fetchToFile(const std::string& url, const std::string& path,
                          const FetchLimits& limits) {
  initOnce();
  const std::string temp = tempNameFor(path);
  Sink sink;
  sink.maxBytes = limits.maxBytes;
  sink.file = std::fopen(temp.c_str(), "wb");
  if (sink.file == nullptr) {
    return xbase::Status::IoError(path + ": cannot create: " + std::strerror(errno));
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    std::fclose(sink.file);
    std::remove(temp.c_str());
    return xbase::Status::IoError(url + ": the HTTP client cannot start");
  }
  // Zeroed so that an empty buffer (no text from libcurl) can be told apart from a filled one when
  // the error is chosen.
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
  // With maxRedirects 0, redirects are not followed at all.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  // Keeps libcurl from using signals for its timeouts, which matters when fetches run on threads
  // other than the main one.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "TolvoStock");
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Buffered writes may fail only at close, so the result of fclose counts as a write failure too.
  const bool closed = std::fclose(sink.file) == 0;

  std::string error;
  // tooLarge and writeFailed come before rc, because the callback's abort also makes rc a write
  // error, and the recorded reason says more.
  if (sink.tooLarge) {
    error = "the page is larger than " + std::to_string(limits.maxBytes) + " bytes";
  } else if (sink.writeFailed || !closed) {
    error = "cannot write " + path;
  } else if (rc != CURLE_OK) {
    error = errorText[0] != 0 ? errorText : curl_easy_strerror(rc);
  } else if (status < 200 || status > 299) {
    error = "the server answered " + std::to_string(status);
  } else if (sink.written < limits.minBytes) {
    error = "the page holds only " + std::to_string(sink.written) + " bytes";
  }
  if (!error.empty()) {
    std::remove(temp.c_str());
    // The server says it has no such page (yet): told apart from a failed transfer.
    if (rc == CURLE_OK && (status == 404 || status == 410) && !sink.tooLarge) {
      return xbase::Status::NotFound(url + ": " + error);
    }
    return xbase::Status::IoError(url + ": " + error);
  }
  // The rename replaces `path` in one step; when it fails, `path` keeps its old content and the
  // temporary file is removed.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    return xbase::Status::IoError(path + ": cannot store the page: " + why);
  }
  return xbase::Status::Ok();
}

}  // namespace net
