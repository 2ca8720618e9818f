#include "records/plan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "catalogue/deletion_rule.h"
#include "catalogue/folder_entries.h"
#include "catalogue/folder_list.h"
#include "catalogue/local_drive.h"
#include "catalogue/metadata.h"
#include "catalogue/protect_for_many.h"
#include "catalogue/series_key.h"
#include "records/series.h"
#include "records/start_time.h"
#include "text/file_io.h"

namespace vostrel {
namespace {

// A start as one number that orders as the text does; a recording without
// a start comes after every dated one in the plan's order.
constexpr int64_t kNoStart = INT64_MAX;
int64_t start_order(const std::optional<Text>& start) { return start ? start_number(*start) : kNoStart; }

// What the plan orders a recording by: 16 bytes a folder, however many.
struct Place {
  int64_t start;
  int index;
};

bool still_recording(std::optional<int32_t> protect) {
  return protect && protection_of(*protect) == Protection::still_recording;
}

// Whether a recording counts toward the newest of its series: it holds a
// programme (its video's size is known and above 0), it is no longer being
// recorded, and it has a start to be ranked by. A failed recording must not
// take the place of a playable one that would then be proposed. A protected
// one counts: it stays anyway.
bool counts_among_newest(const std::optional<unsigned long long>& video_bytes, std::optional<int32_t> protect,
                         const std::optional<Text>& start) {
  return start && !still_recording(protect) && video_bytes && *video_bytes > 0;
}

// The newest `keep` of each series, a series at a time: only they are held.
class NewestOfEachSeries {
 public:
  explicit NewestOfEachSeries(int keep) : keep_(static_cast<size_t>(std::max(keep, 0))) {}
  bool keeps_any() const { return keep_ > 0; }
  // A recording that counts among the newest takes its place among them; one
  // without a start cannot be ranked, so it is never proposed as an older
  // episode, yet takes no dated one's place.
  void add(const Place& place, bool counts, const std::optional<Text>& title, std::vector<bool>& kept) {
    if (keep_ == 0) return;
    if (place.start == kNoStart) {
      kept[static_cast<size_t>(place.index)] = true;
      return;
    }
    if (!counts) return;
    const Text key = title ? series_of_title(*title).key : Text();
    if (key.empty()) {
      kept[static_cast<size_t>(place.index)] = true;  // a series of its own, and its newest
      return;
    }
    std::vector<Place>& newest = series_[key];
    // Newer: the later start, of equal starts the higher folder index.
    const auto older = [](const Place& a, const Place& b) {
      return a.start != b.start ? a.start > b.start : a.index > b.index;
    };
    if (newest.size() < keep_) {
      newest.push_back(place);
      std::push_heap(newest.begin(), newest.end(), older);
    } else if (older(place, newest.front())) {
      std::pop_heap(newest.begin(), newest.end(), older);
      newest.back() = place;
      std::push_heap(newest.begin(), newest.end(), older);
    }
  }
  void mark(std::vector<bool>& kept) const {
    for (const auto& [key, newest] : series_) {
      for (const Place& p : newest) kept[static_cast<size_t>(p.index)] = true;
    }
  }

 private:
  size_t keep_;
  std::unordered_map<Text, std::vector<Place>> series_;  // a heap whose front is the oldest kept
};

// The recording as it stands now, when it may be proposed.
std::optional<PlannedRecording> candidate(const Text& recordfolder, int index, const Text& name, int16_t title_width) {
  const Text entry = recordfolder + u"\\" + name;
  const auto listing = list_recording_folder(entry, name + u"-0.gno", name + u".mpg", kMaxMetadataFileSize);
  if (!listing || !listing->metadata_listed || !listing->metadata.ok()) return std::nullopt;
  if (!listing->video_bytes || *listing->video_bytes == 0) return std::nullopt;
  if (protect_for_many(*listing) != ProtectForMany::may_go) return std::nullopt;
  const MetadataText metadata{metadata_text_of(listing->metadata.bytes), true};
  if (deletion_refusal(entry, *listing).refused()) return std::nullopt;
  PlannedRecording planned{
      recording_record(index, entry, name, metadata, {listing->video_bytes, listing->video_error}, title_width), {}};
  const Text series = planned.record.title ? series_of_title(*planned.record.title).display : Text();
  planned.series = series.empty() ? Text(kUntitledSeries) : series;
  return planned;
}

// Takes the places in the plan's order until their videos reach the target.
Plan plan_in_order(const Text& recordfolder, const std::function<Text(int)>& name_of, std::vector<Place> places,
                   const std::vector<bool>& kept, const PlanRequest& request, int16_t title_width,
                   const std::function<void(PlannedRecording&&)>& visit) {
  Plan plan;
  plan.short_bytes = request.target_bytes;
  std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return a.start != b.start ? a.start < b.start : a.index < b.index; });
  for (const Place& p : places) {
    if (plan.bytes >= request.target_bytes) break;
    if (kept[static_cast<size_t>(p.index)]) continue;
    if (auto planned = candidate(recordfolder, p.index, name_of(p.index), title_width)) {
      plan.bytes += *planned->record.video_bytes;
      ++plan.count;
      if (visit) visit(std::move(*planned));
      else plan.proposed.push_back(std::move(*planned));
    }
  }
  plan.short_bytes = plan.bytes >= request.target_bytes ? 0 : request.target_bytes - plan.bytes;
  return plan;
}

}  // namespace

Plan make_plan(const FolderList& folders, const PlanRequest& request, int16_t title_width) {
  return make_plan(folders, request, title_width, {});
}

Plan make_plan(const FolderList& folders, const PlanRequest& request, int16_t title_width,
               const std::function<void(PlannedRecording&&)>& visit) {
  if (request.target_bytes == 0 || !is_local_drive(folders.folder())) return {{}, 0, 0, request.target_bytes};
  const int count = std::min(folders.count(), FolderList::kMaxFolders);
  std::vector<Place> places;
  places.reserve(static_cast<size_t>(count));
  std::vector<bool> kept(static_cast<size_t>(count), false);
  NewestOfEachSeries newest(request.keep_newest);
  const size_t r = folders.folder().size();
  for (int i = 0; i < count; ++i) {
    // The start from the folder name where it has a date, else from the
    // metadata file; to keep the newest of each series also the title, the
    // protect value and, for one that may count among them, the video's size.
    const TextView name = folders.name(i);
    std::optional<Text> start = start_text(name, u"");
    if (!start || newest.keeps_any()) {
      const Text entry = folders.entry(i);
      const MetadataText metadata = read_metadata_text(metadata_path(entry, r));
      if (!start) start = start_text(name, metadata.text);
      std::optional<Text> title;
      std::optional<int32_t> protect;
      if (metadata.ok) {
        ElementValue value = element_value(metadata.text, Element::title);
        if (value.lookup == Lookup::present) title = std::move(value.value);
        value = element_value(metadata.text, Element::protect);
        if (value.lookup == Lookup::present) protect = protect_value(value.value);
      }
      // The video's size is asked only where the rest would let it count.
      const bool counts = newest.keeps_any() && start && !still_recording(protect) &&
                          counts_among_newest(query_file_size(video_path(entry, r)).bytes, protect, start);
      newest.add({start_order(start), i}, counts, title, kept);
    }
    places.push_back({start_order(start), i});
  }
  newest.mark(kept);
  return plan_in_order(folders.folder(), [&folders](int i) { return Text(folders.name(i)); }, std::move(places), kept,
                       request, title_width, visit);
}

Plan make_plan(const Text& recordfolder, std::vector<RecordingRecord> records, const PlanRequest& request,
               int16_t title_width) {
  if (request.target_bytes == 0 || !is_local_drive(recordfolder)) return {{}, 0, 0, request.target_bytes};
  int last_index = -1;
  for (const RecordingRecord& r : records) last_index = std::max(last_index, r.index);
  std::vector<bool> kept(static_cast<size_t>(last_index + 1), false);
  std::vector<Text> names(static_cast<size_t>(last_index + 1));
  std::vector<Place> places;
  places.reserve(records.size());
  NewestOfEachSeries newest(request.keep_newest);
  for (RecordingRecord& r : records) {
    const Place place{start_order(r.start), r.index};
    places.push_back(place);
    newest.add(place, counts_among_newest(r.video_bytes, r.protect, r.start), r.title, kept);
    names[static_cast<size_t>(r.index)] = std::move(r.name);
  }
  newest.mark(kept);
  return plan_in_order(recordfolder, [&names](int i) { return names[static_cast<size_t>(i)]; }, std::move(places),
                       kept, request, title_width, {});
}

}  // namespace vostrel
