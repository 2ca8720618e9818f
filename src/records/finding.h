#pragma once
// What the health check finds: a kind and the facts it is told from (names,
// numbers, the refusals of the edit and of deletion). The words come at the
// edge: the lister's in English, the window's in Japanese.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/deletion_rule.h"
#include "catalogue/metadata_edit.h"
#include "records/duplicate_choice.h"
#include "text/file_io.h"
#include "text/text.h"

namespace vostrel {

// In the order a folder's findings are given.
enum class FindingKind {
  no_metadata,
  bad_metadata,
  no_video,
  empty_video,
  video_unknown,  // the video's size cannot be had: it is not known to be missing or empty
  stuck_recording,
  undeletable,
  duplicate,
  stale_cache,
  other_folder,
  bad_cache,
  beyond_limit,
};
inline constexpr size_t kFindingKinds = 12;

// "no-metadata", "bad-metadata", ...: the kind's name in the lister's output.
const char* kind_name(FindingKind kind);

struct Finding {
  FindingKind kind = FindingKind::no_metadata;
  Text folder;  // the folder name; for a cache line, the path it begins with; for the cache file, its name
  // The facts, each kind using those named beside them.
  Text file;                         // no_metadata, no_video, empty_video, video_unknown: the file's name
  ReadStatus read = ReadStatus::ok;  // no_metadata; bad_cache of the cache file as a whole
  uint32_t error = 0;                // video_unknown: the system's error code
  EditRefusal edit;                  // bad_metadata
  DeletionRefusal deletion;          // undeletable
  int32_t protect = 0;               // stuck_recording: the protect value
  Text start;                        // stuck_recording: "YYYY-MM-DDTHH:MM"
  long long days = 0;                // stuck_recording: whole days since the start
  std::vector<Text> same_as;         // duplicate: the other folders of the group
  DuplicateChoice duplicate;         // duplicate: what to select of the group, and what stays
  size_t line = 0;                   // stale_cache, other_folder, bad_cache: from 1 (0: the file as a whole)
  int folder_index = 0;              // beyond_limit
};

}  // namespace vostrel
