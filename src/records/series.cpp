/*
 * Groups recording records by series key and sums, per series, the count, video bytes, start range
 * and protection counts. add folds one record into a Tally kept in a deque and found through a map
 * from key to its position. rows and for_each_row, callable only on an rvalue, copy each key into
 * its tally, sort the positions and hand out SeriesRow values. Starts are held as YYYYMMDDHHMM
 * numbers and turned back into text only for the rows, and the tally is empty afterwards.
 */
#include "records/series.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "catalogue/metadata.h"
#include "catalogue/series_key.h"
#include "records/start_time.h"

namespace vostrel {
namespace {

Protection protection(const RecordingRecord& r) {
  return r.protect ? protection_of(*r.protect) : Protection::none;
}

}  // namespace

Text series_key_of(const RecordingRecord& record) {
  return record.title ? series_of_title(*record.title).key : Text();
}

std::vector<SeriesRow> series_rows(const std::vector<RecordingRecord>& records) {
  SeriesTally tally;
  for (const RecordingRecord& r : records) tally.add(r);
  return std::move(tally).rows();
}

void SeriesTally::add(const RecordingRecord& r) {
  const SeriesTitle series = r.title ? series_of_title(*r.title) : SeriesTitle{};
  // The map stores the position the new tally is about to take, and the deque grows only for a new
  // key, so every mapped position names a live tally. Records without a title all share the empty
  // key.
  const auto [at, added] = tally_of_.try_emplace(series.key, tallies_.size());
  if (added) tallies_.emplace_back();
  Tally& t = tallies_[at->second];
  ++t.count;
  t.bytes += r.video_bytes.value_or(0);
  const int64_t start = r.start ? start_number(*r.start) : 0;
  // A start of 0 means none, so an undated record leaves oldest and newest as they were.
  if (start != 0) {
    if (t.oldest == 0 || start < t.oldest) t.oldest = start;
    if (start > t.newest) t.newest = start;
  }
  const Protection p = protection(r);
  t.protected_count += p == Protection::protected_recording ? 1 : 0;
  t.recording_count += p == Protection::still_recording ? 1 : 0;
  if (with_folder_names_) t.folder_names.push_back(r.name);
  // The newest names the series: the later start, none newest, of equal
  // starts the higher folder index.
  const int64_t order = start != 0 ? start : INT64_MAX;
  // INT64_MAX ranks an undated recording above any dated one: an undated record at index 1 beats
  // one started 202305012000 at index 3. The index -1 lets the first record always win.
  if (t.newest_recording_index < 0 || order > t.newest_recording_start ||
      (order == t.newest_recording_start && r.index > t.newest_recording_index)) {
    t.newest_recording_start = order;
    t.newest_recording_index = r.index;
    if (!series.key.empty()) t.newest_title = series.display;
  }
}

std::vector<SeriesRow> SeriesTally::rows() && {
  std::vector<SeriesRow> rows;
  rows.reserve(tallies_.size());
  std::move(*this).for_each_row([&rows](const SeriesRow& row) { rows.push_back(row); });
  return rows;
}

void SeriesTally::for_each_row(const std::function<void(const SeriesRow&)>& visit) && {
  // Each key is copied into its tally, then the map is emptied, leaving only the tallies.
  for (auto& [key, at] : tally_of_) tallies_[at].key = key;
  tally_of_ = {};
  for (Tally& t : tallies_) {
    if (t.key.empty()) t.newest_title = Text(kUntitledSeries);
  }
  // By bytes, largest first; ties by display title.
  std::vector<uint32_t> order(tallies_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    const Tally& x = tallies_[a];
    const Tally& y = tallies_[b];
    if (x.bytes != y.bytes) return x.bytes > y.bytes;
    return x.newest_title < y.newest_title;
  });
  // One row is reused: each field is overwritten or moved in anew before every visit.
  SeriesRow row;
  for (const uint32_t i : order) {
    Tally& t = tallies_[i];
    row.title = std::move(t.newest_title);
    row.key = std::move(t.key);
    row.count = t.count;
    row.bytes = t.bytes;
    row.oldest = start_of_number(t.oldest);
    row.newest = start_of_number(t.newest);
    row.protected_count = t.protected_count;
    row.recording_count = t.recording_count;
    row.folder_names = std::move(t.folder_names);
    visit(row);
  }
  tallies_ = {};
}

}  // namespace vostrel
