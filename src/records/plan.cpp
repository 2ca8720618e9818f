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

namespace vostrel {
namespace {

// A start as one number that orders as the text does; a recording without
// a start comes after every dated one, in the plan's order and as the newest.
constexpr int64_t kNoStart = INT64_MAX;
int64_t start_number(const std::optional<Text>& start) {
  if (!start) return kNoStart;
  int64_t n = 0;
  for (const char16_t c : *start) {
    if (c >= u'0' && c <= u'9') n = n * 10 + (c - u'0');
  }
  return n;
}

// What the plan orders a recording by: 16 bytes a folder, however many.
struct Place {
  int64_t start;
  int index;
};

// The newest `keep` of each series, a series at a time: only they are held.
class NewestOfEachSeries {
 public:
  explicit NewestOfEachSeries(int keep) : keep_(static_cast<size_t>(std::max(keep, 0))) {}
  void add(const Place& place, const std::optional<Text>& title, std::vector<bool>& kept) {
    if (keep_ == 0) return;
    const Text key = title ? series_of_title(*title).key : Text();
    if (key.empty()) {
      kept[static_cast<size_t>(place.index)] = true;  // a series of its own, and its newest
      return;
    }
    std::vector<Place>& newest = series_[key];
    // Newer: the later start (none is newest), of equal starts the higher folder index.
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
  PlannedRecording planned{recording_record(index, entry, name, metadata, listing->video_bytes, title_width), {}};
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
  for (int i = 0; i < count; ++i) {
    // The start from the folder name where it has a date, else from the
    // metadata file; the title only to keep the newest of each series.
    const TextView name = folders.name(i);
    std::optional<Text> start = start_text(name, u"");
    std::optional<Text> title;
    if (!start || request.keep_newest > 0) {
      const MetadataText metadata = read_metadata_text(metadata_path(folders.entry(i), folders.folder().size()));
      if (!start) start = start_text(name, metadata.text);
      if (metadata.ok) {
        ElementValue value = element_value(metadata.text, Element::title);
        if (value.lookup == Lookup::present) title = std::move(value.value);
      }
    }
    const Place place{start_number(start), i};
    places.push_back(place);
    newest.add(place, title, kept);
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
    const Place place{start_number(r.start), r.index};
    places.push_back(place);
    newest.add(place, r.title, kept);
    names[static_cast<size_t>(r.index)] = std::move(r.name);
  }
  newest.mark(kept);
  return plan_in_order(recordfolder, [&names](int i) { return names[static_cast<size_t>(i)]; }, std::move(places),
                       kept, request, title_width, {});
}

}  // namespace vostrel
