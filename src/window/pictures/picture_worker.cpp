/*
 * Runs one reading thread for the pictures window. The thread sleeps until a job is submitted or
 * let_go quits it, then reads the job's items one by one. Each file access is wrapped by
 * enter_file and leave_file, so pause can wait for in_file_ to clear. Results are queued as events
 * under the mutex, with one message posted until take_events empties the queue. Setting stop_ ends
 * the current job: enter_file refuses new files, hand_over drops events, and the decoder checks it
 * between rows.
 */
#include "window/pictures/picture_worker.h"

#include "pictures/recording_heading.h"
#include "window/shell/detached_threads.h"

namespace vostrel {

std::shared_ptr<PictureWorker> PictureWorker::start(HWND window) {
  std::shared_ptr<PictureWorker> worker(new PictureWorker(window));
  // The lambda holds its own shared_ptr copy, so the worker stays alive until run returns, even
  // after the window drops its pointer.
  start_detached([worker] { worker->run(); });
  return worker;
}

void PictureWorker::submit(PictureJob job) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Setting stop_ halts the job in hand; run clears it only when it takes this new job.
  stop_ = true;
  job_ = std::move(job);
  has_job_ = true;
  wake_.notify_all();
}

bool PictureWorker::pause(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  stop_ = true;
  has_job_ = false;
  // Returns true at once if no file is open; otherwise leave_file's notify wakes the wait.
  return wake_.wait_for(lock, limit, [this] { return !in_file_; });
}

std::deque<PictureEvent> PictureWorker::take_events() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Clearing posted_ lets the next hand_over post a fresh message.
  posted_ = false;
  return std::move(events_);
}

void PictureWorker::let_go() {
  std::lock_guard<std::mutex> lock(mutex_);
  window_ = nullptr;
  quit_ = true;
  stop_ = true;
  events_.clear();
  wake_.notify_all();
}

void PictureWorker::run() {
  for (;;) {
    PictureJob job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || has_job_; });
      if (quit_) break;
      job = std::move(job_);
      has_job_ = false;
      stop_ = false;
    }
    read_job(job);
  }
  ended_ = true;
}

void PictureWorker::read_job(const PictureJob& job) {
  for (size_t i = 0; i < job.items.size(); ++i) {
    if (!read_item(job, i)) return;
    PictureEvent done;
    done.kind = PictureEvent::done;
    done.job = job.number;
    done.item = i;
    hand_over(std::move(done));
  }
}

bool PictureWorker::read_item(const PictureJob& job, size_t item) {
  const PictureJob::Item& what = job.items[item];
  const auto decode = [&](const ChapterPicture& picture, size_t index) {
    if (!enter_file()) return false;
    DecodedPicture decoded = read_chapter_picture(picture, what.tile, &stop_);
    leave_file();
    // A stopped decode ends the item and the whole job, with no event and no done.
    if (decoded.fault == PictureFault::stopped) return false;
    PictureEvent event;
    event.kind = PictureEvent::decoded;
    event.job = job.number;
    event.item = item;
    event.index = index;
    event.picture = std::move(decoded);
    hand_over(std::move(event));
    return true;
  };
  if (what.picture >= 0) return decode(what.which, static_cast<size_t>(what.picture));

  if (!enter_file()) return false;
  PictureEvent listed;
  listed.kind = PictureEvent::listed;
  listed.job = job.number;
  listed.item = item;
  listed.heading = read_recording_heading(what.folder, job.record_folder_length);
  listed.listing = list_chapter_pictures(what.folder);
  leave_file();
  // Copied before the event is moved away, so the loop still has the list.
  const std::vector<ChapterPicture> pictures = listed.listing.pictures;
  hand_over(std::move(listed));
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (!decode(pictures[i], i)) return false;
  }
  return true;
}

bool PictureWorker::enter_file() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stop_ || quit_) return false;
  in_file_ = true;
  return true;
}

void PictureWorker::leave_file() {
  std::lock_guard<std::mutex> lock(mutex_);
  in_file_ = false;
  wake_.notify_all();
}

void PictureWorker::hand_over(PictureEvent event) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!window_ || stop_) return;
  events_.push_back(std::move(event));
  if (posted_) return;
  // If posting fails, posted_ stays false and the next event tries again.
  posted_ = PostMessageW(window_, kEventsMessage, 0, 0) != FALSE;
}

}  // namespace vostrel
