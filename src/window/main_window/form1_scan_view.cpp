// The recording list, progress bar, message boxes and event turns as the scan sees them.
#include "window/main_window/form1.h"
#include "window/main_window/sorted_fill.h"

namespace vostrel {
namespace {

// Under Wine a turn of the event loop costs far more than a cached folder:
// the scan gets one this often, which still keeps the window answering.
constexpr auto kScanTurnInterval = std::chrono::milliseconds(10);

}  // namespace

void Form1::nothing_to_process(const Text& message) { message_box(message, MB_OK); }

void Form1::folders_left_out(const Text& message) {
  message_box(message, MB_OK | MB_ICONINFORMATION);
}

void Form1::clear_lines() {
  record_folder_list_changed();
  list1.set_visible(false);
  list1.set_redraw(false);
  list1.clear();
  // vostrel's sorted list is filled in one pass at the scan's end.
  holding_lines_ = config_.sorted;
  held_lines_.clear();
  // The folder list is read again: what was held by folder index may now
  // belong to another folder, and the files may have changed.
  find_bodies_.clear();
  video_sizes_.clear();
  // A sum of video sizes under way is abandoned: its folder indexes belong
  // to the reading of the folder list that the scan replaces.
  sum_folders_.clear();
  sum_recording_.clear();
  sum_next_ = 0;
  sum_count_ = 0;
}

void Form1::add_line(const Text& line) {
  if (holding_lines_) held_lines_.push_back(line);
  else list1.add(line);
}

void Form1::progress_start(int maximum) {
  progress_bar1.set_maximum(maximum);
  progress_bar1.set_value(0);
  progress_bar1.set_visible(true);
  list1.reserve(maximum, static_cast<size_t>(maximum) * 64);
  scan_turns_paced_ = true;
  start_paced_turns();
}

void Form1::progress_value(int value) { scan_position_ = value; }

void Form1::pump_events() {
  if (!scan_turns_paced_) {
    run_event_turn();
    return;
  }
  paced_event_turn();
}

void Form1::start_paced_turns() {
  scan_position_ = 0;
  last_scan_turn_ = scan_clock();
}

void Form1::paced_event_turn() {
  if (scan_clock() - last_scan_turn_ < kScanTurnInterval) return;
  // The bar follows at the turns, not at every item: a new value costs a
  // repaint, and more than one between two turns would never be seen.
  progress_bar1.advance_to(scan_position_);
  run_event_turn();
  // Counted from the turn's end, so that a long turn (a status tick) is not followed at once by another.
  last_scan_turn_ = scan_clock();
}

void Form1::progress_end() {
  // The turn of the last folder: whatever arrived since the last paced turn
  // (a click, a close) is handled while the scan still holds the controls
  // disabled, as the rest of the scan's events were.
  scan_turns_paced_ = false;
  run_event_turn();
  progress_bar1.set_visible(false);
  if (holding_lines_) {
    holding_lines_ = false;
    fill_sorted_list(list1, held_lines_);
  }
}

void Form1::select_line(int index) {
  list1.set_current(index);
  list1.set_selected(index, true);
}

void Form1::show_lines() {
  list1.set_redraw(true);
  list1.set_visible(true);
}

}  // namespace vostrel
