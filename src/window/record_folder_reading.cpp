// The record folder window's reading: on a thread of its own, from a
// snapshot of the record folder's names, while both windows go on answering.
// Each round's pages fill when it is done; a stopped round leaves its pages
// as they were.
#include <algorithm>
#include <chrono>

#include "text/number_text.h"
#include "window/record_folder_window.h"

namespace vostrel {
namespace {

// The bar moves at most this often: each progress message costs both threads
// a trip through the window system (under Wine, its server) and each move a
// repaint, which for every folder made a third of the reading's time.
constexpr std::chrono::milliseconds kProgressEvery{25};

}  // namespace

void RecordFolderWindow::start_reading(RecordFolderSnapshot snapshot) {
  stop_reading();
  ++readings_started_;
  stale_ = false;
  snapshot_ = std::move(snapshot);
  stop_ = false;
  read_done_ = false;
  // Both rounds on one bar: each folder is read twice.
  const int count = static_cast<int>(snapshot_.folder_names.size());
  progress_done_ = 0;
  progress_total_ = 2 * count;
  progress_.set_maximum(std::max(1, 2 * count));
  progress_.set_value(0);
  state_.set_text(u"録画を読んでいます。");
  show_reading_state(true);
  worker_ = std::thread([this, count, snapshot = snapshot_] {
    // The bin's figure can take long (a network drive): it is asked here too.
    const DriveSpace drive = desktop_.drive_space(snapshot.recordfolder);
    auto next_message = std::chrono::steady_clock::now();
    const auto progress = [&, this](int done) {
      const auto now = std::chrono::steady_clock::now();
      if (now < next_message) return;
      next_message = now + kProgressEvery;
      progress_done_ = done;
      // One message waits at a time: the window takes the latest figures.
      if (!progress_posted_.exchange(true)) PostMessageW(hwnd_, kReadProgressMessage, 0, 0);
    };
    KeptMetadata kept;
    RecordFolderReport report = read_recordings(snapshot, stop_, [&](int done, int) { progress(done); }, &kept);
    const bool records_read = report.complete;
    {
      const std::lock_guard lock(handover_mutex_);
      read_report_ = std::move(report);
      read_drive_ = drive;
    }
    if (records_read) {
      PostMessageW(hwnd_, kRecordsReadMessage, 0, 0);
      std::optional<std::vector<Finding>> findings =
          check_recordings(snapshot, stop_, [&](int done, int) { progress(count + done); }, &kept);
      const std::lock_guard lock(handover_mutex_);
      read_findings_ = std::move(findings);
    }
    read_done_ = true;
    PostMessageW(hwnd_, kReadDoneMessage, 0, 0);
  });
}

void RecordFolderWindow::stop_reading() {
  if (!worker_.joinable()) return;
  stop_ = true;
  worker_.join();
  {
    const std::lock_guard lock(handover_mutex_);
    read_report_.reset();
    read_findings_.reset();
  }
  checking_ = false;
  show_reading_state(false);
}

void RecordFolderWindow::reading_progress(int done, int total) {
  if (!worker_.joinable()) return;
  // A new range repaints the bar and forgets which pixel it has drawn: set
  // every time, it made Wine repaint the bar for every folder read.
  const int maximum = std::max(total, 1);
  if (progress_.maximum() != maximum) progress_.set_maximum(maximum);
  progress_.advance_to(done);
}

void RecordFolderWindow::records_read() {
  if (!worker_.joinable()) return;  // stopped meanwhile: already taken care of
  std::optional<RecordFolderReport> report;
  DriveSpace drive;
  {
    const std::lock_guard lock(handover_mutex_);
    report = std::move(read_report_);
    read_report_.reset();
    drive = read_drive_;
  }
  if (!report || !report->complete) return;
  // The check's page empties until its findings are read: the last ones are
  // of recordings that may be gone.
  report_ = std::move(*report);
  space_ = space_figures(static_cast<int>(report_.records.size()), report_.recording_bytes, drive);
  show_records();
  show_findings();
  checking_ = true;
  if (!stale_) state_.set_text(u"点検しています。");
}

void RecordFolderWindow::reading_done() {
  if (!worker_.joinable()) return;  // stopped meanwhile: already taken care of
  records_read();                   // taken already unless the first round was stopped
  worker_.join();
  checking_ = false;
  show_reading_state(false);
  std::optional<std::vector<Finding>> findings;
  {
    const std::lock_guard lock(handover_mutex_);
    findings = std::move(read_findings_);
    read_findings_.reset();
  }
  if (!findings) {
    if (!stale_) state_.set_text(u"読み込みを止めました。F5 で読み直します。");
    return;
  }
  report_.findings = std::move(*findings);
  show_findings();
  if (!stale_) state_.set_text(group_thousands(static_cast<int64_t>(report_.records.size())) + u" 件の録画を読みました。");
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

void RecordFolderWindow::read_again() {
  if (!hwnd_ || main_busy_) return;
  RecordFolderSnapshot again = snapshot_;
  again.now = std::time(nullptr);
  start_reading(std::move(again));
}

void RecordFolderWindow::main_list_changed() {
  if (!hwnd_) return;
  stale_ = true;
  state_.set_text(u"メインの一覧が変わりました。その操作が終わると読み直します。");
}

void RecordFolderWindow::main_window_idle(const std::function<RecordFolderSnapshot()>& snapshot) {
  if (!hwnd_ || !stale_) return;
  // Once, after the command that changed the list, not once per line it removed.
  start_reading(snapshot());
}

}  // namespace vostrel
