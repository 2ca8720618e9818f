#pragma once
// Everything the record folder window shows of the recordings, read from a
// snapshot of the record folder's names in two rounds, so that what needs
// only the metadata files is shown before the slower health check is done:
// first each recording's record (its metadata file and its video's size
// asked by path) and the series they make; then the health check's findings,
// from one listing of each folder and the metadata file the first round read.
// Made to run on a thread of its own: it touches nothing but the files, and
// stops when asked.
#include <atomic>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

#include "records/finding.h"
#include "records/recording_record.h"
#include "records/series.h"
#include "text/file_io.h"
#include "text/text.h"

namespace vostrel {

struct RecordFolderSnapshot {
  Text recordfolder;
  // The folders to read, in folder order. The main window leaves out those
  // whose recording has no line, so a position is not a folder index: each
  // name's index in the folder list stands at its position here. Without
  // them, a name's position is its index.
  std::vector<Text> folder_names;
  std::vector<int> folder_indexes;
  int16_t title_width = 0;
  std::time_t now = 0;
};

// The folder index of the name at a position of the snapshot.
inline int folder_index_at(const RecordFolderSnapshot& snapshot, size_t position) {
  return position < snapshot.folder_indexes.size() ? snapshot.folder_indexes[position] : static_cast<int>(position);
}

struct RecordFolderReport {
  std::vector<RecordingRecord> records;  // in the snapshot's order, each with its folder index
  std::vector<SeriesRow> series;
  // About recordings only: the cache file's are the lister's. Filled by the
  // second round.
  std::vector<Finding> findings;
  uint64_t recording_bytes = 0;
  bool complete = false;  // false when it was stopped part-way: then nothing else is filled
};

// `progress(done, total)` after each folder; `stop` is looked at between folders.
using ReadingProgress = std::function<void(int done, int total)>;

// The metadata files the first round read, by position in the snapshot, kept for the
// second so that it need not read them again: those it did not keep (past
// kKeptMetadataBytes in all) are read again.
using KeptMetadata = std::vector<std::optional<FileBytes>>;
inline constexpr size_t kKeptMetadataBytes = 64u << 20;

// The first round: the records, the series and the recordings' bytes; no
// findings. With `kept`, the metadata files it read are kept there.
RecordFolderReport read_recordings(const RecordFolderSnapshot& snapshot, const std::atomic<bool>& stop,
                                   const ReadingProgress& progress, KeptMetadata* kept = nullptr);

// The second round: the health check's findings, in folder order with the
// duplicates at their group's first folder; none when it was stopped. It
// takes over what `kept` holds.
std::optional<std::vector<Finding>> check_recordings(const RecordFolderSnapshot& snapshot,
                                                     const std::atomic<bool>& stop, const ReadingProgress& progress,
                                                     KeptMetadata* kept = nullptr);

}  // namespace vostrel
