/*
 * Holds the one process-wide import hook, empty until the import sets it.
 */
#include "download/import_handoff.h"

namespace download {

ImportAfterDownload& importAfterDownload() {
  static ImportAfterDownload hook;
  return hook;
}

}  // namespace download
