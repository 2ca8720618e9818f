#pragma once
// The scan cache: one cache line per folder the scan has read, kept for the
// run and saved to the cache file in the list box's sort order.
//
// A cache line is the folder's path, ",", the title and date columns, ",",
// and the three-character status code. It belongs to a folder when it begins
// with that folder's path and a comma, so neither D:\TV\AB and D:\TV\ABC nor
// commas inside titles or paths confuse one folder with another.
//
// The lines of the cache file stay in the file's own bytes and are decoded
// when they are used: the cache costs about its file's size in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/recording_line.h"
#include "text/text.h"

namespace vostrel {

class FolderList;

inline constexpr TextView kCacheFileName = u"vostrel.tmp";

class CacheList {
 public:
  // A cache line's title and date columns and status code as views into the
  // line, for building a recording line without copying them first.
  struct Parts {
    TextView title_and_date;
    TextView status;
  };

  // Replaces the contents with the lines of the file; a missing or unreadable
  // file leaves what could be read (nothing when it would not open).
  void load(const Text& path);
  // Writes every line, sorted, replacing the file atomically. False, with the
  // old file left as it was, when it cannot be written.
  bool save(const Text& path) const;

  void clear();
  void add(TextView line);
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
  // The entry's line. The view lasts until the list changes or another line is read.
  TextView line(int entry) const;
  // The parts of the line that find_cache_entry has just returned for folder
  // index n: its path is known to be the folder's. Views as line() gives.
  std::optional<Parts> parts(int entry, const FolderList& folders, int n) const;
  void remove(int entry);

  // The title and date columns and status code that a cache line holds for a
  // folder, when the line has the cache line's shape for that folder path.
  static std::optional<RecordingText> split(TextView line, TextView folder_path);

  static std::optional<Parts> split_parts(TextView line, TextView folder_path);

 private:
  // Slots are never reused, so their order is the order of addition.
  struct Slot {
    uint32_t begin;        // in file_ (code page 932 bytes) or added_ (text)
    uint32_t length : 30;  // a longer line belongs to no folder and is left out
    uint32_t in_file : 1;
    uint32_t used : 1;
  };
  // A line of a folder; a folder's links run in the order their lines were added.
  struct Link {
    int slot;
    int next;
  };

  void add_file_line(size_t begin, size_t length);
  // The first `units` units of the entry's line, or all of it when it is
  // shorter, decoded no further than that. The view lasts until the next call.
  TextView line_beginning(int entry, size_t units) const;
  // Indexes the lines against this reading of the folder list: all of them
  // when the list has been read since the index was made, else those added since.
  void update_index(const FolderList& folders);
  void index_slot(int slot, const FolderList& folders);
  // The folder's first-added line that is still there, or -1.
  int first_line_of(int folder_index);
  void drop_lines_of(int folder_index);
  void compact_added_text();

  std::string file_;
  Text added_;
  size_t added_dead_ = 0;  // characters of added_ whose lines were removed
  std::vector<Slot> slots_;
  int count_ = 0;

  // Folder index by the hash of its name: open addressing, folder index + 1, 0 for none.
  uint64_t indexed_reading_ = 0;
  size_t indexed_slots_ = 0;
  std::vector<int> folder_table_;
  std::vector<uint32_t> name_hashes_;
  std::vector<int> first_link_;
  std::vector<int> last_link_;
  std::vector<Link> links_;

  mutable Text decoded_;
  mutable int decoded_slot_ = -1;
  mutable Text beginning_;
};

}  // namespace vostrel
