/*
 * Gathers one recording's details into a RecordingRecord. read_recording_record reads the metadata
 * text and the video size through a FolderList entry, and recording_record takes elements from
 * that text. It also builds the line and status the scan would build from the same text, so the
 * record matches what the scan shows.
 */
#include "tools/recording_record.h"

#include "catalogue/folder_list.h"
#include "catalogue/recording_line.h"
#include "text/file_io.h"

namespace vostrel::tools {
namespace {

bool two_digits(TextView field) {
  return field.size() == 2 && field[0] >= u'0' && field[0] <= u'9' && field[1] >= u'0' && field[1] <= u'9';
}

// An element counts only when the metadata was read and the element is present; anything else
// gives no value.
std::optional<Text> element_text(const MetadataText& metadata, Element element) {
  if (!metadata.ok) return std::nullopt;
  ElementValue value = element_value(metadata.text, element);
  if (value.lookup != Lookup::present) return std::nullopt;
  return std::move(value.value);
}

}  // namespace

std::optional<Text> start_text(TextView folder_name, TextView metadata_text) {
  const auto f = date_column_fields(folder_name, metadata_text);
  // Every field must be exactly two ASCII digits, or there is no start at all.
  if (!f || !two_digits(f->year) || !two_digits(f->month) || !two_digits(f->day) || !two_digits(f->hour) ||
      !two_digits(f->minute)) {
    return std::nullopt;
  }
  // The year is put after "20": fields 13, 04, 05, 21 and 30 give "2013-04-05T21:30".
  Text text = u"20";
  text.append(f->year).append(u"-").append(f->month).append(u"-").append(f->day);
  text.append(u"T").append(f->hour).append(u":").append(f->minute);
  return text;
}

const char* status_name(TextView status_code) {
  if (status_code == u"off") return "off";
  // Three spaces mean protected; any other code, an empty one included, is taken as no-metadata.
  if (status_code == u"   ") return "protected";
  if (status_code == u"Rec") return "recording";
  return "no-metadata";
}

RecordingRecord recording_record(int index, Text folder, TextView name, const MetadataText& metadata,
                                 std::optional<unsigned long long> video_bytes, int16_t title_width) {
  RecordingRecord r;
  r.index = index;
  r.folder = std::move(folder);
  r.name = Text(name);
  r.title = element_text(metadata, Element::title);
  r.supplement = element_text(metadata, Element::supplement);
  if (const auto protect = element_text(metadata, Element::protect)) r.protect = protect_value(*protect);
  r.file_name = element_text(metadata, Element::file_name);
  // The line and status as the scan builds them, from whatever text was read.
  const RecordingText built = build_recording_text(name, metadata.text, title_width);
  r.status = status_name(built.status);
  r.start = start_text(name, metadata.text);
  r.line = recording_line(built, index);
  r.video_bytes = video_bytes;
  return r;
}

RecordingRecord read_recording_record(const FolderList& folders, int index, int16_t title_width) {
  Text entry = folders.entry(index);
  // The length of the list's folder goes with the entry to both path functions.
  const size_t r = folders.folder().size();
  const MetadataText metadata = read_metadata_text(metadata_path(entry, r));
  const auto video = file_size(video_path(entry, r));
  return recording_record(index, std::move(entry), folders.name(index), metadata, video, title_width);
}

}  // namespace vostrel::tools
