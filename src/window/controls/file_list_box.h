#pragma once
// A file list: the files of one folder that match a name pattern, hidden and
// system files included, in the list box's order, one of them selectable.
// A mouse button pressed on it is reported after the list has selected the
// file under the pointer, for dragging that file out.
#include <functional>
#include <optional>

#include "window/controls/list_box.h"

namespace vostrel {

class FileListBox : public ListBox {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id);

  // Reads the folder afresh. An empty folder text shows no files.
  void show_folder(const Text& folder, const std::optional<Text>& pattern);
  // The folder as a full path; empty when none is shown.
  const Text& folder() const { return folder_; }
  // The selected file's full path; empty when no file is selected.
  Text selected_path() const;

  // The button as the window's events number it: 1 left, 2 right, 4 middle.
  std::function<void(int button)> on_mouse_down;

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                    DWORD_PTR self);
  Text folder_;
};

}  // namespace vostrel
