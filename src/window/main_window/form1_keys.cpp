// Keyboard and mouse behaviour of the window itself: the shortcut keys of the
// pop-up menu, the Tab order, the pop-up on a right-button press in the
// recording list, the modifier keys kept in list1_shift, and the switch of
// the interactive controls.
#include <windows.h>

#include "window/main_window/form1.h"
#include "window/main_window/form1_ids.h"
#include "window/shell/unexpected_error.h"

namespace vostrel {


bool Form1::pre_translate(MSG& message) {
  if (record_folder_window_ && record_folder_window_->pre_translate(message)) return true;
  if (pictures_window_ && pictures_window_->pre_translate(message)) return true;
  if (!hwnd_ || (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd))) return false;
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  int command = 0;
  if (message.wParam == VK_F4 && !shift && !ctrl && !alt) command = kMnuMod;
  else if (message.wParam == VK_DELETE && shift && !ctrl && !alt) command = kMnuDel;
  else if (message.wParam == VK_F5 && !shift && !ctrl && !alt) command = kMnuRef;
  else if (message.wParam == 'F' && ctrl && !shift && !alt) command = kMnuFind;
  else if (message.wParam == VK_DELETE && ctrl && !shift && !alt) command = kMnuDeleteSelected;
  else if (message.wParam == 'I' && ctrl && !shift && !alt) command = kMnuRecordFolder;
  else if (message.wParam == 'P' && ctrl && !shift && !alt) command = kMnuPictures;
  // In the text boxes Ctrl+A stays theirs: it selects their text.
  else if (message.wParam == 'A' && ctrl && !shift && !alt && GetFocus() == list1.hwnd()) command = kMnuSelectAll;
  if (command != 0) {
    run_menu_command(command);
    return true;
  }
  if (run_find_key(message)) return true;
  if (message.wParam == VK_TAB && !ctrl && !alt) {
    move_focus(!shift);
    return true;
  }
  return false;
}

bool Form1::run_find_key(const MSG& message) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  if (message.wParam == VK_ESCAPE && !ctrl && !alt) {
    // First to whatever runs; only then does it close the bar.
    if (scopes_.cancellable()) {
      scopes_.request_cancel();
      return true;
    }
    if (idle() && find_.bar_shown() && find_bar.has_focus()) {
      find_.hide_bar();
      return true;
    }
    return false;
  }
  if (message.wParam == VK_F3 && !ctrl && !alt) {
    shift ? find_.previous() : find_.next();
    return true;
  }
  if (message.wParam == VK_RETURN && !ctrl && !alt && find_.bar_shown() && find_bar.has_focus()) {
    if (idle()) find_bar.press_enter();
    return true;
  }
  return false;
}

void Form1::move_focus(bool forward) {
  // In the find bar, Tab keeps to the bar's own controls.
  if (find_.bar_shown() && find_bar.has_focus()) {
    find_bar.move_focus(forward);
    return;
  }
  const auto& order = focus_.tab_order();
  const int n = static_cast<int>(order.size());
  HWND focus = GetFocus();
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (order[i]->hwnd() == focus || IsChild(order[i]->hwnd(), focus)) at = i;
  }
  for (int step = 1; step <= n; ++step) {
    const int i = ((at < 0 ? (forward ? -1 : 0) : at) + (forward ? step : -step) + n * 2) % n;
    HWND candidate = order[i]->hwnd();
    // A control takes the focus only while it and the frame holding it are shown and enabled.
    if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
      SetFocus(candidate);
      return;
    }
  }
}

void Form1::run_menu_command(int id) {
  // Where every command starts, from a key, the pop-up menu or a WM_COMMAND
  // from elsewhere: none starts inside another.
  if (!idle()) return;
  switch (id) {
    case kMnuMod: edit_command(); break;          // runs whether or not its button is enabled
    case kMnuDel: delete_command(); break;
    case kMnuRef: refresh_command(); break;
    case kMnuFind: find_.command(); break;
    case kMnuSelectAll: select_all_command(); break;
    case kMnuDeleteSelected: delete_selected_command(); break;
    case kMnuRecordFolder: record_folder_command(); break;
    case kMnuPictures: pictures_command(); break;
    default: break;  // the column and target entries do nothing
  }
}

void Form1::list1_mouse_down(int button) {
  if (button != 2) return;
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(popup_menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
}

void Form1::list1_key_down() {
  int16_t bits = 0;
  if (GetKeyState(VK_SHIFT) < 0) bits |= 1;
  if (GetKeyState(VK_CONTROL) < 0) bits |= 2;
  if (GetKeyState(VK_MENU) < 0) bits |= 4;
  list1_shift = bits;
}

LRESULT CALLBACK Form1::list1_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The last resort for what a handler lets escape: see unexpected_error.h.
  return guarded([&] { return list1_message(hwnd, message, wparam, lparam); });
}

LRESULT Form1::list1_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const WNDPROC base = self->list1_base_procedure_;
  switch (message) {
    case WM_RBUTTONDOWN:
      // The press leaves the current line alone: the menu acts on it.
      self->list1_mouse_down(2);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      self->list1_key_down();
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      self->list1_key_up();
      break;
    case WM_MOUSEMOVE: {
      const int buttons = ((wparam & MK_LBUTTON) ? 1 : 0) | ((wparam & MK_RBUTTON) ? 2 : 0) |
                          ((wparam & MK_MBUTTON) ? 4 : 0);
      if (buttons != 1) break;
      // The list tracks a held left button to extend the selection: end that
      // as a release would, since the drag takes the mouse from here.
      CallWindowProcW(base, hwnd, WM_LBUTTONUP, 0, lparam);
      if (GetCapture() == hwnd) ReleaseCapture();
      self->list1_mouse_move(buttons);
      return 0;
    }
  }
  return CallWindowProcW(base, hwnd, message, wparam, lparam);
}

void Form1::run_event_turn() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the main loop
      return;
    }
    if (pre_translate_guarded(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool Form1::pre_translate_guarded(MSG& message) {
  // The keys' handlers run here, outside any window procedure's guard.
  try {
    return pre_translate(message);
  } catch (...) {
    report_unexpected_error();
    return true;
  }
}

int run_message_loop(Form1& form) {
  form.ends_program_ = true;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form.pre_translate_guarded(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace vostrel
