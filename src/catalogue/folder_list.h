#pragma once
// The record folder's immediate subfolders in name order: full paths, each
// the record folder, a backslash and the folder name. A position is a folder index.
#include <vector>

#include "text/text.h"

namespace vostrel {

class FolderList {
 public:
  // A recording line carries four digits of folder index.
  static constexpr int kMaxFolders = 10000;

  // Only tests keep fewer folders.
  explicit FolderList(int max_folders = kMaxFolders) : max_folders_(max_folders) {}

  // Points the list at a folder and reads it.
  void point_at(const Text& folder);
  // Reads the subfolders again; an unreadable or unset folder gives none.
  // Costs one enumeration of the folder.
  void refresh();

  const Text& folder() const { return folder_; }
  int count() const { return static_cast<int>(entries_.size()); }
  const Text& entry(int index) const { return entries_[static_cast<size_t>(index)]; }
  // Folders past kMaxFolders that the last reading left out.
  int omitted() const { return omitted_; }

 private:
  // Sorts the names, keeps the first max_folders_ and makes them full paths.
  void keep(std::vector<Text>& names);

  Text folder_;
  std::vector<Text> entries_;
  int omitted_ = 0;
  int max_folders_ = kMaxFolders;
};

// The fixed order of folder names, the same on every platform: the 16-bit
// codes compared with ASCII letters folded to upper case; names that differ
// only in case (possible off Windows) by their codes.
bool folder_name_before(TextView a, TextView b);

}  // namespace vostrel
