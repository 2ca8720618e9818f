/*
 * Checks the record folder and reports the result. run_check checks each listed folder, adds
 * duplicate findings beside the folder they concern, marks folders past the list limit, and then
 * checks the cache file's lines against every folder name, counting findings by kind.
 * check_record_folder writes the findings either as tab-separated lines ending in a summary or as
 * one JSON document, and it can prune the cache afterwards. It returns 1 for an empty folder or a
 * failed write or prune, 3 when findings exist and everything else succeeded, and otherwise 0.
 */
#include "tools/check_report.h"

#include <array>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "catalogue/scan.h"
#include "text/file_io.h"
#include "tools/console.h"
#include "tools/free_space.h"
#include "tools/health_check.h"
#include "tools/list_output.h"
#include "tools/program_running.h"

namespace vostrel::tools {
namespace {

using Json = nlohmann::ordered_json;

// The cache file is read whole; a larger one is no cache file of the program.
constexpr size_t kLargestCheckedCache = size_t{1} << 30;

// cache_bytes keeps the exact bytes that were checked, for pruning; cache_read is true only when
// the file was read whole; counts is indexed by FindingKind; free_bytes is filled in by the
// caller.
struct CheckResult {
  std::vector<Finding> findings;
  std::vector<CacheFinding> cache_findings;
  std::string cache_bytes;
  bool cache_read = false;
  std::array<int, kFindingKinds> counts{};
  unsigned long long video_bytes = 0;
  std::optional<unsigned long long> free_bytes;
};

CheckResult run_check(const FolderList& folders, std::time_t now) {
  CheckResult result;
  // Only the first kMaxFolders folders are checked in depth; the vectors are indexed by folder
  // position.
  const int listed = std::min(folders.count(), FolderList::kMaxFolders);
  std::vector<std::optional<Text>> keys(static_cast<size_t>(listed));
  std::vector<TextView> names(static_cast<size_t>(listed));
  std::vector<std::vector<Finding>> by_folder(static_cast<size_t>(listed));
  for (int i = 0; i < listed; ++i) {
    FolderHealth health = check_recording_folder(folders.entry(i), folders.name(i), now);
    keys[static_cast<size_t>(i)] = std::move(health.duplicate_key);
    names[static_cast<size_t>(i)] = folders.name(i);
    by_folder[static_cast<size_t>(i)] = std::move(health.findings);
    result.video_bytes += health.video_bytes;
  }
  // Duplicate findings join their folder's own list, so after flattening each folder's findings
  // stay together and in folder order.
  for (auto& [index, finding] : duplicate_findings(keys, names)) {
    by_folder[static_cast<size_t>(index)].push_back(std::move(finding));
  }
  for (auto& findings : by_folder) {
    for (Finding& f : findings) result.findings.push_back(std::move(f));
  }
  // Every folder past the limit gets one beyond_limit finding that carries its position.
  for (int i = listed; i < folders.count(); ++i) {
    const std::string index = std::to_string(i);
    result.findings.push_back({FindingKind::beyond_limit, Text(folders.name(i)),
                               u"folder index " + Text(index.begin(), index.end()) +
                                   u": past the 10,000 folders the program lists, so it is left out"});
  }

  FileBytes cache = read_file(Text(kCacheFileName), kLargestCheckedCache);
  if (cache.ok()) {
    std::unordered_set<TextView> all_names;
    // The name set includes the folders past the limit, so their cache lines are not treated as
    // names of missing folders.
    for (int i = 0; i < folders.count(); ++i) all_names.insert(folders.name(i));
    result.cache_findings = check_cache_bytes(cache.bytes, folders.folder(), all_names);
    result.cache_bytes = std::move(cache.bytes);
    result.cache_read = true;
  } else if (cache.status != ReadStatus::cannot_open) {
    // A missing cache file is normal; one that cannot be read whole is not.
    result.findings.push_back({FindingKind::bad_cache, Text(kCacheFileName),
                               cache.status == ReadStatus::too_large ? u"larger than 1 GiB, not checked"
                                                                     : u"a read failed part-way, not checked"});
  }
  // The counts cover both folder and cache findings, matching finding_count.
  for (const Finding& f : result.findings) ++result.counts[static_cast<size_t>(f.kind)];
  for (const CacheFinding& f : result.cache_findings) ++result.counts[static_cast<size_t>(f.finding.kind)];
  return result;
}

size_t finding_count(const CheckResult& r) { return r.findings.size() + r.cache_findings.size(); }

Text ascii(const std::string& s) { return Text(s.begin(), s.end()); }

Text gibibytes(unsigned long long bytes) {
  char buffer[32];
  // For example, 1610612736 bytes become "1.5 GiB".
  std::snprintf(buffer, sizeof buffer, "%.1f GiB", static_cast<double>(bytes) / (1024.0 * 1024 * 1024));
  return ascii(buffer);
}

// A TAB inside a name would split the finding's fields: shown by its control picture.
Text field_text(TextView text) {
  Text out(text);
  for (char16_t& c : out) {
    if (c == u'\t') c = u'\u2409';
  }
  return out;
}

Text finding_line(const Finding& f) {
  return ascii(kind_name(f.kind)) + u"\t" + field_text(f.folder) + u"\t" + field_text(f.reason);
}

Text summary_line(const CheckResult& r) {
  const size_t total = finding_count(r);
  // For example, "summary\t2 findings: <kind> 1, <kind> 1\tvideo 1.5 GiB, free --". Kinds with no
  // findings are skipped, and the rest follow enum order.
  Text line = u"summary\t" + ascii(std::to_string(total)) + (total == 1 ? u" finding" : u" findings");
  bool first = true;
  for (size_t k = 0; k < kFindingKinds; ++k) {
    if (r.counts[k] == 0) continue;
    line += first ? u": " : u", ";
    first = false;
    line += ascii(kind_name(static_cast<FindingKind>(k))) + u" " + ascii(std::to_string(r.counts[k]));
  }
  line += u"\tvideo " + gibibytes(r.video_bytes) + u", free " + (r.free_bytes ? gibibytes(*r.free_bytes) : u"--");
  return line;
}

Json finding_json(const Finding& f) {
  Json o;
  o["kind"] = kind_name(f.kind);
  o["folder"] = to_utf8(f.folder);
  o["reason"] = to_utf8(f.reason);
  return o;
}

// Unlike the text summary, counts lists every kind, including those at zero. Unknown free space is
// null, and the replace handler substitutes invalid UTF-8 instead of throwing.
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

// Cuts the stale and bad lines out of the file's own bytes: loading and
// saving the cache list would change line ends, undecodable bytes and order.
int prune(const CheckResult& r, bool cp932) {
  // The number of prunable cache findings decides whether anything is attempted, and it is the
  // number reported as removed.
  size_t prunable = 0;
  for (const CacheFinding& f : r.cache_findings) prunable += f.prunable() ? 1 : 0;
  const Text name(kCacheFileName);
  if (prunable == 0) {
    write_message(u"vostrel-list: " + name + u" has no stale or bad lines to remove", cp932);
    return 0;
  }
  if (vostrel_is_running()) {
    write_message(u"vostrel-list: vostrel is running and saves its own list over " + name +
                      u" when it closes: close it first. Nothing was removed.",
                  cp932);
    return 1;
  }
  // The rewritten bytes come from the checked copy held in memory, not from a fresh read of the
  // file.
  if (!replace_file(name, pruned_cache_bytes(r.cache_bytes, r.cache_findings))) {
    write_message(u"vostrel-list: " + name + u" could not be written; it is left as it was", cp932);
    return 1;
  }
  write_message(u"vostrel-list: removed " + ascii(std::to_string(prunable)) + u" lines from " + name, cp932);
  return 0;
}

}  // namespace

int check_record_folder(const ListOptions& options, const Settings&, const Text& recordfolder) {
  // Every folder, also those past the limit, which are findings themselves.
  FolderList folders(INT_MAX);
  folders.point_at(recordfolder);
  // An empty record folder ends the run with status 1, before any check is made.
  if (folders.count() == 0) {
    write_message(nothing_to_process_message(recordfolder), options.cp932);
    return 1;
  }
  // options.now fixes the clock, for example so that results can be repeated.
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
  // Pruning is attempted only when the cache was read whole; if it fails, the status becomes 1
  // even though the report was written.
  if (options.prune_cache && result.cache_read && prune(result, options.cp932) != 0) status = 1;
  // Status 3 needs both a successful run and findings, which are counted before any pruning; a
  // clean run stays 0.
  if (status == 0 && finding_count(result) > 0) status = 3;
  return status;
}

}  // namespace vostrel::tools
