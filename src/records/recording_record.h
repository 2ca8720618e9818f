#pragma once
// A recording's full record, read fresh from its folder: what the lister's
// JSON and CSV formats print, one field per value, and what the reports of
// the record folder are built from.
#include <cstdint>
#include <optional>

#include "catalogue/metadata.h"
#include "text/file_io.h"
#include "text/text.h"

namespace vostrel {

class FolderList;

struct RecordingRecord {
  int index = 0;
  Text folder;  // the folder-list entry
  Text name;
  // From the metadata file; none when it cannot be read or lacks the element.
  std::optional<Text> title;
  std::optional<Text> supplement;
  std::optional<int32_t> protect;
  const char* status = "no-metadata";  // "off", "protected", "recording", "no-metadata"
  std::optional<Text> start;           // "YYYY-MM-DDTHH:MM", local time
  Text line;                           // built now, never taken from the cache
  std::optional<unsigned long long> video_bytes;
  // Without video_bytes: the system's error when the video's size could not
  // be had, 0 when there is no video.
  uint32_t video_error = 0;
  std::optional<Text> file_name;
  bool video_unknown() const { return !video_bytes && video_error != 0; }
};

// The record from a metadata file already read (read_metadata_text's result).
RecordingRecord recording_record(int index, Text folder, TextView name, const MetadataText& metadata,
                                 const FileSize& video, int16_t title_width);

// Reads the folder's metadata file and the video's size.
RecordingRecord read_recording_record(const FolderList& folders, int index, int16_t title_width);

// The status field of a status code.
const char* status_name(TextView status_code);

}  // namespace vostrel
