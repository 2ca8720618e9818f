// Opening a recording by double-click: its metadata file or video with the
// associated application, or its folder in Explorer, as Combo1 chooses.
#include "catalogue/metadata.h"
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

enum OpenTarget { kOpenMetadata = 0, kOpenVideo = 1, kOpenFolder = 2 };

}  // namespace

void Form1::list1_double_click() {
  if (list1.current() < 0) return;  // an empty list: no recording, and no history entry of an empty line
  add_history();
  // The history may have moved the current line to another line of the same key.
  const auto recording = current_recording();
  if (!recording) return;
  const Text& entry = recording->folder;
  const size_t r = settings.recordfolder.size();
  switch (combo1.current()) {
    case kOpenFolder:
      if (!desktop_.open_in_explorer(entry)) {
        message_box(u"エクスプローラーを起動できませんでした。\r" + entry, MB_OK | MB_ICONWARNING);
      }
      return;
    case kOpenMetadata:
      desktop_.shell_open(hwnd_, metadata_path(entry, r), program_folder());
      return;
    default:  // the video also when typed text leaves no entry chosen
      desktop_.shell_open(hwnd_, video_path(entry, r), program_folder());
      return;
  }
}

}  // namespace vostrel
