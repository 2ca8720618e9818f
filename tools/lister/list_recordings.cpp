/*
 * Runs the lister: it reads the options, finds the record folder in the settings or the registry,
 * then hands off to the check, one of the disk reports or the JSON or CSV records. When none of
 * those is asked for, it scans the folder as the window does and prints one recording line per
 * recording. The lines stream through a LineOutput to standard output, and an optional find filter
 * decides which of them pass. The cache file is loaded before the scan and saved after it only
 * with save_cache.
 */
#include "tools/lister/list_recordings.h"

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_find.h"
#include "catalogue/recording_line.h"
#include "catalogue/scan.h"
#include "settings/registry.h"
#include "settings/settings.h"
#include "tools/lister/console.h"
#include "text/find_fold.h"
#include "tools/lister/check_report.h"
#include "tools/lister/console_scan_view.h"
#include "tools/lister/largest_report.h"
#include "tools/lister/list_records.h"
#include "tools/lister/plan_report.h"
#include "tools/lister/space_report.h"

namespace vostrel::tools {
namespace {

// The lines --find lets through: the window's find rule on each line, with
// the line's metadata file read for --find-text.
ConsoleScanView::LineFilter find_filter(const ListOptions& options, const FolderList& folders) {
  if (!options.find) return nullptr;
  // The needle is folded once, and scratch is captured by value in a mutable lambda, so each line
  // reuses that buffer rather than allocating a new one.
  return [needle = fold_for_find(*options.find), in_body = options.find_in_body, &folders,
          scratch = Text()](const Text& line) mutable {
    scratch.clear();
    fold_for_find(title_and_date_part(line), scratch);
    Text body;
    if (in_body) {
      const auto index = folder_index_of(line);
      // The index taken from the line is checked against the folder list's bounds. A line without
      // one, or out of range, is matched on its title and date alone, with an empty body.
      if (index && *index >= 0 && *index < folders.count()) {
        const MetadataText metadata = read_metadata_text(metadata_path(folders.entry(*index), folders.folder().size()));
        // A metadata file that cannot be read leaves the body empty rather than failing the line.
        if (metadata.ok) body = folded_body(metadata.text);
      }
    }
    return recording_matches(scratch, body, needle);
  };
}

}  // namespace

std::optional<Text> record_folder_to_list(const Settings& settings, bool cp932) {
  // A nonempty folder in the settings wins, and the registry is read only when it is empty.
  if (!settings.recordfolder.empty()) return settings.recordfolder;
  // mAgicTV's registry value; where there is no registry this always fails.
  RegistryFolder registry = read_registry_record_folder();
  if (!registry.ok) {
    write_message(kRegistryErrorText, cp932);
    return std::nullopt;
  }
  return std::move(registry.folder);
}

int list_recordings(const ListOptions& options) {
  const Settings settings = read_settings(Text(kSettingsFileName));
  const std::optional<Text> found = record_folder_to_list(settings, options.cp932);
  if (!found) return 1;
  // The first mode asked for wins: the check, also for prune_cache, then space, largest and
  // plan_free, then the JSON or CSV records. Only the plain lines fall through to the scan below.
  if (options.check || options.prune_cache) return check_record_folder(options, settings, *found);
  if (options.space) return print_space_report(options, settings, *found);
  if (options.largest) return print_largest_report(options, settings, *found);
  if (options.plan_free) return print_plan_report(options, settings, *found);
  if (options.format != ListOptions::Format::lines) return print_records(options, settings, *found);
  const Text& recordfolder = *found;
  FolderList folders;
  if (!recordfolder.empty()) folders.point_at(recordfolder);
  CacheList cache;
  cache.load(Text(kCacheFileName));

  LineOutput lines(options.cp932, write_stdout);
  ScanProgress progress;
  ConsoleScanView view(lines, progress, find_filter(options, folders));
  ScanInput input;
  input.recordfolder = recordfolder;
  input.title_width = settings.title_width;
  input.selected_index = 0;
  input.folder_list_just_read = true;
  // New cache lines are kept only when they will be saved.
  input.keep_new_cache_lines = options.save_cache;
  scan_recordings(input, folders, cache, view);
  progress.end();

  // This returns before lines.finish(), and only finish or a full block writes what LineOutput
  // holds.
  if (view.nothing_to_process()) {
    write_message(*view.nothing_to_process(), options.cp932);
    return 1;
  }
  int status = 0;
  // A failed write sets status 1, but the messages and the cache save still go ahead.
  if (!lines.finish()) status = 1;
  if (view.folders_left_out()) write_message(*view.folders_left_out(), options.cp932);
  if (options.save_cache && !cache.save(Text(kCacheFileName))) {
    write_message(u"vostrel-list: " + Text(kCacheFileName) + u" could not be written", options.cp932);
    status = 1;
  }
  return status;
}

int list_main(int argc, const char* const* argv) {
  // This is called before parsing, because parsing can already print the help or an error.
  use_binary_output();
  int status = 0;
  const auto options = parse_list_options(argc, argv, status);
  // The status is 0 after help and 2 after a bad option.
  if (!options) return status;
  set_stdout_encoding(options->cp932);
  return list_recordings(*options);
}

}  // namespace vostrel::tools
