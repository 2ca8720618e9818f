// What is selected: Ctrl+A, and the status-bar panel "選択 N 件 X.X GB" with
// the number of selected lines and the size of their videos. The sizes are
// read a slice at a time between the window's other messages, so that
// selecting ten thousand recordings never freezes the window.
#include <chrono>

#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"
#include "text/file_io.h"
#include "text/number_text.h"
#include "window/main_window/form1.h"
#include "window/main_window/form1_ids.h"

namespace vostrel {
namespace {

constexpr auto kSumSlice = std::chrono::milliseconds(15);
constexpr int64_t kSizeUnknown = -1;
constexpr int64_t kNoVideo = -2;
constexpr TextView kRecordingStatus = u"Rec";

Text selection_text(int count) { return u"選択 " + group_thousands(count) + u" 件"; }

}  // namespace

void Form1::select_all_command() {
  // The current line stays where it is.
  list1.select_all(true);
}

void Form1::note_selection_change() {
  // Many changes in a row (a find's "すべて選択", the history strip's walk)
  // bring the panel up to date once.
  if (selection_change_posted_ || !hwnd_) return;
  selection_change_posted_ = true;
  PostMessageW(hwnd_, kSelectionChanged, 0, 0);
}

void Form1::update_selection_panel() {
  selection_change_posted_ = false;
  // A new selection starts the sum anew; what was being added up is dropped.
  sum_folders_.clear();
  sum_recording_.clear();
  sum_next_ = 0;
  sum_bytes_ = 0;
  KillTimer(hwnd_, kSelectionSumTimer);
  const std::vector<int> positions = list1.selected_positions();
  sum_count_ = static_cast<int>(positions.size());
  if (positions.empty()) {
    status_bar1.set_selection_text(u"");
    return;
  }
  for (const int position : positions) {
    const Text line = list1.line(position);
    const auto index = folder_index_of(line);
    if (!index || *index < 0 || *index >= dir1.count()) continue;  // a line naming no folder adds nothing
    sum_folders_.push_back(*index);
    sum_recording_.push_back(TextView(line).substr(line.size() - kRecordingStatus.size()) == kRecordingStatus);
  }
  start_selection_sum();
}

void Form1::start_selection_sum() {
  status_bar1.set_selection_text(selection_text(sum_count_) + u" …");
  continue_selection_sum();
}

void Form1::continue_selection_sum() {
  KillTimer(hwnd_, kSelectionSumTimer);
  if (sum_count_ == 0) return;  // abandoned by a scan, or nothing selected
  std::vector<int64_t>& video_sizes = scan_view_.video_sizes();
  if (video_sizes.size() != static_cast<size_t>(dir1.count())) video_sizes.assign(static_cast<size_t>(dir1.count()), kSizeUnknown);
  const auto slice_end = std::chrono::steady_clock::now() + kSumSlice;
  const size_t name_length = settings.recordfolder.size();
  while (sum_next_ < sum_folders_.size()) {
    const int index = sum_folders_[sum_next_];
    if (index >= dir1.count()) {  // never met: a scan abandons the sum first
      ++sum_next_;
      continue;
    }
    int64_t& held = video_sizes[static_cast<size_t>(index)];
    // A recording still in progress grows: its size is read every time.
    if (held == kSizeUnknown || sum_recording_[sum_next_]) {
      const auto size = file_size(video_path(dir1.entry(index), name_length));
      held = size ? static_cast<int64_t>(*size) : kNoVideo;
    }
    if (held > 0) sum_bytes_ += static_cast<uint64_t>(held);
    ++sum_next_;
    if ((sum_next_ & 15) == 0 && std::chrono::steady_clock::now() >= slice_end) break;
  }
  if (sum_next_ < sum_folders_.size()) {
    schedule_selection_sum_slice();
    return;
  }
  status_bar1.set_selection_text(selection_text(sum_count_) + u" " + gigabytes_text(sum_bytes_) + u" GB");
}

void Form1::schedule_selection_sum_slice() {
  // A posted message comes before input and painting: when either waits, the
  // next slice waits for a timer, which comes after them.
  if (HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) != 0) {
    SetTimer(hwnd_, kSelectionSumTimer, USER_TIMER_MINIMUM, nullptr);
  } else {
    PostMessageW(hwnd_, kSelectionSumSlice, 0, 0);
  }
}

}  // namespace vostrel
