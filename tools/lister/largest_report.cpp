#include "tools/lister/largest_report.h"

#include <algorithm>

#include "catalogue/folder_list.h"
#include "catalogue/metadata.h"
#include "catalogue/scan.h"
#include "records/recording_record.h"
#include "text/file_io.h"
#include "tools/lister/console.h"
#include "tools/lister/list_output.h"
#include "tools/lister/record_csv.h"
#include "tools/lister/record_json.h"
#include "tools/lister/report_fields.h"
#include "tools/lister/report_folder.h"

namespace vostrel::tools {
namespace {

// Larger first; of the same size, the lower folder index.
bool larger(const RecordingRecord& a, const RecordingRecord& b) {
  if (*a.video_bytes != *b.video_bytes) return *a.video_bytes > *b.video_bytes;
  return a.index < b.index;
}

// The `count` largest, read in folder order: a video's size is asked first,
// and the metadata file read only for a recording that is among them so far.
// A recording without a video, or whose video's size cannot be had, has no
// size and is never among them: the latter is told.
std::vector<RecordingRecord> largest_recordings(const FolderList& folders, int count, int16_t title_width,
                                                bool cp932) {
  std::vector<RecordingRecord> heap;  // smallest on top
  const size_t keep = static_cast<size_t>(std::min(count, folders.count()));
  heap.reserve(keep + 1);
  const size_t r = folders.folder().size();
  for (int i = 0; i < folders.count(); ++i) {
    Text entry = folders.entry(i);
    const FileSize size = query_file_size(video_path(entry, r));
    if (size.unknown()) tell_video_unknown(folders.name(i), size.error, cp932);
    // A later folder of the same size comes after every one held.
    if (!size.bytes || (heap.size() == keep && *size.bytes <= *heap.front().video_bytes)) continue;
    const MetadataText metadata = read_metadata_text(metadata_path(entry, r));
    heap.push_back(recording_record(i, std::move(entry), folders.name(i), metadata, size, title_width));
    std::push_heap(heap.begin(), heap.end(), larger);
    if (heap.size() > keep) {
      std::pop_heap(heap.begin(), heap.end(), larger);
      heap.pop_back();
    }
  }
  std::sort(heap.begin(), heap.end(), larger);
  return heap;
}

Text recording_line(const RecordingRecord& r) {
  return tab_line({u"recording", decimal(static_cast<uint64_t>(r.index)), tab_field(r.name),
                   tab_field(r.title.value_or(Text())), start_field(r.start), decimal(*r.video_bytes),
                   gb_text(*r.video_bytes), from_utf8(r.status)});
}

}  // namespace

int print_largest_report(const ListOptions& options, const Settings& settings, const Text& recordfolder) {
  FolderList folders;
  if (!read_report_folder(folders, recordfolder, options.cp932)) return 1;
  const std::vector<RecordingRecord> largest =
      largest_recordings(folders, *options.largest, settings.title_width, options.cp932);
  bool written = false;
  if (options.format == ListOptions::Format::lines) {
    LineOutput lines(options.cp932, write_stdout);
    for (const RecordingRecord& r : largest) lines.add(recording_line(r));
    written = lines.finish();
  } else {
    // The records as --format prints them.
    BlockOutput out(write_stdout);
    const bool json = options.format == ListOptions::Format::json;
    JsonArrayWriter array;
    if (!json) out.add(csv_bytes(csv_header(), options.cp932, true));
    for (const RecordingRecord& r : largest) {
      out.add(json ? array.element(record_json(r)) : csv_bytes(csv_row(r), options.cp932, false));
    }
    if (json) out.add(array.close());
    written = out.finish();
  }
  tell_folders_left_out(folders, options.cp932);
  return written ? 0 : 1;
}

}  // namespace vostrel::tools
