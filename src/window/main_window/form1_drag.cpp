// Dragging out: the recordings' folders from List1, a related file from File1.
#include "catalogue/recording_line.h"
#include "window/main_window/form1.h"
#include "window/shell/file_drop_data.h"

namespace vostrel {
namespace {

constexpr int kLeftButton = 1;
constexpr int16_t kCtrlBit = 2;

}  // namespace

std::vector<Text> Form1::selected_recording_folders() const {
  std::vector<Text> folders;
  for (int i = 0; i < list1.count(); ++i) {
    if (!list1.selected(i)) continue;
    const auto index = folder_index_of(list1.line(i));
    if (index && *index < dir1.count()) folders.push_back(dir1.entry(*index));
  }
  return folders;
}

void Form1::list1_mouse_move(int buttons) {
  if (buttons != kLeftButton) return;  // the left button alone starts a drag
  bool any_selected = false;
  for (int i = 0; i < list1.count() && !any_selected; ++i) any_selected = list1.selected(i);
  if (!any_selected) return;
  // One effect only, fixed now from the Ctrl key of the last key press in the list.
  const DWORD effect = (list1_shift & kCtrlBit) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  // The folders are listed when a target asks for them, from the selection then.
  const ComRef<FileDropData> data = FileDropData::from_source([this] { return selected_recording_folders(); });
  desktop_.drag_files(data.get(), effect, kLeftButton);
  // Nothing follows the drop up: moved recordings keep their lines until the next scan.
  data->freeze();
}

void Form1::file1_mouse_down(int button) {
  const Text path = file1.selected_path();
  if (path.empty()) return;
  // The related files are the user's own: a drop copies them, never moves them away.
  const ComRef<FileDropData> data = FileDropData::holding({path});
  desktop_.drag_files(data.get(), DROPEFFECT_COPY, button);
}

}  // namespace vostrel
