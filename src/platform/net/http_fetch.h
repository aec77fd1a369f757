#pragma once

#include <cstddef>
#include <string>

#include "platform/xbase/status.h"

namespace net {

// Limits of one fetch.
struct FetchLimits {
  long timeoutSeconds = 120;           // the whole transfer, connection included
  long connectTimeoutSeconds = 30;     // the connection alone
  size_t maxBytes = 32 * 1024 * 1024;  // a longer body is refused
  size_t minBytes = 0;                 // a body of fewer bytes is refused
  long maxRedirects = 3;               // redirects followed, to http or https only
};

// Fetches `url` (http or https only) into the file `path`. The body is written to a temporary
// file beside `path` and renamed over it only when the whole body arrived with a 2xx answer and
// within the limits; on any failure `path` is left as it was and no temporary file remains.
// The error's message says what went wrong (the client's error text or the answer's status);
// an answer 404 or 410 (the server has no such page) gives NotFound, every other failure IoError.
xbase::Status fetchToFile(const std::string& url, const std::string& path,
                          const FetchLimits& limits = {});

}  // namespace net
