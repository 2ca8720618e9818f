#pragma once
// The pictures window's reading thread: one per window, never waited for
// but in one bounded case (below). The window hands it a job (the recording
// shown, then the ones to read ahead); each new job replaces the one before,
// which stops between two rows of a picture. What it reads goes back to the
// window as events in a queue, with one message posted for any number of
// them; the window keeps the tiles (the thread holds none once handed over).
//
// Files: each is opened only for the instant of its read, with read, write
// and delete sharing (chapter_pictures.h). Before a command touches a
// folder, the window pauses the thread and waits, at most a bound, until no
// read is under way: a file still open in a folder would make the folder's
// removal fail, even with delete sharing.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "pictures/chapter_pictures.h"
#include "pictures/picture_limits.h"

namespace vostrel {

struct PictureJob {
  struct Item {
    Text folder;  // the folder-list entry
    TileSize tile;
    // One picture (its place in the listing, and itself); -1: the heading,
    // the listing and every picture.
    int picture = -1;
    ChapterPicture which;
  };
  uint64_t number = 0;  // the window's, carried by the job's events
  size_t record_folder_length = 0;
  std::vector<Item> items;
};

struct PictureEvent {
  enum Kind { listed, decoded, done };
  Kind kind = done;
  uint64_t job = 0;
  size_t item = 0;         // in the job's items
  Text heading;            // listed
  ChapterListing listing;  // listed
  size_t index = 0;        // decoded: in the listing
  DecodedPicture picture;  // decoded
};

class PictureWorker {
 public:
  static constexpr UINT kEventsMessage = WM_APP + 30;

  // Starts the thread, which posts to `window`.
  static std::shared_ptr<PictureWorker> start(HWND window);

  // The window's side. A new job stops the one before.
  void submit(PictureJob job);
  // No more reading until the next job; true once no file is being read,
  // false when one still was after `limit` (a drive that does not answer).
  bool pause(std::chrono::milliseconds limit);
  // The events since the last call.
  std::deque<PictureEvent> take_events();
  // The window goes: nothing more is posted, and the thread ends after the
  // read in hand.
  void let_go();

  // For the tests: whether the thread has ended.
  bool ended() const { return ended_; }

 private:
  explicit PictureWorker(HWND window) : window_(window) {}
  void run();
  void read_job(const PictureJob& job);
  bool read_item(const PictureJob& job, size_t item);
  // Around each touch of a file: false when the job was replaced or paused.
  bool enter_file();
  void leave_file();
  void hand_over(PictureEvent event);

  std::mutex mutex_;              // guards what follows, but `stop_`
  std::condition_variable wake_;  // a job, the end, or no file in use
  HWND window_;                   // none once let go of
  bool quit_ = false;
  bool has_job_ = false;
  PictureJob job_;
  bool in_file_ = false;
  std::deque<PictureEvent> events_;
  bool posted_ = false;  // a message is on its way for the events queued
  // Set when the job in hand is replaced or paused: looked at between rows.
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
};

}  // namespace vostrel
