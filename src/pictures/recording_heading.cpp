/*
 * Builds the pictures window's heading for a recording: the title or a placeholder, then the
 * start, the channel and the video's size in gigabytes, each joined by a full-width space and left
 * out when empty or unknown. read_recording_heading gathers the metadata and the video size from
 * disk and passes on the folder name cut from the entry.
 */
#include "pictures/recording_heading.h"

#include "catalogue/folder_name_parts.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"
#include "text/file_io.h"
#include "text/number_text.h"

namespace vostrel {

Text recording_heading(TextView folder_name, TextView metadata_text, std::optional<uint64_t> video_bytes) {
  const ElementValue title = element_value(metadata_text, Element::title);
  // A title that is absent or empty shows as (タイトルなし).
  Text line = title.lookup == Lookup::present && !title.value.empty() ? title.value : Text(u"(タイトルなし)");
  const auto add = [&line](TextView part) {
    if (part.empty()) return;
    line += u"　";
    line += part;
  };
  Text start = date_column_of(folder_name, metadata_text);
  // The no-date text is dropped, and trailing spaces are trimmed so that only one separator comes
  // before the next part.
  if (start == kNoDate) start.clear();
  while (!start.empty() && start.back() == u' ') start.pop_back();
  add(start);
  if (const auto channel = channel_of(folder_name)) add(*channel);
  if (video_bytes) add(gigabytes_text(*video_bytes) + u" GB");
  return line;
}

Text read_recording_heading(const Text& entry, size_t record_folder_length) {
  const MetadataText metadata = read_metadata_text(metadata_path(entry, record_folder_length));
  const std::optional<unsigned long long> video = file_size(video_path(entry, record_folder_length));
  // The name follows the record folder path and its separator; min keeps substr from starting past
  // the end, so a short entry gives an empty name.
  const TextView name = TextView(entry).substr(std::min(entry.size(), record_folder_length + 1));
  return recording_heading(name, metadata.text, video ? std::optional<uint64_t>(*video) : std::nullopt);
}

}  // namespace vostrel
