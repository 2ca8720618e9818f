#include "window/main_window/selection_sum.h"

#include <chrono>

#include "catalogue/metadata.h"
#include "catalogue/recording_line.h"
#include "text/file_io.h"
#include "text/number_text.h"
#include "window/main_window/form1_ids.h"

namespace vostrel {
namespace {

constexpr auto kSumSlice = std::chrono::milliseconds(15);
constexpr int64_t kSizeUnknown = -1;
constexpr int64_t kNoVideo = -2;
constexpr TextView kRecordingStatus = u"Rec";

Text selection_text(int count) { return u"選択 " + group_thousands(count) + u" 件"; }

}  // namespace

SelectionSum::SelectionSum(const HWND& frame, const ListBox& list, const FolderList& folders, const Text& recordfolder,
                           std::vector<int64_t>& video_sizes, StatusBar& status_bar)
    : frame_(frame),
      list_(list),
      folder_list_(folders),
      recordfolder_(recordfolder),
      video_sizes_(video_sizes),
      status_bar_(status_bar) {}

void SelectionSum::note_change() {
  // Many changes in a row (a find's "すべて選択", the history strip's walk)
  // bring the panel up to date once.
  if (change_posted_ || !frame_) return;
  change_posted_ = true;
  PostMessageW(frame_, kSelectionChanged, 0, 0);
}

void SelectionSum::update() {
  change_posted_ = false;
  // A new selection starts the sum anew; what was being added up is dropped.
  to_sum_.clear();
  recording_.clear();
  next_ = 0;
  bytes_ = 0;
  KillTimer(frame_, kSelectionSumTimer);
  const std::vector<int> positions = list_.selected_positions();
  count_ = static_cast<int>(positions.size());
  if (positions.empty()) {
    status_bar_.set_selection_text(u"");
    return;
  }
  for (const int position : positions) {
    const Text line = list_.line(position);
    const auto index = folder_index_of(line);
    if (!index || *index < 0 || *index >= folder_list_.count()) continue;  // a line naming no folder adds nothing
    to_sum_.push_back(*index);
    recording_.push_back(TextView(line).substr(line.size() - kRecordingStatus.size()) == kRecordingStatus);
  }
  start();
}

void SelectionSum::abandon() {
  to_sum_.clear();
  recording_.clear();
  next_ = 0;
  count_ = 0;
}

void SelectionSum::start() {
  status_bar_.set_selection_text(selection_text(count_) + u" …");
  continue_sum();
}

void SelectionSum::continue_sum() {
  KillTimer(frame_, kSelectionSumTimer);
  if (count_ == 0) return;  // abandoned by a scan, or nothing selected
  if (video_sizes_.size() != static_cast<size_t>(folder_list_.count())) {
    video_sizes_.assign(static_cast<size_t>(folder_list_.count()), kSizeUnknown);
  }
  const auto slice_end = std::chrono::steady_clock::now() + kSumSlice;
  const size_t name_length = recordfolder_.size();
  while (next_ < to_sum_.size()) {
    const int index = to_sum_[next_];
    if (index >= folder_list_.count()) {  // never met: a scan abandons the sum first
      ++next_;
      continue;
    }
    int64_t& held = video_sizes_[static_cast<size_t>(index)];
    // A recording still in progress grows: its size is read every time.
    if (held == kSizeUnknown || recording_[next_]) {
      const auto size = file_size(video_path(folder_list_.entry(index), name_length));
      held = size ? static_cast<int64_t>(*size) : kNoVideo;
    }
    if (held > 0) bytes_ += static_cast<uint64_t>(held);
    ++next_;
    if ((next_ & 15) == 0 && std::chrono::steady_clock::now() >= slice_end) break;
  }
  if (next_ < to_sum_.size()) {
    schedule_slice();
    return;
  }
  status_bar_.set_selection_text(selection_text(count_) + u" " + gigabytes_text(bytes_) + u" GB");
}

void SelectionSum::schedule_slice() {
  // A posted message comes before input and painting: when either waits, the
  // next slice waits for a timer, which comes after them.
  if (HIWORD(GetQueueStatus(QS_INPUT | QS_PAINT)) != 0) {
    SetTimer(frame_, kSelectionSumTimer, USER_TIMER_MINIMUM, nullptr);
  } else {
    PostMessageW(frame_, kSelectionSumSlice, 0, 0);
  }
}

}  // namespace vostrel
