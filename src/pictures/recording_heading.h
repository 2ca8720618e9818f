#pragma once
// The pictures window's top line for a recording: its title, its start, the
// channel part of its folder name and its video's size, as far as each is known.
#include <cstdint>
#include <optional>

#include "text/text.h"

namespace vostrel {

// From the folder name, the metadata text (empty when none could be read)
// and the video's size (none when unknown or there is no video).
Text recording_heading(TextView folder_name, TextView metadata_text, std::optional<uint64_t> video_bytes);

// The same, read from the recording's folder: `entry` is its folder-list
// entry, `record_folder_length` the length of the record folder's path.
Text read_recording_heading(const Text& entry, size_t record_folder_length);

}  // namespace vostrel
