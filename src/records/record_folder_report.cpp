#include "records/record_folder_report.h"

#include <utility>

#include "records/health_check.h"

namespace vostrel {

RecordFolderReport read_record_folder_report(const RecordFolderSnapshot& snapshot, const std::atomic<bool>& stop,
                                             const std::function<void(int, int)>& progress) {
  RecordFolderReport report;
  const int count = static_cast<int>(snapshot.folder_names.size());
  report.records.resize(static_cast<size_t>(count));
  std::vector<std::optional<Text>> keys(static_cast<size_t>(count));
  std::vector<TextView> names(static_cast<size_t>(count));
  std::vector<std::vector<Finding>> by_folder(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (stop.load(std::memory_order_relaxed)) return {};
    const auto at = static_cast<size_t>(i);
    const Text& name = snapshot.folder_names[at];
    FolderHealth health = check_recording_folder(snapshot.recordfolder + u"\\" + name, name, snapshot.now,
                                                 {&report.records[at], i, snapshot.title_width});
    keys[at] = std::move(health.duplicate_key);
    names[at] = name;
    by_folder[at] = std::move(health.findings);
    report.recording_bytes += health.video_bytes;
    if (progress) progress(i + 1, count);
  }
  for (auto& [index, f] : duplicate_findings(keys, names)) by_folder[static_cast<size_t>(index)].push_back(std::move(f));
  for (auto& findings : by_folder) {
    for (Finding& f : findings) report.findings.push_back(std::move(f));
  }
  report.series = series_rows(report.records);
  report.complete = true;
  return report;
}

}  // namespace vostrel
