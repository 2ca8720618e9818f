// The pictures window itself: made, placed, its keys and mouse, and the
// hooks to the main window (the tiles' area is in pictures_view.cpp, the
// reading in pictures_reading.cpp).
#include "window/pictures/pictures_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "text/wide.h"
#include "window/controls/top_level_window.h"
#include "window/shell/unexpected_error.h"

namespace vostrel {
namespace {

constexpr wchar_t kWindowClass[] = L"VostrelPictures";
enum : int { kHeading = 1, kStatus };
// The usual client size: three tiles of the middle step across.
constexpr float kClientWidth = 8400;
constexpr float kClientHeight = 6600;
// How long a command waits for the reading to close its file: a drive that
// does not answer is not waited for longer (the command then reports what
// the system did).
constexpr std::chrono::milliseconds kFileCloseBound{1500};

// Whether Ctrl with this key makes the tiles larger (1) or smaller (-1):
// the keypad's + and −, the main keyboard's (whose + is a shifted key, on
// ";" on a Japanese keyboard and on "=" on an American one), found by the
// characters the key makes in the keyboard's layout.
int size_step_of_key(WPARAM key) {
  if (key == VK_ADD || key == VK_OEM_PLUS) return 1;
  if (key == VK_SUBTRACT || key == VK_OEM_MINUS) return -1;
  BYTE state[256] = {};
  wchar_t plain[4] = {}, shifted[4] = {};
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  if (scan == 0) return 0;
  ToUnicode(static_cast<UINT>(key), scan, state, plain, 4, 0);
  state[VK_SHIFT] = 0x80;
  ToUnicode(static_cast<UINT>(key), scan, state, shifted, 4, 0);
  if (plain[0] == L'+' || shifted[0] == L'+') return 1;
  if (plain[0] == L'-') return -1;
  return 0;
}

}  // namespace

PicturesWindow::PicturesWindow(Setup setup) : setup_(std::move(setup)) {}

PicturesWindow::~PicturesWindow() { close(); }

bool PicturesWindow::open(HWND main_window) {
  if (hwnd_) return true;
  // The tiles take double-clicks.
  static const ATOM registered = register_top_level_class(kWindowClass, &PicturesWindow::procedure, CS_DBLCLKS);
  if (!registered) return false;
  main_window_ = main_window;
  dpi_ = setup_.dots_per_inch > 0 ? Dpi{setup_.dots_per_inch} : screen_dpi();
  // Not owned by the main window, as the record folder window: its own
  // taskbar button, and the main window may stand in front of it.
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kWindowClass, wide(setup_.caption),
                          WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300,
                          nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  const DWORD label = WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS;
  heading_.create(hwnd_, L"STATIC", label, 0, {0, 0, 100, 100}, dpi_, kHeading);
  status_.create(hwnd_, L"STATIC", label, 0, {0, 0, 100, 100}, dpi_, kStatus);
  heading_.set_font(setup_.font);
  status_.set_font(setup_.font);
  measure_font();
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (placed_before_) {
    SetWindowPos(hwnd_, nullptr, last_place_.left, last_place_.top, last_place_.right - last_place_.left,
                 last_place_.bottom - last_place_.top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    place_beside(main_window);
  }
  worker_ = PictureWorker::start(hwnd_);
  layout();
  // The focus stays in the main list, so that the user walks on with Down.
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  if (main_busy_) EnableWindow(hwnd_, FALSE);
  request();
  return true;
}

void PicturesWindow::bring_forward() {
  if (!hwnd_) return;
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

void PicturesWindow::close() {
  if (worker_) {
    worker_->let_go();
    worker_.reset();
  }
  if (!hwnd_) return;
  // The main window takes the activation back, and with it the keys.
  const bool active = GetActiveWindow() == hwnd_;
  WINDOWPLACEMENT placement{sizeof placement};
  if (GetWindowPlacement(hwnd_, &placement)) {
    last_place_ = placement.rcNormalPosition;
    placed_before_ = true;
  }
  if (active && main_window_ && IsWindow(main_window_)) SetForegroundWindow(main_window_);
  DestroyWindow(hwnd_);
  cache_.clear();
  shown_.reset();
  building_.clear();
  enlarged_ = false;
  enlarged_picture_.reset();
}

void PicturesWindow::place_beside(HWND main_window) {
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(main_window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT main{};
  GetWindowRect(main_window, &main);
  RECT outer{0, 0, dpi_.to_pixels(kClientWidth), dpi_.to_pixels(kClientHeight)};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
  const int width = std::min(static_cast<int>(outer.right - outer.left), static_cast<int>(work.right - work.left));
  const int height = std::clamp(static_cast<int>(main.bottom - main.top), static_cast<int>(outer.bottom - outer.top),
                                static_cast<int>(work.bottom - work.top));
  // The side where the other window is not: the right, unless it stands there.
  bool right = true;
  if (const HWND other = setup_.other_window ? setup_.other_window() : nullptr) {
    RECT o{};
    GetWindowRect(other, &o);
    right = (o.left + o.right) / 2 < (main.left + main.right) / 2;
  }
  const bool room_right = work.right - main.right >= width;
  const bool room_left = main.left - work.left >= width;
  int x;
  if (right ? room_right : room_left) {
    x = right ? main.right : main.left - width;
  } else if (!(setup_.other_window && setup_.other_window()) && room_left) {
    x = main.left - width;  // alone, it takes whichever side has room
  } else {
    // Over the main window's edge on its side, within the screen.
    x = right ? static_cast<int>(work.right) - width : static_cast<int>(work.left);
  }
  const int y = std::clamp(static_cast<int>(main.top), static_cast<int>(work.top),
                           std::max(static_cast<int>(work.top), static_cast<int>(work.bottom - height)));
  SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PicturesWindow::layout() {
  if (!hwnd_ || !heading_.hwnd()) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  const float line = dpi_.to_twips(label_height());
  const float margin = 90;
  const float width = std::max(dpi_.to_twips(client.right) - 2 * margin, 0.0f);
  heading_.move({margin, 60, width, line});
  status_.move({margin, std::max(dpi_.to_twips(client.bottom) - line - 60, 0.0f), width, line});
  update_scroll();
  update_tooltips();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PicturesWindow::set_main_busy(bool busy) {
  if (busy == main_busy_) return;
  main_busy_ = busy;
  if (busy) {
    // Before the command touches a folder: no reading goes on, and no file
    // of it stays open.
    ++job_number_;
    building_.clear();
    if (worker_) worker_->pause(kFileCloseBound);
  }
  if (!hwnd_) return;
  EnableWindow(hwnd_, !busy);
  if (!busy) {
    // The command may have edited, deleted or rescanned what is shown.
    if (!line_.folder.empty()) cache_.erase(line_.folder);
    request();
  }
}

bool PicturesWindow::pre_translate(MSG& message) {
  if (!hwnd_ || (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd))) return false;
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  return key(message.wParam, shift, ctrl, alt);
}

bool PicturesWindow::key(WPARAM key, bool shift, bool ctrl, bool alt) {
  if (alt) return false;
  const int count = tile_count();
  if (ctrl) {
    if (key == 'P' && !shift) {
      close();
      return true;
    }
    if (key == 'C' && !shift) {
      copy_highlighted();
      return true;
    }
    if (key == VK_DELETE) return true;  // acts on the selection, not on the recording shown
    if (const int step = size_step_of_key(key)) {
      set_tile_step(tile_step_ + step);
      return true;
    }
    return false;
  }
  switch (key) {
    case VK_ESCAPE:
      if (enlarged_) set_enlarged(false);
      else close();
      return true;
    case VK_RETURN:
      if (!shift) set_enlarged(!enlarged_);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      if (count > 0) {
        const int from = highlight_ < 0 ? (key == VK_RIGHT ? -1 : count) : highlight_;
        set_highlight(std::clamp(from + (key == VK_RIGHT ? 1 : -1), 0, count - 1));
      }
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
      if (setup_.move_in_list) setup_.move_in_list(key);
      return true;
    case VK_F4:
      if (!shift) run_command(Command::edit);
      return true;
    case VK_F5:
      if (!shift) run_command(Command::refresh);
      return true;
    case VK_DELETE:
      if (shift) run_command(Command::remove);
      return true;  // this window itself never deletes
  }
  return false;
}

void PicturesWindow::run_command(Command command) {
  if (main_busy_ || line_.folder.empty() || !setup_.run_command) return;
  // F5 reads the pictures again too, for a recording still being recorded.
  if (command == Command::refresh) cache_.erase(line_.folder);
  const Text folder = line_.folder;
  setup_.run_command(command, folder);
}

LRESULT CALLBACK PicturesWindow::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<PicturesWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<PicturesWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  // The last resort for what a handler lets escape: see unexpected_error.h.
  return guarded([&] { return self->handle(message, wparam, lparam); });
}

LRESULT PicturesWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case kEventsMessage:
      take_events();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      paint(dc, ps.rcPaint);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint fills it all, without flicker
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) {
        layout();
        if (enlarged_) set_enlarged(true);  // read again at the new size
      }
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
      info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, dpi_.to_pixels(3000));
      info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, dpi_.to_pixels(2400));
      return 0;
    }
    case WM_VSCROLL: {
      SCROLLINFO info{sizeof info, SIF_ALL};
      GetScrollInfo(hwnd_, SB_VERT, &info);
      const int line = cell_height() / 3;
      int to = scroll_;
      switch (LOWORD(wparam)) {
        case SB_LINEUP: to -= line; break;
        case SB_LINEDOWN: to += line; break;
        case SB_PAGEUP: to -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: to += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: to = info.nTrackPos; break;
        case SB_TOP: to = 0; break;
        case SB_BOTTOM: to = content_height(); break;
      }
      scroll_to(to);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      wheel_rest_ += GET_WHEEL_DELTA_WPARAM(wparam);
      const int notches = wheel_rest_ / WHEEL_DELTA;
      wheel_rest_ %= WHEEL_DELTA;
      if (notches == 0) return 0;
      if (GET_KEYSTATE_WPARAM(wparam) & MK_CONTROL) {
        set_tile_step(tile_step_ + (notches > 0 ? 1 : -1));
      } else if (!enlarged_) {
        scroll_to(scroll_ - notches * cell_height() / 2);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd_);
      if (enlarged_) {
        if (message == WM_LBUTTONDBLCLK) set_enlarged(false);
        return 0;
      }
      const int at = tile_at({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      if (at < 0) return 0;
      set_highlight(at);
      if (message == WM_LBUTTONDBLCLK) set_enlarged(true);
      return 0;
    }
    case WM_CLOSE:
      close();
      return 0;
    case WM_NCDESTROY: {
      HWND gone = hwnd_;
      hwnd_ = nullptr;
      tooltips_ = nullptr;
      return DefWindowProcW(gone, message, wparam, lparam);
    }
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace vostrel
