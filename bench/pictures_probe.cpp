// pictures_probe: times the pictures window under Wine, in this one process,
// against the core reading the same pictures in the same process:
//
//   pictures_probe RECORD_FOLDER ROUNDS
//
// RECORD_FOLDER holds recordings with chapter pictures (make-recordings
// --mix --pictures). Prints "NAME VALUE" per measure and round:
//   core        ms: the core alone lists, reads and decodes a recording of 21
//               pictures into tiles of the window's middle size
//   window      ms: the window, its cache empty and 500 lines away from the
//               last recording it showed, from the current line's change to
//               its last tile painted, for another recording of 21 pictures
//               (core and window take turns first, round by round)
//   walk_gap    ms: the longest the window's thread (which is the main
//               window's) was busy in one go while the window followed a
//               held Down over 1,000 lines, a line every 33 ms
//   memory_mb   MB: how much the process's peak private memory grew while the
//               window showed every recording in turn, each read to its end
// and cache_mb: the cache's bound.
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pictures/chapter_pictures.h"
#include "text/wide.h"
#include "window/pictures/pictures_window.h"

namespace {

using namespace vostrel;

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void print(const char* name, double value) {
  std::printf("%s %.2f\n", name, value);
  std::fflush(stdout);
}

struct Recording {
  Text folder;
  int pictures = 0;
};

std::vector<Recording> list_recordings(const Text& record_folder) {
  std::vector<Recording> all;
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW(wide(record_folder + u"\\*"), &found);
  if (find == INVALID_HANDLE_VALUE) return all;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || found.cFileName[0] == L'.') continue;
    all.push_back({record_folder + u"\\" + from_wide(found.cFileName), 0});
  } while (FindNextFileW(find, &found));
  FindClose(find);
  std::sort(all.begin(), all.end(), [](const Recording& a, const Recording& b) { return a.folder < b.folder; });
  for (Recording& r : all) {
    WIN32_FIND_DATAW picture;
    const HANDLE pictures = FindFirstFileW(wide(r.folder + u"\\ChpBmp0000\\*.bmp"), &picture);
    if (pictures == INVALID_HANDLE_VALUE) continue;
    do ++r.pictures;
    while (FindNextFileW(pictures, &picture));
    FindClose(pictures);
  }
  return all;
}

// Keeps what it is handed, as the window does.
class Keeper : public PictureReceiver {
 public:
  void listed(const ChapterListing& listing) override { pictures.resize(listing.pictures.size()); }
  void decoded(size_t index, DecodedPicture picture) override { pictures[index] = std::move(picture); }
  std::vector<DecodedPicture> pictures;
};

class Probe {
 public:
  Probe(const Text& record_folder, std::vector<Recording> recordings)
      : record_folder_(record_folder), recordings_(std::move(recordings)) {
    main_ = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 600, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    PicturesWindow::Setup setup;
    setup.caption = u"チャプター画像 - vostrel";
    setup.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    setup.dots_per_inch = 96;
    window_ = std::make_unique<PicturesWindow>(setup);
  }
  ~Probe() {
    window_.reset();
    DestroyWindow(main_);
  }

  PicturesWindow::Line line(int at) const {
    PicturesWindow::Line l;
    l.any = true;
    l.folder = recordings_[static_cast<size_t>(at)].folder;
    l.record_folder_length = record_folder_.size();
    for (const int n : {at + 1, at - 1}) {
      if (n >= 0 && n < static_cast<int>(recordings_.size())) l.neighbours.push_back(recordings_[n].folder);
    }
    return l;
  }

  // Runs the message loop until `done` or `limit_ms`; the longest one message took.
  double pump_until(const std::function<bool()>& done, double limit_ms) {
    const double start = now_ms();
    double longest = 0;
    MSG message;
    while (!done() && now_ms() - start < limit_ms) {
      if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        continue;
      }
      const double before = now_ms();
      TranslateMessage(&message);
      DispatchMessageW(&message);
      const double took = now_ms() - before;
      if (took > longest) {
        longest = took;
        longest_message_ = message.message;
      }
    }
    return longest;
  }
  bool painted() const { return !GetUpdateRect(window_->hwnd(), nullptr, FALSE); }
  void show(int at) {
    window_->follow(line(at));
    pump_until([&] { return window_->settled() && painted(); }, 30000);
  }
  void reopen(int at) {
    window_->close();
    window_->follow(line(at));
    window_->open(main_);
    pump_until([&] { return window_->settled() && painted(); }, 30000);
  }

  double core(int at) {
    std::atomic<bool> stop{false};
    Keeper keeper;
    const double start = now_ms();
    read_recording_pictures(recordings_[static_cast<size_t>(at)].folder, window_->tile_size(), stop, keeper);
    return now_ms() - start;
  }
  double window(int at) {
    // The cache empty: the window opened anew 500 lines away.
    reopen(std::max(0, at - 500));
    const double start = now_ms();
    window_->follow(line(at));
    pump_until([&] { return window_->settled() && painted(); }, 30000);
    return now_ms() - start;
  }
  double walk(int from, int lines) {
    reopen(from);
    double longest = 0;
    for (int i = 1; i <= lines; ++i) {
      const double step = now_ms();
      const double before = now_ms();
      window_->follow(line(from + i));  // what the list's click handling does
      longest = std::max(longest, now_ms() - before);
      longest = std::max(longest, pump_until([&] { return now_ms() - step >= 33; }, 33));
    }
    longest = std::max(longest, pump_until([&] { return window_->settled() && painted(); }, 30000));
    return longest;
  }
  double memory_growth() {
    reopen(0);
    const size_t before = peak_private();
    for (int i = 1; i < static_cast<int>(recordings_.size()); ++i) show(i);
    return static_cast<double>(peak_private() - std::min(before, peak_private())) / (1 << 20);
  }

 private:
  static size_t peak_private() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakPagefileUsage;
  }

  Text record_folder_;
  std::vector<Recording> recordings_;

 public:
  UINT longest_message_ = 0;  // which message took longest, for the log

 private:
  HWND main_ = nullptr;
  std::unique_ptr<PicturesWindow> window_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: pictures_probe RECORD_FOLDER ROUNDS\n", stderr);
    return 2;
  }
  const Text record_folder = from_wide(argv[1]);
  const int rounds = std::max(1, _wtoi(argv[2]));
  std::vector<Recording> recordings = list_recordings(record_folder);
  std::vector<int> of21;
  for (int i = 500; i < static_cast<int>(recordings.size()); ++i) {
    if (recordings[static_cast<size_t>(i)].pictures == 21) of21.push_back(i);
  }
  if (recordings.size() < 1100 || of21.size() < static_cast<size_t>(2 * rounds)) {
    std::fputs("pictures_probe: too few recordings, or of 21 pictures\n", stderr);
    return 1;
  }
  Probe probe(record_folder, std::move(recordings));
  print("cache_mb", static_cast<double>(kTileCacheBytes) / (1 << 20));
  // Each round a recording of 21 pictures for each, neither read before.
  for (int r = 0; r < rounds; ++r) {
    const int a = of21[static_cast<size_t>(2 * r)];
    const int b = of21[static_cast<size_t>(2 * r + 1)];
    if (r % 2 == 0) {
      print("core", probe.core(a));
      print("window", probe.window(b));
    } else {
      print("window", probe.window(a));
      print("core", probe.core(b));
    }
    probe.longest_message_ = 0;
    print("walk_gap", probe.walk(r * 20 % 100, 1000));
    std::fprintf(stderr, "pictures_probe: the longest spell was message 0x%04X\n", probe.longest_message_);
  }
  print("memory_mb", probe.memory_growth());
  return 0;
}
