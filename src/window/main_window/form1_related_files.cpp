// The "F" button: the related-files view of the folder whose keyword the
// current recording's title column holds, on and off.
#include "catalogue/related_files.h"
#include "window/main_window/form1.h"

namespace vostrel {

void Form1::related_files_command() {
  if (file1.visible()) {
    const bool had_focus = GetFocus() == file1.hwnd();
    file1.set_visible(false);
    if (had_focus) SetFocus(list1.hwnd());
    return;
  }
  const int current = list1.current();
  if (current < 0) return;  // no recording to take a keyword from
  const Text key_text = related_key_text(list1.line(current));
  // No keyword found gives the empty folder, which the view shows empty.
  file1.show_folder(related_folder(key_text, settings.fold_keys, settings.fold_paths), settings.file_pattern);
  file1.set_visible(true);
}

}  // namespace vostrel
