#pragma once
// The scan: the folder list turned into recording lines, with the cache.
// It drives what shows its progress through ScanView, which the window
// implements with its controls and the console lister with plain containers.
#include <cstdint>

#include "text/text.h"

namespace vostrel {

class CacheList;
class FolderList;

class ScanView {
 public:
  virtual ~ScanView() = default;
  // The record folder had no subfolders at its last reading.
  virtual void nothing_to_process(const Text& message) = 0;
  // More folders than a recording line can number; `message` says how many were left out.
  virtual void folders_left_out(const Text& message) = 0;
  virtual void set_controls_enabled(bool enabled) = 0;
  // Hide the recording list and remove all its lines.
  virtual void clear_lines() = 0;
  virtual void add_line(const Text& line) = 0;
  virtual int line_count() const = 0;
  // Maximum set and progress shown / value / progress hidden.
  virtual void progress_start(int maximum) = 0;
  virtual void progress_value(int value) = 0;
  virtual void progress_end() = 0;
  // Give the event loop a turn.
  virtual void pump_events() = 0;
  // Make the line current and selected.
  virtual void select_line(int index) = 0;
  virtual void show_lines() = 0;
};

struct ScanInput {
  Text recordfolder;
  int16_t title_width = 0;
  int16_t selected_index = 0;
  // The caller has just read the folder list: the scan uses that reading
  // instead of reading the folder a second time.
  bool folder_list_just_read = false;
  // False when nothing will save the cache: the folders read from their
  // metadata files then get no cache line.
  bool keep_new_cache_lines = true;
};

Text nothing_to_process_message(const Text& recordfolder);
// Only the first `shown` folders have lines; `omitted` more were left out.
Text folders_left_out_message(int shown, int omitted);

void scan_recordings(const ScanInput& input, FolderList& folders, CacheList& cache, ScanView& view);

}  // namespace vostrel
