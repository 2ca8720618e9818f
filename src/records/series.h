#pragma once
// The recordings grouped by series: what each series holds and how much of
// the disk it takes.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "records/recording_record.h"
#include "text/text.h"

namespace vostrel {

// The row of the recordings without a key (no metadata file, no title, or
// a title of nothing but marks).
inline constexpr TextView kUntitledSeries = u"(タイトルなし)";

// The series key of a record: empty when it has none.
Text series_key_of(const RecordingRecord& record);

struct SeriesRow {
  Text title;  // the display title of its newest recording; kUntitledSeries for the row without a key
  Text key;    // empty for that row
  int count = 0;
  uint64_t bytes = 0;  // of the videos whose size is known
  std::optional<Text> oldest;  // starts, "YYYY-MM-DDTHH:MM"; empty when none has one
  std::optional<Text> newest;
  int protected_count = 0;
  int recording_count = 0;  // still being recorded
  std::vector<Text> folder_names;  // in folder order
};

// By bytes, largest first; ties by display title.
std::vector<SeriesRow> series_rows(const std::vector<RecordingRecord>& records);

// The same a record at a time: only a row per series is held, so ten
// thousand records need not be. Without folder names the rows list none.
class SeriesTally {
 public:
  explicit SeriesTally(bool with_folder_names = true) : with_folder_names_(with_folder_names) {}
  void add(const RecordingRecord& record);
  std::vector<SeriesRow> rows() &&;
  // The rows in the same order, made one at a time for a writer that does
  // not keep them: what is held stays a tally per series.
  void for_each_row(const std::function<void(const SeriesRow&)>& visit) &&;

 private:
  // A series while it is tallied: starts as numbers, only its newest
  // recording's title kept, its key only in the map.
  struct Tally {
    uint64_t bytes = 0;
    int64_t oldest = 0;  // 0: no start yet
    int64_t newest = 0;
    int64_t newest_recording_start = 0;  // of the recording that names it; INT64_MAX without a start
    int newest_recording_index = -1;
    int count = 0;
    int protected_count = 0;
    int recording_count = 0;
    Text newest_title;
    Text key;  // moved here from the map once the tally is done
    std::vector<Text> folder_names;
  };
  bool with_folder_names_;
  // Not a vector: growing one holds its old and new blocks at once, which
  // was half the heap of a report of ten thousand recordings at its peak.
  std::deque<Tally> tallies_;
  std::unordered_map<Text, size_t> tally_of_;
};

}  // namespace vostrel
