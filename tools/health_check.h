#pragma once
// The rules of the record folder's health check: what is wrong with a
// recording folder, a group of recordings or a line of the scan cache, before
// it bites. Nothing here writes anything.
#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "text/text.h"

namespace vostrel::tools {

// In the order a folder's findings are printed.
enum class FindingKind {
  no_metadata,
  bad_metadata,
  no_video,
  empty_video,
  stuck_recording,
  undeletable,
  duplicate,
  stale_cache,
  other_folder,
  bad_cache,
  beyond_limit,
};
inline constexpr size_t kFindingKinds = 11;

const char* kind_name(FindingKind kind);

struct Finding {
  FindingKind kind;
  Text folder;  // the folder name, or for a cache line the path it begins with
  Text reason;
};

// A recording still in progress (protect above 65530) whose start is more
// than this long ago was never finished. One that started less long ago is
// still being written: its video may be missing or listed as empty yet.
inline constexpr std::time_t kStuckAfterSeconds = 24 * 60 * 60;

// What one recording folder shows.
struct FolderHealth {
  std::vector<Finding> findings;
  // Full title and date column, for the duplicate check; none without a title.
  std::optional<Text> duplicate_key;
  unsigned long long video_bytes = 0;
};

// From one listing of the folder (and of its chapter pictures), its metadata
// file and its video's size. `now` decides what counts as stuck.
FolderHealth check_recording_folder(const Text& entry, TextView name, std::time_t now);

// "YYYY-MM-DDTHH:MM" as local time; none when it is no such text.
std::optional<std::time_t> local_time(TextView start);

// One finding per group of recordings that share a duplicate key, at the
// first of them, naming all of them. `keys` and `names` by folder index;
// the result by folder index of the group's first folder.
std::vector<std::pair<int, Finding>> duplicate_findings(const std::vector<std::optional<Text>>& keys,
                                                        const std::vector<TextView>& names);

// The cache file's lines that the check reports, as byte ranges of the file
// (line end included) so that pruning cuts exactly them.
struct CacheFinding {
  Finding finding;
  size_t line = 0;  // from 1
  size_t begin = 0;
  size_t end = 0;
  bool prunable() const { return finding.kind == FindingKind::stale_cache || finding.kind == FindingKind::bad_cache; }
};

// `folder_names`: every subfolder of the record folder, also those past the
// folder list's limit.
std::vector<CacheFinding> check_cache_bytes(std::string_view bytes, TextView recordfolder,
                                            const std::unordered_set<TextView>& folder_names);

}  // namespace vostrel::tools
