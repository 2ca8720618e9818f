/*
 * Reads a record folder snapshot in two rounds that share the metadata files. read_recordings
 * reads each folder's metadata file and video size into a record, and may keep the file's bytes by
 * position. check_recordings then runs the health check on each folder, handing it those bytes and
 * releasing them. Both rounds look at stop before each folder and report progress after it.
 * Duplicate findings are worked out last, across all folders.
 */
#include "records/record_folder_report.h"

#include <utility>

#include "catalogue/metadata.h"
#include "records/health_check.h"
#include "text/file_io.h"

namespace vostrel {

RecordFolderReport read_recordings(const RecordFolderSnapshot& snapshot, const std::atomic<bool>& stop,
                                   const ReadingProgress& progress, KeptMetadata* kept) {
  RecordFolderReport report;
  const int count = static_cast<int>(snapshot.folder_names.size());
  const size_t r = snapshot.recordfolder.size();
  report.records.reserve(static_cast<size_t>(count));
  size_t kept_bytes = 0;
  // kept is sized to the snapshot up front, so the second round can look up any position; a
  // position whose file is not kept stays empty.
  if (kept) kept->assign(static_cast<size_t>(count), std::nullopt);
  for (int i = 0; i < count; ++i) {
    // A stopped round returns an empty report, whose complete stays false.
    if (stop.load(std::memory_order_relaxed)) return {};
    const Text& name = snapshot.folder_names[static_cast<size_t>(i)];
    Text entry = snapshot.recordfolder + u"\\" + name;
    // Asked by path rather than from a listing of the folder: under Wine a
    // listing costs several trips to its server, and made this round more
    // than twice as long. The metadata text is taken as the check takes it.
    FileBytes file = read_file(metadata_path(entry, r), kMaxMetadataFileSize);
    // A file that fails to read still gives a record, with empty text marked not ok.
    const MetadataText metadata{file.ok() ? metadata_text_of(file.bytes) : Text(), file.ok()};
    const FileSize video = query_file_size(video_path(entry, r));
    // The record takes the folder index rather than the position, since the snapshot may leave
    // folders out.
    report.records.push_back(recording_record(folder_index_at(snapshot, static_cast<size_t>(i)), std::move(entry), name,
                                              metadata, video, snapshot.title_width));
    // Each file is kept only if it fits in what remains of kKeptMetadataBytes; a file too large is
    // skipped, but a smaller one after it may still be kept.
    if (kept && kept_bytes + file.bytes.size() <= kKeptMetadataBytes) {
      kept_bytes += file.bytes.size();
      (*kept)[static_cast<size_t>(i)] = std::move(file);
    }
    // A video whose size is unknown adds nothing to the total.
    if (video.bytes) report.recording_bytes += *video.bytes;
    if (progress) progress(i + 1, count);
  }
  // The series are built only once every record is read.
  report.series = series_rows(report.records);
  report.complete = true;
  return report;
}

std::optional<std::vector<Finding>> check_recordings(const RecordFolderSnapshot& snapshot,
                                                     const std::atomic<bool>& stop, const ReadingProgress& progress,
                                                     KeptMetadata* kept) {
  const int count = static_cast<int>(snapshot.folder_names.size());
  std::vector<DuplicateCandidate> candidates(static_cast<size_t>(count));
  std::vector<std::vector<Finding>> by_folder(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (stop.load(std::memory_order_relaxed)) return std::nullopt;
    const auto at = static_cast<size_t>(i);
    const Text& name = snapshot.folder_names[at];
    // When kept is absent or shorter than the snapshot, or holds nothing at this position, the
    // check is given no bytes for this folder.
    std::optional<FileBytes>* metadata = kept && at < kept->size() ? &(*kept)[at] : nullptr;
    FolderHealth health = check_recording_folder(snapshot.recordfolder + u"\\" + name, name, snapshot.now,
                                                 metadata && *metadata ? &**metadata : nullptr);
    if (metadata) metadata->reset();  // each one freed once it is used
    // Each folder's duplicate candidate is stored by position, so that duplicate_findings can
    // compare them all after the loop.
    candidates[at] = duplicate_candidate(health, name);
    by_folder[at] = std::move(health.findings);
    if (progress) progress(i + 1, count);
  }
  // Each duplicate finding is appended to the folder at the index it names, so it follows that
  // folder's own findings.
  for (auto& [index, f] : duplicate_findings(candidates)) by_folder[static_cast<size_t>(index)].push_back(std::move(f));
  std::vector<Finding> findings;
  // Flattening by position keeps the findings in folder order.
  for (auto& folder_findings : by_folder) {
    for (Finding& f : folder_findings) findings.push_back(std::move(f));
  }
  return findings;
}

}  // namespace vostrel
