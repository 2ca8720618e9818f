#pragma once
// The rules of the record folder's health check: what is wrong with a
// recording folder or a group of recordings, before it bites. Nothing here
// writes anything.
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "records/finding.h"
#include "text/file_io.h"
#include "text/text.h"

namespace vostrel {

class FolderList;

// A recording still in progress (protect above 65530) whose start is more
// than this long ago was never finished. One that started less long ago is
// still being written: its video may be missing or listed as empty yet.
inline constexpr std::time_t kStuckAfterSeconds = 24 * 60 * 60;

// What one recording folder shows.
struct FolderHealth {
  std::vector<Finding> findings;
  // Full title, date column and channel, for the duplicate check; none
  // without a title, or without a channel in the folder name: a name that
  // does not say its channel cannot tell two broadcasts of one minute apart.
  std::optional<Text> duplicate_key;
  unsigned long long video_bytes = 0;  // known and above 0, else 0
  Protection protection = Protection::none;
};

// From one listing of the folder (and of its chapter pictures), its metadata
// file and its video's size. `now` decides what counts as stuck. With
// `metadata_read`, the metadata file as read a moment ago (taken over) stands
// for reading it again.
FolderHealth check_recording_folder(const Text& entry, TextView name, std::time_t now,
                                    FileBytes* metadata_read = nullptr);

// What the duplicate check takes of one folder.
struct DuplicateCandidate {
  std::optional<Text> key;
  TextView name;
  unsigned long long video_bytes = 0;
  Protection protection = Protection::none;
};
DuplicateCandidate duplicate_candidate(FolderHealth& health, TextView name);  // takes over the key

// One finding per group of recordings that share a duplicate key, at the
// first of them, naming all of them and carrying what to select of them.
// `folders` by folder index; the result by folder index of the group's
// first folder.
std::vector<std::pair<int, Finding>> duplicate_findings(const std::vector<DuplicateCandidate>& folders);

// Every recording folder of the list checked, in folder order, with the
// duplicates at their group's first folder; folders past the 10,000 that a
// recording line can number are findings themselves.
struct RecordFolderHealth {
  std::vector<Finding> findings;
  unsigned long long video_bytes = 0;
};
RecordFolderHealth check_record_folder_health(const FolderList& folders, std::time_t now);

}  // namespace vostrel
