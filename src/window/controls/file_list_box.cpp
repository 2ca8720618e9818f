/*
 * Shows the files of one folder in a single-selection list box and turns a mouse press into a
 * selection followed by on_mouse_down. create builds the list and subclasses it so procedure sees
 * presses first. show_folder stores the folder as a full path and refills every line.
 * selected_path joins that folder with the current line.
 */
#include "window/controls/file_list_box.h"

#include <commctrl.h>

#include "catalogue/related_files.h"
#include "text/wide.h"
#include "window/shell/unexpected_error.h"

namespace vostrel {
namespace {

Text full_path(const Text& path) {
  // A first call with no buffer answers the size needed, terminator included; the second fills the
  // buffer. A failure, or a length that does not fit, falls back to the path as given.
  const DWORD needed = GetFullPathNameW(wide(path), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(wide(path), needed, full.data(), nullptr);
  return length > 0 && length < needed ? from_wide(full.c_str(), length) : path;
}

}  // namespace

void FileListBox::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id) {
  ListBox::create(parent, place, dpi, id, WS_VSCROLL, Selection::single);
  // The subclass data is this object, which procedure casts back, so the object must outlive the
  // subclassed window.
  SetWindowSubclass(hwnd_, &FileListBox::procedure, 1, reinterpret_cast<DWORD_PTR>(this));
}

void FileListBox::show_folder(const Text& folder, const std::optional<Text>& pattern) {
  // A relative folder would follow the working folder if it changed: fix it now.
  folder_ = folder.empty() ? Text() : full_path(folder);
  const std::vector<Text> names = related_file_names(folder_, pattern);
  // Redraw stays off while the list is emptied and refilled, so it repaints once, after the
  // invalidate below.
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  clear();
  size_t characters = 0;
  // Each name counts one more character for its terminator when reserve sizes the text.
  for (const Text& name : names) characters += name.size() + 1;
  reserve(static_cast<int>(names.size()), characters);
  for (const Text& name : names) add(name);
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

Text FileListBox::selected_path() const {
  const int selected = current();
  // With no folder shown, no path is built even if a line is current.
  if (selected < 0 || folder_.empty()) return {};
  return path_in_folder(folder_, line(selected));
}

LRESULT CALLBACK FileListBox::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                        DWORD_PTR self_pointer) {
  auto* self = reinterpret_cast<FileListBox*>(self_pointer);
  int button = 0;
  if (message == WM_LBUTTONDOWN) button = 1;
  else if (message == WM_RBUTTONDOWN) button = 2;
  else if (message == WM_MBUTTONDOWN) button = 4;
  // Other messages, and any press while no handler is set, reach the list unchanged.
  if (button == 0 || !self->on_mouse_down) return DefSubclassProc(hwnd, message, wparam, lparam);
  // The list selects the file under the pointer first. Its own tracking of
  // the press ends here, as at a release: the drag holds the mouse from now.
  const LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
  // A left press gets a matching release at once; any capture the list still holds is then let go,
  // so the handler can take the mouse.
  if (button == 1) DefSubclassProc(hwnd, WM_LBUTTONUP, 0, lparam);
  if (GetCapture() == hwnd) ReleaseCapture();
  // The handler runs only after the list has handled the press, and the list's own result for the
  // press is what is returned.
  guarded([&] {
    self->on_mouse_down(button);
    return LRESULT{0};
  });
  return result;
}

}  // namespace vostrel
