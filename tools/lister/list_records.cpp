/*
 * Prints every recording's full record as JSON or CSV, reading each folder's metadata file and
 * video size afresh. print_records walks the folder list by index and builds a RecordingRecord for
 * each entry. RecordFilter applies find to it, and the record's bytes go to a BlockOutput that
 * writes them in blocks. CSV opens with its header, and JSON is one array closed after the last
 * record.
 */
#include "tools/lister/list_records.h"

#include "catalogue/folder_list.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_find.h"
#include "catalogue/recording_line.h"
#include "catalogue/scan.h"
#include "text/codepage.h"
#include "text/file_io.h"
#include "text/find_fold.h"
#include "tools/lister/console.h"
#include "tools/lister/list_output.h"
#include "tools/lister/record_csv.h"
#include "tools/lister/record_json.h"
#include "tools/lister/report_folder.h"
#include "records/recording_record.h"

namespace vostrel::tools {
namespace {

// --find as the recording lines have it, on the line built now.
class RecordFilter {
 public:
  explicit RecordFilter(const ListOptions& options) : in_body_(options.find_in_body) {
    // Without find, the needle stays empty and every record passes.
    if (options.find) needle_ = fold_for_find(*options.find);
  }
  bool passes(const RecordingRecord& record, const MetadataText& metadata) {
    if (!needle_) return true;
    // folded_ is a member reused from record to record, so folding a title needs no new buffer.
    folded_.clear();
    fold_for_find(title_and_date_part(record.line), folded_);
    // The body counts only with find_in_body and a metadata file that was read. Otherwise only the
    // title and date can match.
    const Text body = in_body_ && metadata.ok ? folded_body(metadata.text) : Text();
    return recording_matches(folded_, body, *needle_);
  }

 private:
  std::optional<Text> needle_;
  bool in_body_;
  Text folded_;
};

}  // namespace

int print_records(const ListOptions& options, const Settings& settings, const Text& recordfolder) {
  FolderList folders;
  folders.point_at(recordfolder);
  // An empty folder list exits with 1 before any header is written.
  if (folders.count() == 0) {
    write_message(nothing_to_process_message(recordfolder), options.cp932);
    return 1;
  }
  const bool json = options.format == ListOptions::Format::json;
  BlockOutput out(write_stdout);
  JsonArrayWriter array;
  if (!json) out.add(options.cp932 ? encode_cp932(csv_header()) : std::string(kUtf8ByteOrderMark) + to_utf8(csv_header()));
  RecordFilter filter(options);
  // r is the length of the record folder's path, which metadata_path and video_path take with each
  // entry.
  const size_t r = folders.folder().size();
  // Each record is written as soon as it is built: memory stays that of one.
  for (int i = 0; i < folders.count(); ++i) {
    Text entry = folders.entry(i);
    const MetadataText metadata = read_metadata_text(metadata_path(entry, r));
    const FileSize video = query_file_size(video_path(entry, r));
    const RecordingRecord record =
        recording_record(i, std::move(entry), folders.name(i), metadata, video, settings.title_width);
    // The filter runs after the record is built because it matches on record.line, so records it
    // rejects still cost their file reads.
    if (!filter.passes(record, metadata)) continue;
    // An unknown video size is reported, and the record is still printed.
    if (record.video_unknown()) tell_video_unknown(record.name, record.video_error, options.cp932);
    if (json) {
      out.add(array.element(record_json(record)));
    } else {
      const Text row = csv_row(record);
      out.add(options.cp932 ? encode_cp932(row) : to_utf8(row));
    }
  }
  if (json) out.add(array.close());
  // Only a failed write makes the status 1. The folders-left-out message does not change it.
  int status = out.finish() ? 0 : 1;
  if (folders.omitted() > 0) {
    write_message(folders_left_out_message(folders.count(), folders.omitted()), options.cp932);
  }
  return status;
}

}  // namespace vostrel::tools
