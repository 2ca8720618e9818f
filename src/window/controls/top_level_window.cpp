/*
 * Registers the program's top-level window class and reads the screen DPI those windows are first
 * sized by.
 */
#include "window/controls/top_level_window.h"

namespace vostrel {

ATOM register_top_level_class(const wchar_t* name, WNDPROC procedure, UINT style) {
  WNDCLASSEXW wc{sizeof wc};
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Win32 takes a system colour index plus one in place of a brush handle, so the class paints the
  // button face.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc);
}

Dpi screen_dpi() {
  Dpi dpi;
  HDC screen = GetDC(nullptr);
  dpi.dots_per_inch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace vostrel
