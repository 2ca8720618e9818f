#pragma once
// The record folder's immediate subfolders in name order. A position is a
// folder index; an entry is the folder's full path, the record folder, a
// backslash and the folder name.
#include <cstdint>
#include <vector>

#include "text/text.h"

namespace vostrel {

// Folder names held one after another in one text, so that ten thousand
// names cost one allocation instead of one each.
class FolderNames {
 public:
  void add(TextView name);
  void reserve(size_t names, size_t characters);
  size_t size() const { return ends_.size(); }
  size_t characters() const { return text_.size(); }
  TextView at(size_t index) const;
  void clear();

 private:
  Text text_;
  std::vector<size_t> ends_;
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
  // A number no other reading of any folder list has had, so that what was
  // built from one reading can tell that the list has been read since.
  uint64_t reading() const { return reading_; }

 private:
  // Sorts the names and keeps the first max_folders_.
  void keep(const FolderNames& names);

  Text folder_;
  FolderNames names_;
  int omitted_ = 0;
  int max_folders_ = kMaxFolders;
  uint64_t reading_ = 0;
};

// The fixed order of folder names, the same on every platform: the 16-bit
// codes compared with ASCII letters folded to upper case; names that differ
// only in case (possible off Windows) by their codes.
bool folder_name_before(TextView a, TextView b);

}  // namespace vostrel
