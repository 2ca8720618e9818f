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

  // Points the list at a folder and reads it.
  void point_at(const Text& folder);
  // Reads the subfolders again; an unreadable or unset folder gives none.
  void refresh();

  const Text& folder() const { return folder_; }
  int count() const { return static_cast<int>(entries_.size()); }
  const Text& entry(int index) const { return entries_[static_cast<size_t>(index)]; }
  // Folders past kMaxFolders that the last reading left out.
  int omitted() const { return omitted_; }

 private:
  Text folder_;
  std::vector<Text> entries_;
  int omitted_ = 0;
};

}  // namespace vostrel
