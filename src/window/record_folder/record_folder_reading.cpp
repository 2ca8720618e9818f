// The record folder window's reading, the window's side: it starts a reading
// on a thread of its own (record_folder_reader.h) and takes what each round
// hands over, while both windows go on answering. Each round's pages fill
// when it is done; a stopped round leaves its pages as they were. Stopping
// never waits for the thread: it is let go of, and whatever it still posts
// carries an older reading's number and is ignored.
#include <algorithm>

#include "records/plan_input.h"
#include "text/number_text.h"
#include "window/record_folder/record_folder_window.h"

namespace vostrel {

void RecordFolderWindow::start_reading(RecordFolderSnapshot snapshot) {
  stop_reading();
  ++readings_started_;
  stale_ = false;
  snapshot_ = std::move(snapshot);
  // Both rounds on one bar: each folder is read twice.
  progress_total_ = std::max(1, 2 * static_cast<int>(snapshot_.folder_names.size()));
  progress_.set_maximum(progress_total_);
  progress_.set_value(0);
  set_status(u"録画を読んでいます。");
  show_reading_state(true);
  // The plan for the default values is made on the thread too: it reads the
  // recordings it proposes again.
  const CountField keep = read_count_field(plan_keep_.text());
  default_keep_ = keep.error == PlanFieldError::none ? keep.count : 0;
  proposed_since_reading_ = false;
  reading_ = std::make_shared<RecordFolderReading>(readings_started_, hwnd_);
  start_record_folder_reading(reading_, snapshot_, desktop_, default_keep_);
}

void RecordFolderWindow::stop_reading() {
  if (!reading_) return;
  reading_->let_go();
  reading_.reset();
  checking_ = false;
  show_reading_state(false);
}

bool RecordFolderWindow::is_current(WPARAM reading_number) const {
  return reading_ && static_cast<WPARAM>(reading_->number()) == reading_number;
}

void RecordFolderWindow::reading_progress(int done) {
  // A new range repaints the bar and forgets which pixel it has drawn: set
  // every time, it made Wine repaint the bar for every folder read.
  if (progress_.maximum() != progress_total_) progress_.set_maximum(progress_total_);
  progress_.advance_to(done);
}

void RecordFolderWindow::records_read() {
  DriveSpace drive;
  std::optional<RecordFolderReport> report = reading_->take_report(drive);
  if (!report || !report->complete) return;
  // The check's page empties until its findings are read: the last ones are
  // of recordings that may be gone.
  report_ = std::move(*report);
  space_ = space_figures(static_cast<int>(report_.records.size()), report_.recording_bytes, drive);
  show_records();
  show_findings();
  checking_ = true;
  if (!stale_) set_status(u"点検しています。");
}

void RecordFolderWindow::default_plan_read() {
  std::optional<Plan> plan = reading_->take_plan();
  if (!plan || proposed_since_reading_ || plan_size_.text() != default_size_) return;
  const CountField keep = read_count_field(plan_keep_.text());
  if (keep.error != PlanFieldError::none || keep.count != default_keep_) return;
  show_plan(*plan);
}

void RecordFolderWindow::reading_done() {
  std::optional<std::vector<Finding>> findings = reading_->take_findings();
  const Text failure = reading_->failure();
  reading_.reset();
  checking_ = false;
  show_reading_state(false);
  if (!failure.empty()) {
    set_status(u"読み込めませんでした (" + failure + u")。F5 で読み直します。");
    return;
  }
  if (!findings) {
    if (!stale_) set_status(u"読み込みを止めました。F5 で読み直します。");
    return;
  }
  report_.findings = std::move(*findings);
  show_findings();
  if (!stale_) set_status(group_thousands(static_cast<int64_t>(report_.records.size())) + u" 件の録画を読みました。");
}

void RecordFolderWindow::show_reading_state(bool reading) {
  // While it reads, the bar takes the first half of the line, at most three
  // inches, and the state line what is left of it.
  if (reading) {
    const float bar = std::min(state_line_.width / 2, 4320.0f);
    const float gap = 120;
    progress_.move({state_line_.left, state_line_.top, bar, 240});
    state_.move({state_line_.left + bar + gap, state_line_.top, std::max(state_line_.width - bar - gap, 0.0f),
                 state_line_.height});
  } else {
    state_.move(state_line_);
  }
  progress_.set_visible(reading);
  state_.set_visible(true);
}

void RecordFolderWindow::set_status(const Text& text) {
  status_ = text;
  message_shown_ = false;
  state_.set_text(text);
}

void RecordFolderWindow::show_message(const Text& text) {
  message_shown_ = true;
  state_.set_text(text);
}

void RecordFolderWindow::clear_message() {
  if (!message_shown_) return;
  message_shown_ = false;
  state_.set_text(status_);
}

void RecordFolderWindow::read_again() {
  if (!hwnd_ || main_busy_) return;
  RecordFolderSnapshot again = snapshot_;
  again.now = std::time(nullptr);
  start_reading(std::move(again));
}

void RecordFolderWindow::main_list_changed() {
  if (!hwnd_) return;
  stale_ = true;
  set_status(u"メインの一覧が変わりました。その操作が終わると読み直します。");
}

void RecordFolderWindow::main_window_idle(const std::function<RecordFolderSnapshot()>& snapshot) {
  if (!hwnd_ || !stale_) return;
  // Once, after the command that changed the list, not once per line it removed.
  start_reading(snapshot());
}

}  // namespace vostrel
