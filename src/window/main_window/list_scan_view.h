#pragma once
// The recording list, the progress bar, message boxes and event turns as the
// scan sees them. vostrel's scan holds its lines back and fills the sorted
// list in one pass at its end. The scan, and the loops that run like one (a
// body search, a batch deletion), give the event loop a turn at most every
// few milliseconds of the scan clock; the progress bar follows at the turns.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "catalogue/scan.h"
#include "window/controls/list_box.h"
#include "window/controls/simple_controls.h"

namespace vostrel {

class ListScanView : public ScanView {
 public:
  // `sorted`: the lines are held back and filled in one pass at the end.
  ListScanView(ListBox& list, ProgressBar& progress, bool sorted);

  // Set by the window: its message box, its controls switched, a turn of its
  // event loop, and what it holds by folder index let go before a scan.
  std::function<void(const Text& text, UINT flags)> on_message_box;
  std::function<void(bool enabled)> on_set_controls_enabled;
  std::function<void()> on_event_turn;
  std::function<void()> on_clear;
  // The monotonic clock that paces the turns; the window tests set their own.
  std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };

  void nothing_to_process(const Text& message) override;
  void folders_left_out(const Text& message) override;
  void set_controls_enabled(bool enabled) override { on_set_controls_enabled(enabled); }
  void clear_lines() override;
  void add_line(const Text& line) override;
  // The lines the scan has reached, also while it holds them back.
  int line_count() const override { return holding_lines_ ? static_cast<int>(held_lines_.size()) : list_.count(); }
  void progress_start(int maximum) override;
  void progress_value(int value) override { position_ = value; }
  void progress_end() override;
  void pump_events() override;
  void select_line(int index) override;
  void show_lines() override;

  // A loop that runs like a scan: the bar shown at 0 of `maximum`, advanced
  // with a paced turn after each item, and hidden at the end.
  void begin_progress(int maximum);
  void advance(int position);
  void end_progress() { progress_.set_visible(false); }

  // Video sizes by folder index until the next scan: -1 unknown, -2 no video.
  std::vector<int64_t>& video_sizes() { return video_sizes_; }

 private:
  void start_paced_turns();
  void paced_turn();

  ListBox& list_;
  ProgressBar& progress_;
  bool sorted_;
  bool holding_lines_ = false;
  std::vector<Text> held_lines_;
  // Between progress_start and progress_end the scan's turns are paced.
  bool turns_paced_ = false;
  std::chrono::steady_clock::time_point last_turn_{};
  int position_ = 0;  // where the loop is, shown by the bar at the next turn
  std::vector<int64_t> video_sizes_;
};

}  // namespace vostrel
