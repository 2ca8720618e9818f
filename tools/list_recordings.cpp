/*
 * Runs one listing the way the window does at startup. The record folder comes from the settings
 * file or else the registry, and the scan cache is loaded. scan_recordings then fills the line
 * output through a console view. Messages the view collected are written after the scan, and the
 * cache is saved only with --save-cache.
 */
#include "tools/list_recordings.h"

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "catalogue/scan.h"
#include "settings/registry.h"
#include "settings/settings.h"
#include "tools/console.h"
#include "tools/console_scan_view.h"

namespace vostrel::tools {

int list_recordings(const ListOptions& options) {
  const Settings settings = read_settings(Text(kSettingsFileName));
  Text recordfolder = settings.recordfolder;
  // An empty Dir= setting falls back to the registry. If the registry read fails, the run ends
  // with status 1 before any scan.
  if (recordfolder.empty()) {
    // mAgicTV's registry value; where there is no registry this always fails.
    RegistryFolder registry = read_registry_record_folder();
    if (!registry.ok) {
      write_message(kRegistryErrorText, options.cp932);
      return 1;
    }
    recordfolder = std::move(registry.folder);
  }
  FolderList folders;
  if (!recordfolder.empty()) folders.point_at(recordfolder);
  CacheList cache;
  cache.load(Text(kCacheFileName));

  LineOutput lines(options.cp932, write_stdout);
  ScanProgress progress;
  ConsoleScanView view(lines, progress);
  ScanInput input;
  input.recordfolder = recordfolder;
  input.title_width = settings.title_width;
  input.selected_index = 0;
  input.folder_list_just_read = true;
  input.keep_new_cache_lines = options.save_cache;
  scan_recordings(input, folders, cache, view);
  progress.end();

  if (view.nothing_to_process()) {
    write_message(*view.nothing_to_process(), options.cp932);
    return 1;
  }
  int status = 0;
  if (!lines.finish()) status = 1;
  if (view.folders_left_out()) write_message(*view.folders_left_out(), options.cp932);
  // A save is tried only with --save-cache. If it fails, the status becomes 1 without undoing what
  // came before.
  if (options.save_cache && !cache.save(Text(kCacheFileName))) {
    write_message(u"vostrel-list: " + Text(kCacheFileName) + u" could not be written", options.cp932);
    status = 1;
  }
  return status;
}

}  // namespace vostrel::tools
