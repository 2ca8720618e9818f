#include "catalogue/scan.h"

#include <algorithm>
#include <string>

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"

namespace vostrel {
namespace {

Text number_text(int n) {
  const std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

// The record folder, a backslash, the name, a backslash, the name and "-0.gno".
void build_metadata_path(Text& path, TextView recordfolder, TextView folder_name) {
  path.clear();
  path.append(recordfolder).append(u"\\").append(folder_name).append(u"\\").append(folder_name).append(u"-0.gno");
}

}  // namespace

Text nothing_to_process_message(const Text& recordfolder) {
  Text message(u"処理対象が見つかりません。\r");
  message.append(recordfolder).append(u"\r録画フォルダーを指定してください。");
  return message;
}

Text folders_left_out_message(int shown, int omitted) {
  Text message(u"録画フォルダーが多すぎます。\r先頭の ");
  message.append(number_text(shown)).append(u" 件だけを表示し、残りの ");
  message.append(number_text(omitted)).append(u" 件は表示していません。");
  return message;
}

void scan_recordings(const ScanInput& input, FolderList& folders, CacheList& cache, ScanView& view) {
  // Tested before the folder list is read again: a record folder that was
  // empty at the last reading keeps this message until the list is re-read elsewhere.
  if (folders.count() == 0) {
    view.nothing_to_process(nothing_to_process_message(input.recordfolder));
    return;
  }
  view.set_controls_enabled(false);
  view.clear_lines();
  if (!input.folder_list_just_read) folders.refresh();
  if (folders.omitted() > 0) view.folders_left_out(folders_left_out_message(folders.count(), folders.omitted()));

  view.progress_start(folders.count());
  const size_t name_begin = input.recordfolder.size() + 1;
  Text metadata_path;
  // The count is read each time: nothing may re-read the folder list while
  // events run, but an index past its end must never be used.
  for (int i = 0; i < folders.count(); ++i) {
    view.progress_value(i);
    const int cached = cache.find_cache_entry(static_cast<int16_t>(i), folders);
    if (cached >= 0) {
      // find_cache_entry returns only lines of the cache line's shape.
      if (const auto parts = cache.parts(cached, folders, i)) {
        view.add_line(recording_line(parts->title_and_date, parts->status, i));
      }
    } else {
      const Text entry = folders.entry(i);
      const TextView folder_name = TextView(entry).substr(std::min(name_begin, entry.size()));
      build_metadata_path(metadata_path, input.recordfolder, folder_name);
      // A missing or unreadable file is no error here: the line shows placeholders.
      const MetadataText metadata = read_metadata_text(metadata_path);
      const RecordingText recording = build_recording_text(folder_name, metadata.text, input.title_width);
      view.add_line(recording_line(recording, i));
      if (input.keep_new_cache_lines) cache.add(cache_line(entry, recording));
    }
    view.pump_events();
  }
  view.progress_end();

  if (input.selected_index >= 0 && input.selected_index < view.line_count()) view.select_line(input.selected_index);
  view.show_lines();
  view.set_controls_enabled(true);
}

}  // namespace vostrel
