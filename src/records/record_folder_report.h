#pragma once
// Everything the record folder window shows of the recordings, read in one
// go from a snapshot of the record folder's names: each recording's full
// record and the health check's findings from one listing and one reading
// of its metadata file, and the series they make. Made to run on a thread of
// its own: it touches nothing but the files, and stops when asked.
#include <atomic>
#include <ctime>
#include <functional>
#include <vector>

#include "records/finding.h"
#include "records/recording_record.h"
#include "records/series.h"
#include "text/text.h"

namespace vostrel {

struct RecordFolderSnapshot {
  Text recordfolder;
  std::vector<Text> folder_names;  // in folder order: a position is a folder index
  int16_t title_width = 0;
  std::time_t now = 0;
};

struct RecordFolderReport {
  std::vector<RecordingRecord> records;  // by folder index
  std::vector<SeriesRow> series;
  // About recordings only: the cache file's are the lister's.
  std::vector<Finding> findings;
  uint64_t recording_bytes = 0;
  bool complete = false;  // false when it was stopped part-way: then nothing else is filled
};

// `progress(done, total)` after each folder; `stop` is looked at between folders.
RecordFolderReport read_record_folder_report(const RecordFolderSnapshot& snapshot, const std::atomic<bool>& stop,
                                             const std::function<void(int, int)>& progress);

}  // namespace vostrel
