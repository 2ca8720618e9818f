#pragma once
// The main window. Its handlers are split by topic over form1_*.cpp; the
// concerns it holds (the command scopes, the focus, the scan view, the
// selection's sum and find) are classes of their own, which it wires to its
// controls with hooks. The controls are public so that the window tests can
// drive and inspect them.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/cache_list.h"
#include "catalogue/folder_list.h"
#include "catalogue/recording_find.h"
#include "catalogue/scan.h"
#include "settings/settings.h"
#include "settings/state_file.h"
#include "window/controls/file_list_box.h"
#include "window/controls/frame.h"
#include "window/controls/list_box.h"
#include "window/controls/simple_controls.h"
#include "window/controls/status_bar.h"
#include "window/controls/twips.h"
#include "window/main_window/command_focus.h"
#include "window/main_window/command_scopes.h"
#include "window/main_window/find_bar.h"
#include "window/main_window/find_in_list.h"
#include "window/main_window/list_scan_view.h"
#include "window/main_window/program_config.h"
#include "window/main_window/selection_sum.h"
#include "window/pictures/pictures_window.h"
#include "window/record_folder/record_folder_window.h"
#include "window/shell/desktop.h"

namespace vostrel {

class Form1 {
 public:
  Form1(ProgramConfig config, Desktop& desktop);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;
  // Creates the window and its controls as designed, not yet shown.
  bool create();
  // The startup sequence. False when this copy must end at once (another runs).
  bool load();
  void show(int show_command);
  HWND hwnd() const { return hwnd_; }
  // Shortcut keys and the Tab order; true when the message was used up.
  bool pre_translate(MSG& message);
  bool pre_translate_guarded(MSG& message);  // the same, with the last resort for what escapes
  // Startup, refresh, status line, closing.
  void status_tick();
  void refresh_command();
  void close_window();  // QueryUnload, then the window goes
  void query_unload();
  // Layout.
  void resize();
  // The least outer width of the window, in twips: the find bar's beside the list's left edge.
  float minimum_form_width() const;
  void place_column_guides(int16_t count);
  void column_button_click();
  int16_t column_count() const;  // held as the caption of Command3
  float form_width() const;
  float form_height() const;
  void set_form_geometry(float left, float top, float width, float height);
  // Detail pane.
  void list1_click();
  // The current line's recording, when its folder index is in the folder list.
  struct CurrentRecording;  // below
  std::optional<CurrentRecording> current_recording() const;
  // History strip.
  void add_history();
  // False when the state file could not be written.
  bool remove_history(int list1_position);
  // The same without saving the state file: true when an entry was removed.
  bool remove_history_entry(int list1_position);
  void sync_history_selection();
  void list3_click();
  void list3_double_click();
  int16_t cells_per_history_column() const;
  // State file.
  void load_window_state();
  // False when the file could not be written (a narrow window is no failure).
  bool save_window_state();
  // Window-level behaviour of the controls; disabling and enabling nest (CommandFocus).
  void set_controls_enabled(bool enabled);
  void list1_mouse_down(int button);
  void list1_key_down();
  void list1_key_up() { list1_shift = 0; }
  void run_menu_command(int id);
  bool controls_enabled() const { return focus_.controls_enabled(); }
  // No command runs: the controls are enabled and nothing waits on a message box or a scan.
  bool idle() const { return focus_.controls_enabled() && !scopes_.busy(); }
  // Edit, delete, opening, the related-files view and dragging out.
  void edit_command();
  void delete_command();
  void list1_double_click();
  void related_files_command();
  // The state of all mouse buttons (1 left, 2 right, 4 middle) at a move over List1.
  void list1_mouse_move(int buttons);
  void file1_mouse_down(int button);
  // The recording folders of the selected lines, in list order.
  std::vector<Text> selected_recording_folders() const;
  void list_log_command();
  // Beyond the designed window: Ctrl+A, Ctrl+Del, the record folder window (Ctrl+I) and the pictures window (Ctrl+P).
  void select_all_command();
  void delete_selected_command();
  void record_folder_command();
  RecordFolderWindow* record_folder_window() { return record_folder_window_.get(); }
  // Selects the lines of these folders and brings the window forward; returns how many have no line.
  int select_recordings_by_folder_name(const std::vector<Text>& folder_names);
  void pictures_command();
  PicturesWindow* pictures_window() { return pictures_window_.get(); }
  // A message box of the window's: the record folder window waits meanwhile.
  int message_box(const Text& text, UINT flags);
  FindInList& find() { return find_; }
  SelectionSum& selection_sum() { return selection_sum_; }
  ListScanView& scan_view() { return scan_view_; }
  // Controls (public for the window tests).
  Frame frame1;
  ProgressBar progress_bar1;
  FindBar find_bar;
  ListBox list3;
  TextBox tline1[3];
  TextBox text1;
  TextBox text2;
  FileListBox file1;
  StatusBar status_bar1;
  ListBox list1;
  ComboBox combo1;
  Button command1;
  Button command2;
  CheckBox check1;
  Button command3;
  Button command4;
  Button command5;
  Button command6;
  // Lists kept without a window: the cache (List2), the folder list (Dir1), the history keys (List4).
  CacheList list2;
  FolderList dir1;
  std::vector<Text> list4;
  // Window-level state.
  Settings settings;
  int16_t selected_index = 0;
  int16_t tick_state = 0;
  int16_t list1_shift = 0;
  int timer1_interval = 0;  // milliseconds, 0: stopped
  const ProgramConfig& config() const { return config_; }
  Desktop& desktop() { return desktop_; }
  Text status_text() const;

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK list1_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT list1_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void create_controls();
  void run_settings_part();
  ScanInput scan_input();
  void set_timer1(int milliseconds);
  bool apply_state_value(const StateValue& value);
  void move_focus(bool forward);
  void run_event_turn();
  bool run_find_key(const MSG& message);
  void refuse_network_deletion();
  void edit_recording(const CurrentRecording& recording);
  void rescan_after_edit();
  enum class DeleteOutcome { deleted, kept, failed };
  DeleteOutcome delete_recording(const CurrentRecording& recording);
  bool remove_deleted_line(const CurrentRecording& recording);
  class BatchDeletion;  // the steps of delete_selected_command
  // The record folder window: idle again, the main list changed under its rows.
  void command_ended();
  void record_folder_list_changed();

  ProgramConfig config_;
  Desktop& desktop_;
  HWND hwnd_ = nullptr;
  HMENU popup_menu_ = nullptr;
  HFONT list_font_ = nullptr;
  WNDPROC list1_base_procedure_ = nullptr;  // the list box's own, which list1_procedure passes on to
  HFONT ui_font_ = nullptr;
  Dpi dpi_;
  // The startup sequence pointed the folder list at the record folder: the next scan reads it.
  bool folder_list_unread_ = false;
  bool save_on_close_ = true;
  bool settings_read_ = false;
  bool setting_geometry_ = false;  // the state file's geometry: no least width
  bool ends_program_ = false;  // the program's main window: its end ends the message loop
  // List3's click is moving List1's current line: the strip keeps the clicked entry.
  bool following_history_ = false;
  CommandScopes scopes_;
  CommandFocus focus_;
  ListScanView scan_view_;
  SelectionSum selection_sum_;
  FindInList find_;
  std::unique_ptr<RecordFolderWindow> record_folder_window_;
  std::unique_ptr<PicturesWindow> pictures_window_;
  friend int run_message_loop(Form1& form);
};

struct Form1::CurrentRecording {
  int position;      // in List1
  int folder_index;
  Text folder;       // the folder-list entry
};

// Runs the window's message loop until it closes; returns the exit code.
int run_message_loop(Form1& form);

}  // namespace vostrel
