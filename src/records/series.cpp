#include "records/series.h"

#include <algorithm>
#include <unordered_map>

#include "catalogue/metadata.h"
#include "catalogue/series_key.h"

namespace vostrel {
namespace {

Protection protection(const RecordingRecord& r) {
  return r.protect ? protection_of(*r.protect) : Protection::none;
}

}  // namespace

Text series_key_of(const RecordingRecord& record) {
  return record.title ? series_of_title(*record.title).key : Text();
}

bool newer_recording(const RecordingRecord& a, const RecordingRecord& b) {
  if (a.start.has_value() != b.start.has_value()) return !a.start.has_value();
  if (a.start && *a.start != *b.start) return *a.start > *b.start;
  return a.index > b.index;
}

std::vector<SeriesRow> series_rows(const std::vector<RecordingRecord>& records) {
  SeriesTally tally;
  for (const RecordingRecord& r : records) tally.add(r);
  return std::move(tally).rows();
}

void SeriesTally::add(const RecordingRecord& r) {
  const SeriesTitle series = r.title ? series_of_title(*r.title) : SeriesTitle{};
  auto [at, added] = row_of_.try_emplace(series.key, rows_.size());
  if (added) {
    rows_.push_back({});
    rows_.back().key = series.key;
    newest_.push_back({r.title.value_or(Text()), r.start, r.index});
  }
  SeriesRow& row = rows_[at->second];
  ++row.count;
  row.bytes += r.video_bytes.value_or(0);
  if (r.start) {
    if (!row.oldest || *r.start < *row.oldest) row.oldest = r.start;
    if (!row.newest || *r.start > *row.newest) row.newest = r.start;
  }
  const Protection p = protection(r);
  row.protected_count += p == Protection::protected_recording ? 1 : 0;
  row.recording_count += p == Protection::still_recording ? 1 : 0;
  if (with_folder_names_) row.folder_names.push_back(r.name);
  Newest& newest = newest_[at->second];
  RecordingRecord held;  // newer_recording asks for records: only start and index count
  held.start = newest.start;
  held.index = newest.index;
  if (!added && newer_recording(r, held)) newest = {r.title.value_or(Text()), r.start, r.index};
}

std::vector<SeriesRow> SeriesTally::rows() && {
  for (size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].title = rows_[i].key.empty() ? Text(kUntitledSeries) : series_of_title(newest_[i].title).display;
  }
  std::sort(rows_.begin(), rows_.end(), [](const SeriesRow& a, const SeriesRow& b) {
    if (a.bytes != b.bytes) return a.bytes > b.bytes;
    return a.title < b.title;
  });
  return std::move(rows_);
}

std::vector<int> newest_of_each_series(const std::vector<RecordingRecord>& records, int keep) {
  std::vector<int> kept;
  if (keep <= 0) return kept;
  std::unordered_map<Text, std::vector<const RecordingRecord*>> series;
  for (const RecordingRecord& r : records) {
    const Text key = series_key_of(r);
    if (key.empty()) {
      kept.push_back(r.index);  // a series of its own, and its newest
      continue;
    }
    series[key].push_back(&r);
  }
  for (auto& [key, members] : series) {
    const size_t n = std::min(members.size(), static_cast<size_t>(keep));
    std::partial_sort(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(n), members.end(),
                      [](const RecordingRecord* a, const RecordingRecord* b) { return newer_recording(*a, *b); });
    for (size_t i = 0; i < n; ++i) kept.push_back(members[i]->index);
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

}  // namespace vostrel
