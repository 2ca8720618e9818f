// The main window's side of the pictures window: opening it, the current
// line it follows with the lines around it, and the keys it hands back: a
// move of the list's current line, or a command on the recording it shows.
#include "catalogue/recording_line.h"
#include "window/main_window/form1.h"
#include "window/main_window/form1_ids.h"

namespace vostrel {

void Form1::pictures_command() {
  if (!pictures_window_) {
    PicturesWindow::Setup setup;
    setup.caption = u"チャプター画像 - " + config_.name;
    setup.font = ui_font_;
    setup.move_in_list = [this](WPARAM key) {
      if (idle() && list1.enabled()) SendMessageW(list1.hwnd(), WM_KEYDOWN, key, 0);
    };
    setup.run_command = [this](PicturesWindow::Command command, const Text& folder) {
      run_pictures_command(command, folder);
    };
    setup.other_window = [this]() -> HWND {
      return record_folder_window_ && record_folder_window_->is_open() ? record_folder_window_->hwnd() : nullptr;
    };
    pictures_window_ = std::make_unique<PicturesWindow>(std::move(setup));
  }
  if (pictures_window_->is_open()) {
    pictures_window_->bring_forward();
    return;
  }
  pictures_follow_line();
  pictures_window_->open(hwnd_);
}

void Form1::pictures_follow_line() {
  if (!pictures_window_) return;
  PicturesWindow::Line line;
  const int current = list1.current();
  line.any = current >= 0 && current < list1.count();
  line.record_folder_length = settings.recordfolder.size();
  if (const auto recording = current_recording()) line.folder = recording->folder;
  // Down is the likelier next step: the line below is read ahead first.
  for (const int p : {current + 1, current - 1}) {
    if (!line.any || p < 0 || p >= list1.count()) continue;
    const auto index = folder_index_of(list1.line(p));
    if (index && *index >= 0 && *index < dir1.count()) line.neighbours.push_back(dir1.entry(*index));
  }
  pictures_window_->follow(std::move(line));
}

void Form1::run_pictures_command(PicturesWindow::Command command, const Text& folder) {
  if (!idle()) return;
  // Only on the recording the pictures window shows: the current line's.
  const auto recording = current_recording();
  if (!recording || recording->folder != folder) return;
  // As if the key had been pressed in the list: the main window in front first.
  saved_focus_ = list1.hwnd();
  SetForegroundWindow(hwnd_);
  if (GetActiveWindow() == hwnd_ && list1.visible() && list1.enabled()) SetFocus(list1.hwnd());
  switch (command) {
    case PicturesWindow::Command::edit: run_menu_command(kMnuMod); break;
    case PicturesWindow::Command::remove: run_menu_command(kMnuDel); break;
    case PicturesWindow::Command::refresh: run_menu_command(kMnuRef); break;
  }
}

}  // namespace vostrel
