#pragma once
// The scan cache: one cache line per folder the scan has read, kept for the
// run and saved to the cache file in the list box's sort order.
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/recording_line.h"
#include "text/text.h"

namespace vostrel {

class FolderList;

inline constexpr TextView kCacheFileName = u"vostrel.tmp";

class CacheList {
 public:
  // Replaces the contents with the lines of the file; a missing or unreadable
  // file leaves what could be read (nothing when it would not open).
  void load(const Text& path);
  // Writes every line, sorted, replacing the file atomically.
  bool save(const Text& path) const;

  void clear();
  void add(Text line);
  int count() const;
  // Every line in the order the file gets them.
  std::vector<Text> sorted_lines() const;

  // n >= 0 looks up the line of folder index n; n < 0 drops the line of
  // folder index -n. Returns the entry found, or -1 when there is none to use
  // (none found, dropped, or still being recorded when it was made).
  int find_cache_entry(int16_t n, const FolderList& folders);
  const Text& line(int entry) const;
  void remove(int entry);

  // The title and date columns and status code that a cache line holds for a
  // folder, when the line has the cache line's shape for that folder path.
  static std::optional<RecordingText> split(TextView line, TextView folder_path);
};

}  // namespace vostrel
