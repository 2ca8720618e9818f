/*
 * Builds a RecordingRecord from one recording folder's metadata text and video size.
 * recording_record fills the fields from the metadata's elements and from the line the scan
 * builds. read_recording_record reads both files for one folder of a FolderList and then calls it.
 */
#include "records/recording_record.h"

#include "catalogue/folder_list.h"
#include "catalogue/recording_line.h"
#include "records/start_time.h"
#include "text/file_io.h"

namespace vostrel {
namespace {

// An element counts only when the file was read and the element is present; otherwise the field
// stays empty.
std::optional<Text> element_text(const MetadataText& metadata, Element element) {
  if (!metadata.ok) return std::nullopt;
  ElementValue value = element_value(metadata.text, element);
  if (value.lookup != Lookup::present) return std::nullopt;
  return std::move(value.value);
}

}  // namespace

// Maps the scan's status codes to names; any code but these three is no-metadata.
const char* status_name(TextView status_code) {
  if (status_code == u"off") return "off";
  if (status_code == u"   ") return "protected";
  if (status_code == u"Rec") return "recording";
  return "no-metadata";
}

RecordingRecord recording_record(int index, Text folder, TextView name, const MetadataText& metadata,
                                 const FileSize& video, int16_t title_width) {
  RecordingRecord r;
  r.index = index;
  r.folder = std::move(folder);
  r.name = Text(name);
  r.title = element_text(metadata, Element::title);
  r.supplement = element_text(metadata, Element::supplement);
  // protect is set only when the element is present, its value converted by protect_value.
  if (const auto protect = element_text(metadata, Element::protect)) r.protect = protect_value(*protect);
  r.file_name = element_text(metadata, Element::file_name);
  // The line and status as the scan builds them, from whatever text was read.
  const RecordingText built = build_recording_text(name, metadata.text, title_width);
  r.status = status_name(built.status);
  // The start comes from the folder name where it has a date, else from the metadata text.
  r.start = start_text(name, metadata.text);
  // The line carries the index given here, the folder index.
  r.line = recording_line(built, index);
  r.video_bytes = video.bytes;
  r.video_error = video.error;
  return r;
}

RecordingRecord read_recording_record(const FolderList& folders, int index, int16_t title_width) {
  Text entry = folders.entry(index);
  // r is the length of the record folder's path, which metadata_path and video_path take along
  // with the entry.
  const size_t r = folders.folder().size();
  const MetadataText metadata = read_metadata_text(metadata_path(entry, r));
  const FileSize video = query_file_size(video_path(entry, r));
  return recording_record(index, std::move(entry), folders.name(index), metadata, video, title_width);
}

}  // namespace vostrel
