#pragma once
// The record folder's immediate subfolders in name order. A position is a
// folder index; an entry is the folder's full path, the record folder, a
// backslash and the folder name.
#include <cstdint>
#include <memory>
#include <vector>

#include "text/text.h"

namespace vostrel {

// Folder names held one after another in blocks of text that never move,
// so that ten thousand names cost a few allocations, none of them copied as
// the list grows, and sorting them moves only their views.
class FolderNames {
 public:
  FolderNames() = default;
  FolderNames(FolderNames&&) = default;
  FolderNames& operator=(FolderNames&&) = default;

  void add(TextView name);
  // Room for this many names before the views move to a larger place.
  void reserve(size_t names) { views_.reserve(names); }
  size_t size() const { return views_.size(); }
  TextView at(size_t index) const { return views_[index]; }
  void clear();
  // Puts the names in folder_name_before's order and keeps the first
  // `count`; returns how many it left out.
  size_t sort_and_keep_first(size_t count);

 private:
  struct Block {
    std::unique_ptr<char16_t[]> text;
    size_t used = 0;
    size_t room = 0;
  };
  std::vector<Block> blocks_;
  std::vector<TextView> views_;
};

class FolderList {
 public:
  // A recording line carries four digits of folder index.
  static constexpr int kMaxFolders = 10000;

  // Only tests keep fewer folders.
  explicit FolderList(int max_folders = kMaxFolders) : max_folders_(max_folders) {}

  // Points the list at a folder and reads it.
  void point_at(const Text& folder);
  // Points the list at a folder without reading it yet: it holds no entries
  // until the next refresh.
  void point_at_unread(const Text& folder);
  // Reads the subfolders again; an unreadable or unset folder gives none.
  // Costs one enumeration of the folder.
  void refresh();

  const Text& folder() const { return folder_; }
  int count() const { return static_cast<int>(names_.size()); }
  Text entry(int index) const;
  TextView name(int index) const { return names_.at(static_cast<size_t>(index)); }
  // Folders past kMaxFolders that the last reading left out.
  int omitted() const { return omitted_; }
  // Whether the last reading went to the end of the folder. False when the
  // folder could not be opened, or the system failed part-way (a drive or
  // share that dropped out): the list then lacks folders that do exist.
  bool complete() const { return complete_; }
  // The length of the longest name the list holds; 0 when it holds none.
  size_t longest_name() const { return longest_name_; }
  // A number no other reading of any folder list has had, so that what was
  // built from one reading can tell that the list has been read since.
  uint64_t reading() const { return reading_; }

 private:
  // Sorts the names and keeps the first max_folders_.
  void keep(FolderNames names);

  Text folder_;
  FolderNames names_;
  int omitted_ = 0;
  bool complete_ = false;
  size_t longest_name_ = 0;
  int max_folders_ = kMaxFolders;
  uint64_t reading_ = 0;
};

// The fixed order of folder names, the same on every platform: the 16-bit
// codes compared with ASCII letters folded to upper case; names that differ
// only in case (possible off Windows) by their codes.
bool folder_name_before(TextView a, TextView b);

}  // namespace vostrel
