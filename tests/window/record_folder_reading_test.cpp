// The record folder window's reading never holds the window: a message of a
// reading it stopped is ignored, F5 pressed again and again during a long
// reading returns at once, and Escape, closing and F5 return while the
// reading hangs on a drive or a read that does not answer; the thread is
// left to finish on its own.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "catalogue/metadata.h"
#include "text/file_faults.h"
#include "window/main_window/form1_ids.h"
#include "window/shell/detached_threads.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// A drive that does not answer: each asking of its figures waits until the
// test answers, 30 s at most.
class HungDrive {
 public:
  explicit HungDrive(ScriptedDesktop& desktop) : desktop_(desktop) {
    desktop.while_asking_drive = [s = state_] {
      std::unique_lock lock(s->mutex);
      ++s->waiting;
      s->changed.notify_all();
      s->changed.wait_for(lock, std::chrono::seconds(30), [&s] { return s->answered; });
      --s->waiting;
      ++s->returned;
    };
  }
  ~HungDrive() {
    answer();
    // The threads still inside the desktop come out before it goes.
    EXPECT_TRUE(wait_for_detached_threads(std::chrono::seconds(30)));
    desktop_.while_asking_drive = nullptr;
  }
  HungDrive(const HungDrive&) = delete;
  HungDrive& operator=(const HungDrive&) = delete;

  void wait_until_asked() {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_for(lock, std::chrono::seconds(30), [this] { return state_->waiting > 0; });
  }
  int waiting() const {
    const std::lock_guard lock(state_->mutex);
    return state_->waiting;
  }
  // How many askings came back, answered or not.
  int returned() const {
    const std::lock_guard lock(state_->mutex);
    return state_->returned;
  }
  void answer() {
    {
      const std::lock_guard lock(state_->mutex);
      state_->answered = true;
    }
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    int returned = 0;
    bool answered = false;
  };
  ScriptedDesktop& desktop_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A read of one file that does not come back until the test lets it.
class HungRead {
 public:
  explicit HungRead(const Text& path) { block_reads_of(path); }
  ~HungRead() {
    block_reads_of(u"");
    EXPECT_TRUE(wait_for_detached_threads(std::chrono::seconds(30)));
  }
  HungRead(const HungRead&) = delete;
  HungRead& operator=(const HungRead&) = delete;
  static bool wait_until_reached() {
    for (int i = 0; i < 3000 && blocked_reads() == 0; ++i) Sleep(10);
    return blocked_reads() > 0;
  }
};

class RecordFolderWindowReading : public WindowTest {
 protected:
  void add_recordings(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      add_recording(
          {u"20-03-01-21-00-00-" + Text(n.begin(), n.end()) + u"-NHK", u"ニュース " + Text(n.begin(), n.end())});
    }
  }
  Form1& start_shown_fixture() {
    for (const char16_t* name : {u"20-01-01-21-00-00-A", u"20-01-08-21-00-00-B", u"20-01-15-21-00-00-C"}) {
      add_recording({name, u"ドラマ"});
      write_video(name, 1 << 20);
    }
    write_settings(u"");
    return start_shown(vostrela_config());
  }
  // The window opened by the menu's command, which pumps no messages.
  RecordFolderWindow& open_unpumped() {
    SendMessageW(form().hwnd(), WM_COMMAND, kMnuRecordFolder, 0);
    RecordFolderWindow* w = form().record_folder_window();
    EXPECT_TRUE(w && w->is_open());
    return *w;
  }
  void wait_for_reading() {
    RecordFolderWindow* w = form().record_folder_window();
    for (int i = 0; i < 10000 && w && !w->showing_last_reading(); ++i) {
      form().scan_view().pump_events();
      Sleep(2);
    }
    form().scan_view().pump_events();
  }
};

TEST_F(RecordFolderWindowReading, AMessageOfAStoppedReadingIsIgnored) {
  start_shown_fixture();
  RecordFolderWindow& w = open_unpumped();
  // The first reading ends on its thread; its messages wait in the queue.
  for (int i = 0; i < 5000 && w.reading(); ++i) Sleep(2);
  ASSERT_FALSE(w.reading());
  // F5 before they are handled: the second reading hangs on the drive.
  HungDrive drive(desktop);
  w.read_again();
  drive.wait_until_asked();
  ASSERT_EQ(drive.waiting(), 1);
  // The first reading's progress, "records read" and "done" come now: they
  // neither wait for the second reading nor show the first one's pages.
  form().scan_view().pump_events();
  EXPECT_EQ(drive.returned(), 0);
  EXPECT_TRUE(w.reading());
  EXPECT_EQ(w.state_line(), u"録画を読んでいます。");
  EXPECT_EQ(w.list(RecordFolderWindow::kSeriesPage).row_count(), 0);
  // Once the drive answers, the second reading's pages show.
  drive.answer();
  wait_for_reading();
  EXPECT_EQ(w.readings_started(), 2);
  EXPECT_EQ(w.list(RecordFolderWindow::kSeriesPage).row_count(), 1);
  EXPECT_EQ(w.state_line(), u"3 件の録画を読みました。");
}

TEST_F(RecordFolderWindowReading, F5PressedSixTimesDuringALongReadingReturnsAtOnce) {
  add_recordings(1000);
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  press_key(f.list1.hwnd(), 'I', false, true);
  RecordFolderWindow& w = *f.record_folder_window();
  const HWND list = w.list(RecordFolderWindow::kSeriesPage).hwnd();
  for (int press = 1; press <= 6; ++press) {
    SCOPED_TRACE(press);
    // The key and every message waiting with it, as the window's loop takes them.
    press_key(list, VK_F5);
    EXPECT_EQ(w.readings_started(), press + 1);
    // The reading it started is under way: no message of an earlier one
    // waited for it.
    EXPECT_TRUE(w.reading());
  }
  wait_for_reading();
  EXPECT_EQ(w.report().records.size(), 1000u);
  EXPECT_EQ(w.state_line(), u"1,000 件の録画を読みました。");
}

// Escape, closing either window and F5 while the reading hangs on the drive's
// figures or on one file's read: each returns with the hang still there.
TEST_F(RecordFolderWindowReading, NothingWaitsForAHungDriveOrRead) {
  start_shown_fixture();
  end_form();
  struct Key {
    const char* name;
    std::function<void(RecordFolderWindow&)> press;
    bool stays_open;
    const char16_t* state_line;
  };
  const Key keys[] = {
      {"Escape",
       [this](RecordFolderWindow& w) { press_key(w.list(RecordFolderWindow::kSeriesPage).hwnd(), VK_ESCAPE); }, true,
       u"読み込みを止めました。F5 で読み直します。"},
      {"F5", [this](RecordFolderWindow& w) { press_key(w.list(RecordFolderWindow::kSeriesPage).hwnd(), VK_F5); }, true,
       u"録画を読んでいます。"},
      {"the window's close", [](RecordFolderWindow& w) { SendMessageW(w.hwnd(), WM_CLOSE, 0, 0); }, false, nullptr},
      {"the main window's close", [this](RecordFolderWindow&) { form().close_window(); }, false, nullptr},
  };
  for (const bool hung_drive : {true, false}) {
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(key.name) + (hung_drive ? ", the drive hangs" : ", a read hangs"));
      start_shown(vostrela_config());
      std::unique_ptr<HungDrive> drive;
      std::unique_ptr<HungRead> read;
      // The last recording's: the detail pane reads the first one's.
      const Text last = record_folder() + u"\\20-01-15-21-00-00-C";
      if (hung_drive) {
        drive = std::make_unique<HungDrive>(desktop);
      } else {
        read = std::make_unique<HungRead>(metadata_path(last, record_folder().size()));
      }
      RecordFolderWindow& w = open_unpumped();
      if (hung_drive) {
        drive->wait_until_asked();
      } else {
        ASSERT_TRUE(HungRead::wait_until_reached());
      }
      const auto pressed = std::chrono::steady_clock::now();
      key.press(w);
      // Reported, not asserted: the hang still in place below is what shows it did not wait.
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed);
      std::printf("%s%s returned in %lld ms\n", key.name, hung_drive ? " (drive)" : " (read)",
                  static_cast<long long>(ms.count()));
      if (hung_drive) {
        EXPECT_EQ(drive->returned(), 0);
      } else {
        EXPECT_GT(blocked_reads(), 0);
      }
      EXPECT_EQ(w.is_open(), key.stays_open);
      if (key.state_line) EXPECT_EQ(w.state_line(), key.state_line);
      end_form();
    }
  }
}

}  // namespace
}  // namespace vostrel::test
