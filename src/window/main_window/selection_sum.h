#pragma once
// The status-bar panel of what is selected, "選択 N 件 X.X GB": the number of
// selected lines and the size of their videos. The sizes are read a slice at
// a time between the window's other messages, so that selecting ten thousand
// recordings never freezes the window.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/folder_list.h"
#include "window/controls/list_box.h"
#include "window/controls/status_bar.h"

namespace vostrel {

class SelectionSum {
 public:
  // `frame` is read at each call: null before the window is made and once it
  // is gone; its messages and timer bring the slices. `recordfolder` names
  // the folder the video paths are in; `video_sizes` keeps the sizes read, by
  // folder index, until the next scan.
  SelectionSum(const HWND& frame, const ListBox& list, const FolderList& folders, const Text& recordfolder,
               std::vector<int64_t>& video_sizes, StatusBar& status_bar);

  // The selection changed: the panel follows at the next turns of the event loop.
  void note_change();
  // Brings the panel up to date now: a new sum starts, one under way is dropped.
  void update();
  // Adds up the next slice.
  void continue_sum();
  // The scan replaces the folder list: a sum under way is abandoned, since
  // its folder indexes belong to the reading that the scan replaces.
  void abandon();
  bool pending() const { return next_ < to_sum_.size(); }

 private:
  void start();
  void schedule_slice();

  const HWND& frame_;
  const ListBox& list_;
  const FolderList& folder_list_;
  const Text& recordfolder_;
  std::vector<int64_t>& video_sizes_;
  StatusBar& status_bar_;
  bool change_posted_ = false;
  std::vector<int> to_sum_;      // folder indexes of the selected lines
  std::vector<bool> recording_;  // whose video is still growing: never held
  size_t next_ = 0;
  uint64_t bytes_ = 0;
  int count_ = 0;
};

}  // namespace vostrel
