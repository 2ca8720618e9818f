#pragma once
// The scan cache: one cache line per folder the scan has read, kept for the
// run and saved to the cache file in the list box's sort order.
//
// A cache line is the folder's path, ",", the title and date columns, ",",
// and the three-character status code. It belongs to a folder when it begins
// with that folder's path and a comma, so neither D:\TV\AB and D:\TV\ABC nor
// commas inside titles or paths confuse one folder with another.
#include <cstdint>
#include <optional>
#include <unordered_map>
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
  // Writes every line, sorted, replacing the file atomically. False, with the
  // old file left as it was, when it cannot be written.
  bool save(const Text& path) const;

  void clear();
  void add(Text line);
  int count() const { return count_; }
  // Every line in the order the file gets them.
  std::vector<Text> sorted_lines() const;

  // n >= 0 looks up the line of folder index n; n < 0 drops the line of
  // folder index -n. Returns the entry found, or -1 when there is none to use
  // (none found, dropped, or still being recorded when it was made). A line
  // of the folder that lacks the cache line's shape is dropped as well, so
  // the folder is read again. An entry number stays valid until its line is
  // removed; it is no position in the sorted order.
  //
  // A hand-edited file may hold several lines of one folder: the one added
  // first is used, and a drop removes all of them.
  int find_cache_entry(int16_t n, const FolderList& folders);
  // Drops every line of the folder, folder index 0 included.
  void drop(int folder_index, const FolderList& folders);
  const Text& line(int entry) const;
  void remove(int entry);

  // The title and date columns and status code that a cache line holds for a
  // folder, when the line has the cache line's shape for that folder path.
  static std::optional<RecordingText> split(TextView line, TextView folder_path);

  // The same parts as views into the line, for building a recording line
  // without copying them first.
  struct Parts {
    TextView title_and_date;
    TextView status;
  };
  static std::optional<Parts> split_parts(TextView line, TextView folder_path);

 private:
  struct Slot {
    Text line;
    uint64_t added = 0;  // order of addition: the first line of a folder wins
    bool used = false;
  };

  // The entry of the folder's first-added line, or -1.
  int first_line_of(TextView folder_path) const;
  void drop_lines_of(TextView folder_path);
  void index_line(int entry);
  void unindex_line(int entry);

  std::vector<Slot> slots_;
  std::vector<int> free_slots_;
  // Every prefix of a line that ends just before one of its commas, hashed,
  // leads to the line: a folder's path finds its lines in one look, however
  // many commas the paths and titles hold. Candidates are confirmed by text.
  std::unordered_multimap<size_t, int> by_prefix_;
  uint64_t next_added_ = 0;
  int count_ = 0;
};

}  // namespace vostrel
