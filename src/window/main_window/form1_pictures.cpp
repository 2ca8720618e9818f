// The main window's side of the pictures window: opening it, the current
// line it follows with the lines around it, and the keys it hands back: a
// move of the list's current line, or a command on the recording it shows.
#include "catalogue/recording_line.h"
#include "window/main_window/form1_pictures.h"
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
    // F4, F5 and Shift+Del in the pictures window.
    setup.run_command = [this](PicturesWindow::Command command, const Text& folder) {
      if (!idle()) return;
      // Only on the recording the pictures window shows: the current line's.
      const auto recording = current_recording();
      if (!recording || recording->folder != folder) return;
      // As if the key had been pressed in the list: the main window in front first.
      focus_.give_back_to(list1.hwnd());
      SetForegroundWindow(hwnd_);
      if (GetActiveWindow() == hwnd_ && list1.visible() && list1.enabled()) SetFocus(list1.hwnd());
      switch (command) {
        case PicturesWindow::Command::edit: run_menu_command(kMnuMod); break;
        case PicturesWindow::Command::remove: run_menu_command(kMnuDel); break;
        case PicturesWindow::Command::refresh: run_menu_command(kMnuRef); break;
      }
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
  pictures_follow_line(*this);
  pictures_window_->open(hwnd_);
}

void pictures_follow_line(Form1& form) {
  PicturesWindow* window = form.pictures_window();
  if (!window) return;
  PicturesWindow::Line line;
  const int current = form.list1.current();
  line.any = current >= 0 && current < form.list1.count();
  line.record_folder_length = form.settings.recordfolder.size();
  if (const auto recording = form.current_recording()) line.folder = recording->folder;
  // Down is the likelier next step: the line below is read ahead first.
  for (const int p : {current + 1, current - 1}) {
    if (!line.any || p < 0 || p >= form.list1.count()) continue;
    const auto index = folder_index_of(form.list1.line(p));
    if (index && *index >= 0 && *index < form.dir1.count()) line.neighbours.push_back(form.dir1.entry(*index));
  }
  window->follow(std::move(line));
}

}  // namespace vostrel
