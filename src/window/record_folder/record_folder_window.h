#pragma once
// The record folder window: what fills the disk, the largest recordings, a
// plan to make room and the health check, each on a page of its own. It
// reads on a thread of its own from a snapshot of the record folder's names,
// and never waits for that thread (a drive may not answer). It never touches
// the main window's lists, and acts on the main list only by folder name,
// through the hook it is given. It never deletes, moves or writes anything.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "records/plan.h"
#include "records/record_folder_report.h"
#include "records/space.h"
#include "window/controls/report_list.h"
#include "window/controls/simple_controls.h"
#include "window/controls/twips.h"
#include "window/record_folder/disk_bar.h"
#include "window/record_folder/record_folder_reader.h"
#include "window/shell/desktop.h"

namespace vostrel {

class RecordFolderWindow {
 public:
  enum Page { kSeriesPage, kLargestPage, kPlanPage, kCheckPage, kPages };
  // What the reading thread posts to the window.
  static constexpr UINT kReadProgressMessage = RecordFolderReading::kProgressMessage;
  static constexpr UINT kReadDoneMessage = RecordFolderReading::kDoneMessage;
  static constexpr UINT kRecordsReadMessage = RecordFolderReading::kRecordsReadMessage;
  static constexpr UINT kPlanReadMessage = RecordFolderReading::kPlanReadMessage;
  static constexpr int kFirstListId = 100;  // the pages' lists, in page order

  struct Setup {
    Text caption;  // "録画フォルダ - vostrel"
    HFONT font = nullptr;  // the main window's
    int16_t title_width = 0;
    bool recycle = true;  // ゴミ箱=1
    // Selects in the main list the recordings of these folder names, makes
    // the first current and brings the main window forward with the focus in
    // its list; returns how many of the names the list no longer has.
    std::function<int(const std::vector<Text>& folder_names)> select_in_list;
    // The main window's list, which the window leaves in view where it can.
    HWND main_list = nullptr;
    // The window's DPI; 0: the screen's (tests give another, with a font of that size).
    int dots_per_inch = 0;
  };

  // `desktop` is asked for the drive's figures on the reading's thread,
  // which may outlive this window: it must outlive those threads (see
  // wait_for_detached_threads).
  RecordFolderWindow(Desktop& desktop, Setup setup);
  ~RecordFolderWindow();
  RecordFolderWindow(const RecordFolderWindow&) = delete;
  RecordFolderWindow& operator=(const RecordFolderWindow&) = delete;

  // Creates the window beside `main_window` (or over its right part) and
  // starts reading the snapshot.
  bool open(HWND main_window, RecordFolderSnapshot snapshot);
  void bring_forward();
  void close();
  HWND hwnd() const { return hwnd_; }
  bool is_open() const { return hwnd_ != nullptr; }

  // The main window runs a command or shows a box: this window waits too.
  void set_main_busy(bool busy);
  // A deletion, an edit or a refresh changed the main list: the pages are
  // stale; `snapshot` is what to read once the main window is idle again.
  void main_list_changed();
  void main_window_idle(const std::function<RecordFolderSnapshot()>& snapshot);

  // Keys for this window, from the program's message loop; true when used up.
  bool pre_translate(MSG& message);

  // For the tests and the benchmark.
  bool reading() const { return reading_ && !reading_->finished(); }
  // The records' pages are filled and the health check is still being read.
  bool checking() const { return checking_; }
  // How many readings were started, and whether the last one's pages are shown.
  int readings_started() const { return readings_started_; }
  bool showing_last_reading() const { return !reading_; }
  bool stale() const { return stale_; }
  const RecordFolderReport& report() const { return report_; }
  const SpaceFigures& space() const { return space_; }
  ReportList& list(Page page) { return lists_[page]; }
  Page current_page() const;
  void show_page(Page page);
  Text state_line() const { return state_.text(); }
  Text plan_lines() const { return plan_text_.text(); }
  const DiskBar& disk_bar() const { return disk_bar_; }
  // The plan page's edits and button.
  TextBox& plan_size_edit() { return plan_size_; }
  TextBox& plan_keep_edit() { return plan_keep_; }
  Text plan_size_message() const { return plan_message_.text(); }
  // The check page's line of advice for the focused finding.
  Text advice_line() const { return advice_.text(); }
  void propose();
  // "一覧で選択" and "再読み込み".
  void select_in_main_list();
  void read_again();
  // The folder names a page's selected rows stand for.
  std::vector<Text> selected_folder_names() const;

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void create_controls();
  void layout();
  void place_beside(HWND main_window);
  void command(int id, int code);
  // The window's least outer size, in pixels, at which every control shows whole.
  void minimum_size(POINT& size) const;
  // Sizes in twips, measured in the window's font.
  struct Metrics {
    float line = 0, row = 0, button = 0;
    float size_label = 0, size_edit = 0, keep_label = 0, keep_edit = 0, plan_button = 0;
    float select_button = 0, read_button = 0;
    float tab_frame_width = 0, tab_frame_height = 0, tab_captions = 0;
  };
  Metrics metrics() const;
  float plan_row_width(const Metrics& m) const;
  float plan_rows_width(const Metrics& m) const;
  float advice_height(float width) const;
  float line_height() const;
  float text_width(const Text& text) const;
  // The height a text needs at a width, wrapped at words; 0 for none.
  float text_height(const Text& text, float width) const;
  std::vector<HWND> tab_order() const;
  void move_focus(bool forward);
  LRESULT notify(const NMHDR& header);
  void page_changed();

  // Reading.
  void start_reading(RecordFolderSnapshot snapshot);
  void stop_reading();
  bool is_current(WPARAM reading_number) const;
  void reading_progress(int done);
  void records_read();
  void default_plan_read();
  void reading_done();
  void show_reading_state(bool reading);
  void show_records();
  void show_findings();

  // Pages.
  void set_up_pages();
  Text series_cell(int row, int column) const;
  Text largest_cell(int row, int column) const;
  Text plan_cell(int row, int column) const;
  Text check_cell(int row, int column) const;
  // Why a selected 重複 row selects none of its copies; empty when each selects some.
  Text unselected_duplicates_text() const;
  void fill_plan_defaults();
  void show_plan(const Plan& plan);
  void clear_plan();
  void show_advice();

  // The state line: the reading's state, or for a while a message about
  // what the user did, until the page's content or the user's input changes.
  void set_status(const Text& text);
  void show_message(const Text& text);
  void clear_message();

  Desktop& desktop_;
  Setup setup_;
  HWND hwnd_ = nullptr;
  Dpi dpi_;
  HWND tabs_ = nullptr;
  Control heading_;   // the drive and the record folder
  DiskBar disk_bar_;
  ProgressBar progress_;
  Control state_;     // reading, stale, or what a selection skipped
  TwipsRect state_line_{};  // where the bar and the state line share a line
  ReportList lists_[kPages];
  // The plan page's controls.
  Control plan_size_label_;
  TextBox plan_size_;
  Control plan_keep_label_;
  TextBox plan_keep_;
  Button plan_button_;
  Control plan_message_;  // a bad value, on a line of its own
  Control plan_text_;
  Control advice_;  // the check page's advice for the focused finding
  Button select_button_;
  Button read_button_;
  HWND saved_focus_ = nullptr;
  bool main_busy_ = false;

  // The reading the pages wait for, none once it is done or stopped; its
  // thread may go on for a while after it is let go of.
  std::shared_ptr<RecordFolderReading> reading_;
  int progress_total_ = 0;
  // What the plan for the default values was made for: shown only while the
  // fields still say so and 提案 was not pressed meanwhile.
  Text default_size_;
  int default_keep_ = 0;
  bool proposed_since_reading_ = false;
  Text status_;
  bool message_shown_ = false;

  // What the pages show.
  RecordFolderSnapshot snapshot_;
  RecordFolderReport report_;
  SpaceFigures space_;
  std::vector<int> largest_rows_;  // records with a video, whether its size is known or not
  std::vector<Text> check_titles_;  // what each finding's 録画 cell shows
  Plan plan_;
  bool stale_ = false;
  bool checking_ = false;  // the records are shown, the findings not yet
  int readings_started_ = 0;
};

}  // namespace vostrel
