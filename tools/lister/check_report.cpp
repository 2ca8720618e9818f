#include "tools/lister/check_report.h"

#include <array>
#include <climits>
#include <nlohmann/json.hpp>

#include "catalogue/cache_list.h"
#include "catalogue/folder_entries.h"
#include "catalogue/folder_list.h"
#include "catalogue/scan.h"
#include "text/file_io.h"
#include "records/cache_check.h"
#include "records/health_check.h"
#include "tools/lister/cache_prune.h"
#include "tools/lister/console.h"
#include "tools/lister/finding_text.h"
#include "tools/lister/free_space.h"
#include "tools/lister/list_output.h"
#include "tools/lister/program_running.h"
#include "tools/lister/report_fields.h"

namespace vostrel::tools {
namespace {

using Json = nlohmann::ordered_json;

// The cache file is read whole; a larger one is no cache file of the program.
constexpr size_t kLargestCheckedCache = size_t{1} << 30;

struct CheckResult {
  std::vector<Finding> findings;
  std::vector<CacheFinding> cache_findings;
  std::string cache_bytes;
  enum class Cache { read, missing, unreadable };
  Cache cache = Cache::unreadable;
  std::array<int, kFindingKinds> counts{};
  unsigned long long video_bytes = 0;
  std::optional<unsigned long long> free_bytes;
};

// "Cannot open" covers a file that exists but is held by another program,
// or is no file: only the file system's own "not found" means there is none.
bool cache_file_missing(const FileBytes& read, const Text& path) {
  if (read.status != ReadStatus::cannot_open || entry_kind(path)) return false;
  return error_means_missing(last_entry_error());
}

CheckResult run_check(const FolderList& folders, std::time_t now) {
  CheckResult result;
  RecordFolderHealth health = check_record_folder_health(folders, now);
  result.findings = std::move(health.findings);
  result.video_bytes = health.video_bytes;

  const Text cache_name(kCacheFileName);
  FileBytes cache = read_file(cache_name, kLargestCheckedCache);
  if (cache.ok()) {
    std::unordered_set<TextView> all_names;
    for (int i = 0; i < folders.count(); ++i) all_names.insert(folders.name(i));
    result.cache_findings = check_cache_bytes(cache.bytes, folders.folder(), all_names);
    result.cache_bytes = std::move(cache.bytes);
    result.cache = CheckResult::Cache::read;
  } else if (cache_file_missing(cache, cache_name)) {
    result.cache = CheckResult::Cache::missing;
  } else {
    // A missing cache file is normal; one that cannot be read whole is not.
    Finding f;
    f.kind = FindingKind::bad_cache;
    f.folder = cache_name;
    f.read = cache.status;
    result.findings.push_back(std::move(f));
  }
  for (const Finding& f : result.findings) ++result.counts[static_cast<size_t>(f.kind)];
  for (const CacheFinding& f : result.cache_findings) ++result.counts[static_cast<size_t>(f.finding.kind)];
  return result;
}

size_t finding_count(const CheckResult& r) { return r.findings.size() + r.cache_findings.size(); }

Text ascii(const std::string& s) { return Text(s.begin(), s.end()); }

// A TAB inside a name would split the finding's fields: shown by its control picture.
Text field_text(TextView text) {
  Text out(text);
  for (char16_t& c : out) {
    if (c == u'\t') c = u'\u2409';
  }
  return out;
}

Text finding_line(const Finding& f) {
  return ascii(kind_name(f.kind)) + u"\t" + field_text(f.folder) + u"\t" + field_text(english_reason(f));
}

Text summary_line(const CheckResult& r) {
  const size_t total = finding_count(r);
  Text line = u"summary\t" + ascii(std::to_string(total)) + (total == 1 ? u" finding" : u" findings");
  bool first = true;
  for (size_t k = 0; k < kFindingKinds; ++k) {
    if (r.counts[k] == 0) continue;
    line += first ? u": " : u", ";
    first = false;
    line += ascii(kind_name(static_cast<FindingKind>(k))) + u" " + ascii(std::to_string(r.counts[k]));
  }
  // In the unit word the window uses for the same 2^30 bytes.
  line += u"\tvideo " + gb_text(r.video_bytes) + u", free " + (r.free_bytes ? gb_text(*r.free_bytes) : u"--");
  return line;
}

Json finding_json(const Finding& f) {
  Json o;
  o["kind"] = kind_name(f.kind);
  o["folder"] = to_utf8(f.folder);
  o["reason"] = to_utf8(english_reason(f));
  return o;
}

std::string report_json(const CheckResult& r) {
  Json findings = Json::array();
  for (const Finding& f : r.findings) findings.push_back(finding_json(f));
  for (const CacheFinding& f : r.cache_findings) findings.push_back(finding_json(f.finding));
  Json counts = Json::object();
  for (size_t k = 0; k < kFindingKinds; ++k) counts[kind_name(static_cast<FindingKind>(k))] = r.counts[k];
  Json summary;
  summary["findings"] = finding_count(r);
  summary["counts"] = std::move(counts);
  summary["video_bytes"] = r.video_bytes;
  summary["free_bytes"] = r.free_bytes ? Json(*r.free_bytes) : Json(nullptr);
  Json report;
  report["findings"] = std::move(findings);
  report["summary"] = std::move(summary);
  return report.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// What --prune-cache says and does after the check; false when it was
// refused or failed.
bool prune(const CheckResult& r, bool cp932) {
  const Text name(kCacheFileName);
  if (r.cache == CheckResult::Cache::missing) {
    write_message(u"vostrel-list: there is no " + name + u", so there is nothing to remove", cp932);
    return true;
  }
  if (r.cache == CheckResult::Cache::unreadable) {
    write_message(u"vostrel-list: " + name + u" cannot be read, so its lines are not checked. Nothing was removed.",
                  cp932);
    return false;
  }
  const PruneOutcome outcome = prune_cache_file(name, r.cache_bytes, r.cache_findings, vostrel_running());
  for (const Text& message : outcome.messages) write_message(message, cp932);
  return !outcome.refused_or_failed;
}

}  // namespace

int check_record_folder(const ListOptions& options, const Settings&, const Text& recordfolder) {
  // Every folder, also those past the limit, which are findings themselves.
  FolderList folders(INT_MAX);
  folders.point_at(recordfolder);
  if (folders.count() == 0) {
    write_message(nothing_to_process_message(recordfolder), options.cp932);
    return 1;
  }
  // Against a part of the folders, cache lines of good folders would pass
  // for stale ones, and pruning would cut them.
  if (!folders.complete()) {
    write_message(u"vostrel-list: " + recordfolder + u" could not be read to its end, so nothing was checked" +
                      (options.prune_cache ? u" and nothing removed" : u""),
                  options.cp932);
    return 1;
  }
  const std::time_t now = options.now ? *options.now : std::time(nullptr);
  CheckResult result = run_check(folders, now);
  result.free_bytes = record_folder_free_space(recordfolder);

  bool written;
  if (options.format == ListOptions::Format::json) {
    written = write_stdout(report_json(result));
  } else {
    LineOutput lines(options.cp932, write_stdout);
    for (const Finding& f : result.findings) lines.add(finding_line(f));
    for (const CacheFinding& f : result.cache_findings) lines.add(finding_line(f.finding));
    lines.add(summary_line(result));
    written = lines.finish();
  }
  int status = written ? 0 : 1;
  if (options.prune_cache && !prune(result, options.cp932)) status = 1;
  if (status == 0 && finding_count(result) > 0) status = 3;
  return status;
}

}  // namespace vostrel::tools
