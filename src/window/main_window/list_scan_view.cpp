#include "window/main_window/list_scan_view.h"

#include "window/main_window/sorted_fill.h"

namespace vostrel {
namespace {

// Under Wine a turn of the event loop costs far more than a cached folder:
// the scan gets one this often, which still keeps the window answering.
constexpr auto kScanTurnInterval = std::chrono::milliseconds(10);

}  // namespace

ListScanView::ListScanView(ListBox& list, ProgressBar& progress, bool sorted)
    : list_(list), progress_(progress), sorted_(sorted) {}

void ListScanView::nothing_to_process(const Text& message) { on_message_box(message, MB_OK); }

void ListScanView::folders_left_out(const Text& message) { on_message_box(message, MB_OK | MB_ICONINFORMATION); }

void ListScanView::clear_lines() {
  // The folder list is read again: what was held by folder index may now
  // belong to another folder, and the files may have changed.
  on_clear();
  list_.set_visible(false);
  list_.set_redraw(false);
  list_.clear();
  // vostrel's sorted list is filled in one pass at the scan's end.
  holding_lines_ = sorted_;
  held_lines_.clear();
  video_sizes_.clear();
}

void ListScanView::add_line(const Text& line) {
  if (holding_lines_) held_lines_.push_back(line);
  else list_.add(line);
}

void ListScanView::progress_start(int maximum) {
  progress_.set_maximum(maximum);
  progress_.set_value(0);
  progress_.set_visible(true);
  list_.reserve(maximum, static_cast<size_t>(maximum) * 64);
  turns_paced_ = true;
  start_paced_turns();
}

void ListScanView::pump_events() {
  if (!turns_paced_) {
    on_event_turn();
    return;
  }
  paced_turn();
}

void ListScanView::begin_progress(int maximum) {
  progress_.set_maximum(maximum);
  progress_.set_value(0);
  progress_.set_visible(true);
  start_paced_turns();
}

void ListScanView::advance(int position) {
  position_ = position;
  paced_turn();
}

void ListScanView::start_paced_turns() {
  position_ = 0;
  last_turn_ = clock();
}

void ListScanView::paced_turn() {
  if (clock() - last_turn_ < kScanTurnInterval) return;
  // The bar follows at the turns, not at every item: a new value costs a
  // repaint, and more than one between two turns would never be seen.
  progress_.advance_to(position_);
  on_event_turn();
  // Counted from the turn's end, so that a long turn (a status tick) is not followed at once by another.
  last_turn_ = clock();
}

void ListScanView::progress_end() {
  // The turn of the last folder: whatever arrived since the last paced turn
  // (a click, a close) is handled while the scan still holds the controls
  // disabled, as the rest of the scan's events were.
  turns_paced_ = false;
  on_event_turn();
  progress_.set_visible(false);
  if (holding_lines_) {
    holding_lines_ = false;
    fill_sorted_list(list_, held_lines_);
  }
}

void ListScanView::select_line(int index) {
  list_.set_current(index);
  list_.set_selected(index, true);
}

void ListScanView::show_lines() {
  list_.set_redraw(true);
  list_.set_visible(true);
}

}  // namespace vostrel
