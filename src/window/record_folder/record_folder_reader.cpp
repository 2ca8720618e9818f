#include "window/record_folder/record_folder_reader.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <utility>

#include "records/plan_input.h"
#include "window/shell/detached_threads.h"

namespace vostrel {
namespace {

// The bar moves at most this often: each progress message costs both threads
// a trip through the window system (under Wine, its server) and each move a
// repaint, which for every folder made a third of the reading's time.
constexpr std::chrono::milliseconds kProgressEvery{25};

}  // namespace

void RecordFolderReading::post(UINT message) {
  // Under the lock: once let go of, the window may be gone, and its handle
  // another window's.
  const std::lock_guard lock(mutex_);
  if (window_) PostMessageW(window_, message, static_cast<WPARAM>(number_), 0);
}

void RecordFolderReading::let_go() {
  stop_ = true;
  const std::lock_guard lock(mutex_);
  window_ = nullptr;
}

int RecordFolderReading::take_progress() {
  progress_posted_ = false;
  return progress_done_.load();
}

std::optional<RecordFolderReport> RecordFolderReading::take_report(DriveSpace& drive) {
  const std::lock_guard lock(mutex_);
  drive = drive_;
  return std::exchange(report_, std::nullopt);
}

std::optional<Plan> RecordFolderReading::take_plan() {
  const std::lock_guard lock(mutex_);
  return std::exchange(plan_, std::nullopt);
}

std::optional<std::vector<Finding>> RecordFolderReading::take_findings() {
  const std::lock_guard lock(mutex_);
  return std::exchange(findings_, std::nullopt);
}

Text RecordFolderReading::failure() {
  const std::lock_guard lock(mutex_);
  return failure_;
}

void RecordFolderReading::fail(const char* what) {
  const std::lock_guard lock(mutex_);
  failure_ = Text(what, what + std::strlen(what));
}

void RecordFolderReading::progress(int done) {
  progress_done_ = done;
  // One message waits at a time: the window takes the latest figures.
  if (!progress_posted_.exchange(true)) post(kProgressMessage);
}

void RecordFolderReading::hand_over_report(RecordFolderReport report, const DriveSpace& drive) {
  {
    const std::lock_guard lock(mutex_);
    report_ = std::move(report);
    drive_ = drive;
  }
  post(kRecordsReadMessage);
}

void RecordFolderReading::hand_over_plan(Plan plan) {
  {
    const std::lock_guard lock(mutex_);
    plan_ = std::move(plan);
  }
  post(kPlanReadMessage);
}

void RecordFolderReading::hand_over_findings(std::optional<std::vector<Finding>> findings) {
  const std::lock_guard lock(mutex_);
  findings_ = std::move(findings);
}

void RecordFolderReading::finish() {
  finished_ = true;
  post(kDoneMessage);
}

namespace {

void read_record_folder(RecordFolderReading& reading, const RecordFolderSnapshot& snapshot, Desktop& desktop,
                        int keep_newest) {
  const int count = static_cast<int>(snapshot.folder_names.size());
  // The bin's figure can take long (a network drive): it is asked here too.
  const DriveSpace drive = desktop.drive_space(snapshot.recordfolder);
  auto next_message = std::chrono::steady_clock::now();
  const auto progress = [&](int done) {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_message) return;
    next_message = now + kProgressEvery;
    reading.progress(done);
  };
  KeptMetadata kept;
  RecordFolderReport report = read_recordings(
      snapshot, reading.stop(), [&](int done, int) { progress(done); }, &kept);
  if (report.complete) {
    // The plan reads the records it proposes again, so it takes a copy of
    // them; the pages take the report meanwhile.
    std::vector<RecordingRecord> records = report.records;
    reading.hand_over_report(std::move(report), drive);
    const SizeField size = read_size_field(default_size_field(drive));
    if (!reading.stop()) {
      reading.hand_over_plan(
          make_plan(snapshot.recordfolder, std::move(records), {size.bytes, keep_newest}, snapshot.title_width));
    }
    reading.hand_over_findings(check_recordings(
        snapshot, reading.stop(), [&](int done, int) { progress(count + done); }, &kept));
  }
}

}  // namespace

void start_record_folder_reading(std::shared_ptr<RecordFolderReading> reading, RecordFolderSnapshot snapshot,
                                 Desktop& desktop, int keep_newest) {
  start_detached([reading = std::move(reading), snapshot = std::move(snapshot), &desktop, keep_newest] {
    // Nothing may leave a thread's function: the program would end at once.
    try {
      read_record_folder(*reading, snapshot, desktop, keep_newest);
    } catch (const std::exception& e) {
      reading->fail(e.what());
    } catch (...) {
      reading->fail("?");
    }
    reading->finish();
  });
}

}  // namespace vostrel
