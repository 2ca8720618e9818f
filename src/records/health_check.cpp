/*
 * Checks recording folders for problems without writing anything. check_recording_folder lists one
 * folder and reads its metadata. It turns the protect value, start time and video size into
 * findings and a duplicate key. duplicate_findings groups the candidates by key and asks
 * choose_duplicate_copies what to select. check_record_folder_health runs these over the list,
 * putting each group's duplicate finding after its first folder's own findings and the folders
 * past the limit last.
 */
#include "records/health_check.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "catalogue/folder_entries.h"
#include "catalogue/folder_list.h"
#include "catalogue/folder_name_parts.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"
#include "records/start_time.h"
#include "text/file_io.h"

namespace vostrel {

FolderHealth check_recording_folder(const Text& entry, TextView name, std::time_t now, FileBytes* metadata_read) {
  FolderHealth health;
  // The returned reference is filled in before the next call, because another push_back may move
  // the vector's elements.
  const auto finding = [&](FindingKind kind) -> Finding& {
    health.findings.push_back({});
    Finding& f = health.findings.back();
    f.kind = kind;
    f.folder = Text(name);
    return f;
  };
  const Text metadata_name = Text(name) + u"-0.gno";
  const Text video_name = Text(name) + u".mpg";

  // One listing of the folder answers the metadata file, the video and the
  // subfolders; a folder that is a link or cannot be listed is asked path by path.
  std::optional<RecordingFolderListing> listing =
      list_recording_folder(entry, metadata_name, video_name, kMaxMetadataFileSize, !metadata_read);
  FileBytes file;
  FileSize video;
  if (listing) {
    file = std::move(listing->metadata);
    video = {listing->video_bytes, listing->video_error};
  } else {
    video = query_file_size(entry + u"\\" + video_name);
  }
  // A metadata file handed in is taken over and wins over the listing's; only without either is
  // the file read by its path.
  if (metadata_read) {
    file = std::move(*metadata_read);
  } else if (!listing) {
    file = read_file(entry + u"\\" + metadata_name, kMaxMetadataFileSize);
  }

  Text metadata_text;
  if (!file.ok()) {
    Finding& f = finding(FindingKind::no_metadata);
    f.file = metadata_name;
    f.read = file.status;
  } else {
    metadata_text = metadata_text_of(file.bytes);
    const EditRefusal refusal = edit_refusal_of(file.bytes);
    if (refusal.refused()) finding(FindingKind::bad_metadata).edit = refusal;
  }

  // Stays 0 when the protect element is absent.
  int32_t protect = 0;
  std::optional<Text> start;
  std::optional<std::time_t> started;
  if (file.ok()) {
    const ElementValue value = element_value(metadata_text, Element::protect);
    if (value.lookup == Lookup::present) protect = protect_value(value.value);
    // Only then the start: local time costs a look at the time zone each time.
    health.protection = protection_of(protect);
    if (health.protection == Protection::still_recording) start = start_text(name, metadata_text);
    if (start) started = local_time(*start);
  }
  // A start 30 hours before now is past 24 hours and is stuck. A start 10 hours ago, or one later
  // than now, is being written.
  const bool stuck = started && now - *started > kStuckAfterSeconds;
  // A recording still being written may have no video yet, or one whose
  // listed size lags behind what is written.
  const bool being_written = started && !stuck;

  // A size that cannot be had is reported even for a recording being written. A known size of 0 is
  // empty_video; no size at all is no_video.
  if (video.unknown()) {
    // Not known to be missing or empty, being written or not: said as it is.
    Finding& f = finding(FindingKind::video_unknown);
    f.file = video_name;
    f.error = video.error;
  } else if (video.bytes && *video.bytes > 0) {
    health.video_bytes = *video.bytes;
  } else if (!being_written) {
    finding(video.bytes ? FindingKind::empty_video : FindingKind::no_video).file = video_name;
  }

  if (stuck) {
    Finding& f = finding(FindingKind::stuck_recording);
    f.protect = protect;
    f.start = *start;
    // Whole days, rounded down: 50 hours gives 2.
    f.days = static_cast<long long>((now - *started) / (24 * 60 * 60));
  }

  // Checked for every folder, whether or not its metadata could be read.
  const DeletionRefusal refusal = listing ? deletion_refusal(entry, *listing) : deletion_refusal(entry);
  if (refusal.refused()) finding(FindingKind::undeletable).deletion = refusal;

  const auto channel = channel_of(name);
  if (file.ok() && channel) {
    const ElementValue title = element_value(metadata_text, Element::title);
    if (title.lookup == Lookup::present) {
      // A key needs a readable metadata file, a title and a channel in the name; its three parts
      // are joined with tabs.
      health.duplicate_key = title.value + u'\t' + date_column_of(name, metadata_text) + u'\t' + Text(*channel);
    }
  }
  return health;
}

DuplicateCandidate duplicate_candidate(FolderHealth& health, TextView name) {
  // The name is kept as a view, so the candidate must not outlive the text it points into.
  return {std::move(health.duplicate_key), name, health.video_bytes, health.protection};
}

std::vector<std::pair<int, Finding>> duplicate_findings(const std::vector<DuplicateCandidate>& folders) {
  std::unordered_map<TextView, std::vector<int>> groups;
  for (size_t i = 0; i < folders.size(); ++i) {
    // Keys are views into folders, which must outlive groups. Indices go in ascending, so each
    // group lists its folders in folder order.
    if (folders[i].key) groups[*folders[i].key].push_back(static_cast<int>(i));
  }
  std::vector<std::pair<int, Finding>> findings;
  for (const auto& [key, members] : groups) {
    if (members.size() < 2) continue;
    std::vector<DuplicateCopy> copies;
    for (const int m : members) {
      const DuplicateCandidate& c = folders[static_cast<size_t>(m)];
      copies.push_back({Text(c.name), c.video_bytes, c.protection});
    }
    Finding f;
    f.kind = FindingKind::duplicate;
    f.folder = copies.front().folder;
    for (size_t m = 1; m < copies.size(); ++m) f.same_as.push_back(copies[m].folder);
    f.duplicate = choose_duplicate_copies(copies);
    findings.push_back({members.front(), std::move(f)});
  }
  // The map's iteration order is unspecified. Sorting by first index fixes the result, since no
  // two groups share a first folder.
  std::sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return findings;
}

RecordFolderHealth check_record_folder_health(const FolderList& folders, std::time_t now) {
  RecordFolderHealth result;
  // Only the first kMaxFolders are checked; every folder from there on becomes a beyond_limit
  // finding carrying its index.
  const int listed = std::min(folders.count(), FolderList::kMaxFolders);
  std::vector<DuplicateCandidate> candidates(static_cast<size_t>(listed));
  std::vector<std::vector<Finding>> by_folder(static_cast<size_t>(listed));
  for (int i = 0; i < listed; ++i) {
    FolderHealth health = check_recording_folder(folders.entry(i), folders.name(i), now);
    candidates[static_cast<size_t>(i)] = duplicate_candidate(health, folders.name(i));
    by_folder[static_cast<size_t>(i)] = std::move(health.findings);
    result.video_bytes += health.video_bytes;
  }
  // Duplicate findings go after that folder's own findings, and flattening by_folder keeps folder
  // order.
  for (auto& [index, f] : duplicate_findings(candidates)) by_folder[static_cast<size_t>(index)].push_back(std::move(f));
  for (auto& findings : by_folder) {
    for (Finding& f : findings) result.findings.push_back(std::move(f));
  }
  for (int i = listed; i < folders.count(); ++i) {
    Finding f;
    f.kind = FindingKind::beyond_limit;
    f.folder = Text(folders.name(i));
    f.folder_index = i;
    result.findings.push_back(std::move(f));
  }
  return result;
}

}  // namespace vostrel
