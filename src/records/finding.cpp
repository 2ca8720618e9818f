/*
 * Maps each finding kind to the lister's name by indexing an array whose order must match the
 * enum's.
 */
#include "records/finding.h"

namespace vostrel {

const char* kind_name(FindingKind kind) {
  static constexpr const char* kNames[kFindingKinds] = {
      "no-metadata", "bad-metadata", "no-video",  "empty-video",  "video-unknown", "stuck-recording",
      "undeletable", "duplicate",    "stale-cache", "other-folder", "bad-cache",     "beyond-limit"};
  return kNames[static_cast<size_t>(kind)];
}

}  // namespace vostrel
