// Startup, the status timer, refresh and closing.
#include "catalogue/local_drive.h"
#include "settings/registry.h"
#include "window/main_window/form1.h"
#include "window/main_window/form1_ids.h"
#include "window/main_window/status_text.h"

namespace vostrel {
namespace {

constexpr int kStartupTickMs = 10;
constexpr int kLongestTimerMs = 65535;

}  // namespace

bool Form1::load() {
  if (desktop_.another_copy_running()) {
    message_box(u"重複起動", MB_OK | MB_ICONEXCLAMATION);
    // Its lists are empty: closing must not overwrite the running copy's files.
    save_on_close_ = false;
    return false;
  }
  if (is_local_drive(settings.recordfolder)) {
    folder_list_unread_ = true;  // a second run after a failed deletion: read at its startup tick
  } else {
    run_settings_part();
  }
  command1.set_enabled(false);
  if (!(settings.behaviour_flags & 1)) command2.set_enabled(false);
  list1.set_visible(false);
  text1.set_text(u"");
  text2.set_text(u"");
  check1.set_checked(false);
  load_window_state();
  tick_state = -1;
  set_timer1(kStartupTickMs);
  return true;
}

void Form1::run_settings_part() {
  if (combo1.count() == 0) {
    combo1.add(u".gno");
    combo1.add(u".mpg");
    combo1.add(u"フォルダ");
  }
  combo1.set_current(0);
  settings = read_settings(Text(kSettingsFileName));
  command3.set_text(settings.column_count);
  list1.set_columns(column_count());
  combo1.set_current(settings.open_target);
  list3.set_columns(settings.history_columns);
  if (settings.recordfolder.empty()) {
    const RegistryFolder registry = desktop_.registry_record_folder();
    settings.recordfolder = registry.ok ? registry.folder : Text();
    if (!registry.ok) {
      desktop_.message_box(hwnd_, Text(kRegistryErrorText), Text(kRegistryErrorTitle), MB_OK | MB_ICONERROR);
    }
  }
  // The folder list is read at the startup tick, right before the scan that
  // would read it again: nothing uses it in between, and one reading of ten
  // thousand folders is a noticeable part of the start.
  if (!settings.recordfolder.empty()) {
    dir1.point_at_unread(settings.recordfolder);
    folder_list_unread_ = true;
  }
  SetWindowTextW(hwnd_, reinterpret_cast<const wchar_t*>(
                            caption_with_record_folder(config_.caption, settings.recordfolder).c_str()));
}

void Form1::set_timer1(int milliseconds) {
  // A timer runs at most every 65535 ms; longer settings are held there.
  if (milliseconds < 0) milliseconds = 0;
  if (milliseconds > kLongestTimerMs) milliseconds = kLongestTimerMs;
  timer1_interval = milliseconds;
  if (milliseconds == 0) KillTimer(hwnd_, kTimer1);
  else SetTimer(hwnd_, kTimer1, static_cast<UINT>(milliseconds), nullptr);
}

void Form1::status_tick() {
  // The startup scan waits while a command runs (a message box of its own
  // is up, or its rescan gives the event loop a turn): the timer comes again.
  if (tick_state == -1 && !idle()) return;
  ++tick_state;
  Text status;
  if (tick_state == 0) {
    list2.load(Text(kCacheFileName));
    {
      const BusyScope busy(scopes_);
      // The start ends with the focus in the list, so the arrow keys work at once.
      const ControlsOff off(scopes_);
      focus_.to_list_after_command();
      scan_recordings(scan_input(), dir1, list2, scan_view_);
    }
    set_timer1(settings.periodic_status != 0 ? settings.status_interval : 0);
  } else if (tick_state == 1) {
    status = status_text();
    tick_state = 0;
  } else {
    tick_state = 0;
  }
  status_bar1.set_panel_text(status);
  if (scopes_.take_waiting_close()) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

Text Form1::status_text() const {
  StatusCounts counts;
  counts.recordfolder = settings.recordfolder;
  counts.folders = dir1.count();
  if (is_local_drive(settings.recordfolder)) counts.free_bytes = desktop_.free_space(settings.recordfolder.substr(0, 2));
  counts.lines = scan_view_.line_count();  // during a scan, the lines it has reached
  counts.history = list3.count();
  counts.cache_lines = list2.count();
  return build_status_text(counts);
}

void Form1::refresh_command() {
  const BusyScope busy(scopes_);
  const ControlsOff off(scopes_);
  selected_index = static_cast<int16_t>(list1.current());
  scan_recordings(scan_input(), dir1, list2, scan_view_);
}

ScanInput Form1::scan_input() {
  ScanInput input{settings.recordfolder, settings.title_width, selected_index};
  // The startup sequence's reading of the folder list, made now: the scan
  // then sees the folders as they are when it starts, and reads them once.
  if (folder_list_unread_) {
    folder_list_unread_ = false;
    dir1.refresh();
    input.folder_list_just_read = true;
  }
  return input;
}

void Form1::close_window() {
  // Closing in the middle of a scan would pull the controls from under it:
  // the window closes as soon as the scan has ended.
  if (scopes_.defer_close()) return;
  query_unload();
  DestroyWindow(hwnd_);
}

void Form1::query_unload() {
  if (!save_on_close_) return;
  const bool cache_saved = list2.save(Text(kCacheFileName));
  const bool state_saved = save_window_state();
  if (!cache_saved || !state_saved) {
    Text files = cache_saved ? Text() : Text(kCacheFileName);
    if (!state_saved) files += (files.empty() ? u"" : u"、") + Text(kStateFileName);
    message_box(files + u" を保存できませんでした。\r前回の内容のまま残っています。", MB_OK | MB_ICONWARNING);
  }
}

}  // namespace vostrel
