#pragma once
// The pictures window: the chapter pictures of the main list's current
// recording, as tiles in rows, following the list as the user walks it. It
// reads on a thread of its own (picture_worker.h) and keeps the tiles of the
// recordings seen last, reading ahead the lines above and below. It knows the
// main window only through the hooks in its Setup and the calls the main
// window makes on it: the line it follows and busy and idle (in); a key for
// the list and a command on the recording shown (out). It never writes,
// moves or deletes anything.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "pictures/tile_cache.h"
#include "window/controls/simple_controls.h"
#include "window/controls/twips.h"
#include "window/pictures/picture_worker.h"

namespace vostrel {

class PicturesWindow {
 public:
  static constexpr UINT kEventsMessage = PictureWorker::kEventsMessage;

  // The main window's commands that its keys run on the recording shown.
  enum class Command { edit, remove, refresh };

  struct Setup {
    Text caption;          // "チャプター画像 - vostrel"
    HFONT font = nullptr;  // the main window's
    // Up, Down, PageUp, PageDown, Home and End, for the main list as if pressed there.
    std::function<void(WPARAM key)> move_in_list;
    // F4, Shift+Del or F5 on the recording whose folder-list entry is given.
    std::function<void(Command command, const Text& folder)> run_command;
    // Another window of the program beside the main window (the record
    // folder window), whose side this one leaves to it; none when closed.
    std::function<HWND()> other_window;
    // The window's DPI; 0: the screen's (tests give another, with a font of that size).
    int dots_per_inch = 0;
  };

  // What the main list's current line stands for.
  struct Line {
    bool any = false;  // false: the list has no current line
    Text folder;       // the folder-list entry; empty when the line names no folder
    size_t record_folder_length = 0;
    // The folders of the lines just above and below, read ahead.
    std::vector<Text> neighbours;
  };

  explicit PicturesWindow(Setup setup);
  ~PicturesWindow();
  PicturesWindow(const PicturesWindow&) = delete;
  PicturesWindow& operator=(const PicturesWindow&) = delete;

  // Opens beside the main window without taking the focus, where it was
  // last closed within this run.
  bool open(HWND main_window);
  // To the front, with the focus.
  void bring_forward();
  void close();
  HWND hwnd() const { return hwnd_; }
  bool is_open() const { return hwnd_ != nullptr; }

  // The main list's current line, at every run of its click handling.
  void follow(Line line);
  // The main window runs a command or shows a box: the reading stops and
  // every file is closed before this returns, and the window waits until idle.
  void set_main_busy(bool busy);

  // Keys for this window, from the program's message loop; true when used up.
  bool pre_translate(MSG& message);

  // For the tests and the benchmark.
  const Text& shown_folder() const { return line_.folder; }
  Text heading_text() const { return heading_.text(); }
  Text status_text() const { return status_.text(); }
  // What the tiles' area says instead of tiles; empty when it shows tiles.
  Text message_text() const;
  int tile_count() const;
  // Every tile of the recording shown is decoded (or its fault known).
  bool settled() const;
  const DecodedPicture* picture(int index) const;
  RECT tile_rect(int index) const;  // in client pixels, as scrolled
  int highlight() const { return highlight_; }
  void set_highlight(int index);
  bool enlarged() const { return enlarged_; }
  void set_enlarged(bool enlarged);
  int tile_step() const { return tile_step_; }
  void set_tile_step(int step);
  TileSize tile_size() const;  // in pixels at the window's DPI
  int scroll_position() const { return scroll_; }
  // The reasons the tooltips give, tile by tile (empty for a tile that reads).
  std::vector<Text> tooltip_texts() const;
  const TileCache& cache() const { return cache_; }
  int columns() const;
  void copy_highlighted();
  PictureWorker* worker() const { return worker_.get(); }

 private:
  enum class Purpose { tiles, enlarge, copy };
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void place_beside(HWND main_window);
  void layout();
  bool key(WPARAM key, bool shift, bool ctrl, bool alt);
  void run_command(Command command);

  // Reading (pictures_reading.cpp).
  void request();  // the tiles of the line, then the neighbours', as needed
  void request_one(int index, TileSize size, Purpose purpose);
  std::vector<PictureJob::Item> tiles_items(std::vector<Purpose>& purposes);
  void submit(std::vector<PictureJob::Item> items, std::vector<Purpose> purposes);
  void take_events();
  void show_tiles(std::shared_ptr<const RecordingTiles> tiles);
  void update_texts();

  // The tiles' area (pictures_view.cpp).
  RECT area() const;  // in client pixels
  int cell_width() const;
  int cell_height() const;
  int content_height() const;
  void update_scroll();
  void scroll_to(int position);
  void scroll_into_view(int index);
  int tile_at(POINT client) const;
  void paint(HDC dc, const RECT& update);
  void paint_tile(HDC dc, int index, const RECT& cell);
  void paint_enlarged(HDC dc, const RECT& area);
  void update_tooltips();
  int label_height() const;
  void measure_font();
  TileSize enlarged_size() const;

  Setup setup_;
  HWND hwnd_ = nullptr;
  HWND main_window_ = nullptr;
  HWND tooltips_ = nullptr;
  Dpi dpi_;
  Control heading_;
  Control status_;
  bool main_busy_ = false;
  RECT last_place_{};  // where it was closed, for the next opening in this run
  bool placed_before_ = false;

  Line line_;
  std::shared_ptr<const RecordingTiles> shown_;
  TileCache cache_;
  std::shared_ptr<PictureWorker> worker_;
  uint64_t job_number_ = 0;
  std::vector<PictureJob::Item> job_items_;
  std::vector<Purpose> job_purposes_;
  std::vector<std::shared_ptr<RecordingTiles>> building_;  // by the job's items

  int tile_step_ = 1;
  int highlight_ = -1;
  bool enlarged_ = false;
  std::shared_ptr<const DecodedPicture> enlarged_picture_;  // at the area's size, once read
  int enlarged_index_ = -1;
  int scroll_ = 0;  // pixels
  int wheel_rest_ = 0;
  int line_pixels_ = 16;  // the font's line height
};

}  // namespace vostrel
