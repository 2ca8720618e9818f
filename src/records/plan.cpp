#include "records/plan.h"

#include <algorithm>
#include <optional>

#include "catalogue/deletion_rule.h"
#include "catalogue/folder_entries.h"
#include "catalogue/folder_list.h"
#include "catalogue/local_drive.h"
#include "catalogue/metadata.h"
#include "catalogue/series_key.h"
#include "records/series.h"
#include "records/start_time.h"

namespace vostrel {
namespace {

// The protect value as written, blanks aside: "0" and nothing else. A
// missing or unreadable value says nothing of what the recording is.
bool protect_is_exactly_zero(TextView text) {
  const ElementValue protect = element_value(text, Element::protect);
  if (protect.lookup != Lookup::present) return false;
  TextView value = protect.value;
  while (!value.empty() && (value.front() == u' ' || value.front() == u'\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == u' ' || value.back() == u'\t')) value.remove_suffix(1);
  return value == u"0";
}

// What ordering and keeping the newest need: the start (from the folder name
// where it has a date, else from the metadata file) and, to keep the newest
// of a series, the title.
RecordingRecord light_record(const FolderList& folders, int index, bool needs_title) {
  RecordingRecord r;
  r.index = index;
  r.name = Text(folders.name(index));
  r.start = start_text(r.name, u"");
  if (r.start && !needs_title) return r;
  const Text entry = folders.entry(index);
  const MetadataText metadata = read_metadata_text(metadata_path(entry, folders.folder().size()));
  if (!r.start) r.start = start_text(r.name, metadata.text);
  if (metadata.ok) {
    ElementValue title = element_value(metadata.text, Element::title);
    if (title.lookup == Lookup::present) r.title = std::move(title.value);
  }
  return r;
}

bool before_in_plan(const RecordingRecord& a, const RecordingRecord& b) {
  if (a.start.has_value() != b.start.has_value()) return a.start.has_value();
  if (a.start && *a.start != *b.start) return *a.start < *b.start;
  return a.index < b.index;
}

// The recording as it stands now, when it may be proposed.
std::optional<PlannedRecording> candidate(const Text& recordfolder, int index, const Text& name, int16_t title_width) {
  const Text entry = recordfolder + u"\\" + name;
  const auto listing = list_recording_folder(entry, name + u"-0.gno", name + u".mpg", kMaxMetadataFileSize);
  if (!listing || !listing->metadata_listed || !listing->metadata.ok()) return std::nullopt;
  if (!listing->video_bytes || *listing->video_bytes == 0) return std::nullopt;
  const MetadataText metadata{metadata_text_of(listing->metadata.bytes), true};
  if (!protect_is_exactly_zero(metadata.text)) return std::nullopt;
  if (deletion_refusal(entry, *listing).refused()) return std::nullopt;
  PlannedRecording planned{recording_record(index, entry, name, metadata, listing->video_bytes, title_width), {}};
  const Text series = planned.record.title ? series_of_title(*planned.record.title).display : Text();
  planned.series = series.empty() ? Text(kUntitledSeries) : series;
  return planned;
}

}  // namespace

Plan make_plan(const FolderList& folders, const PlanRequest& request, int16_t title_width) {
  std::vector<RecordingRecord> records;
  if (request.target_bytes > 0 && is_local_drive(folders.folder())) {
    const int count = std::min(folders.count(), FolderList::kMaxFolders);
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) records.push_back(light_record(folders, i, request.keep_newest > 0));
  }
  return make_plan(folders.folder(), std::move(records), request, title_width);
}

Plan make_plan(const Text& recordfolder, std::vector<RecordingRecord> records, const PlanRequest& request,
               int16_t title_width) {
  Plan plan;
  plan.short_bytes = request.target_bytes;
  if (request.target_bytes == 0 || !is_local_drive(recordfolder)) return plan;
  int last_index = -1;
  for (const RecordingRecord& r : records) last_index = std::max(last_index, r.index);
  std::vector<bool> kept(static_cast<size_t>(last_index + 1), false);
  for (const int index : newest_of_each_series(records, request.keep_newest)) kept[static_cast<size_t>(index)] = true;
  std::sort(records.begin(), records.end(), before_in_plan);
  for (const RecordingRecord& r : records) {
    if (plan.bytes >= request.target_bytes) break;
    if (kept[static_cast<size_t>(r.index)]) continue;
    if (auto planned = candidate(recordfolder, r.index, r.name, title_width)) {
      plan.bytes += *planned->record.video_bytes;
      plan.proposed.push_back(std::move(*planned));
    }
  }
  plan.short_bytes = plan.bytes >= request.target_bytes ? 0 : request.target_bytes - plan.bytes;
  return plan;
}

}  // namespace vostrel
