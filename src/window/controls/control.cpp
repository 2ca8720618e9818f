/*
 * Wraps a Win32 child window whose place is kept in twips and converted through the Dpi given to
 * create, which later calls reach through dpi_. create must run first: every other method uses
 * hwnd_ and dpi_, which stay null until then. Each single-field setter reads the whole place back
 * from the window, changes one field and moves the full rectangle, so the other three fields keep
 * what the window holds.
 */
#include "window/controls/control.h"

#include "text/wide.h"

namespace vostrel {

ATOM register_control_class(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one is the form a class brush takes for a system colour, so the
  // background follows the dialog face colour.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  return RegisterClassExW(&wc);
}

void Control::create(HWND parent, const wchar_t* window_class, DWORD style, DWORD ex_style, const TwipsRect& place,
                     const Dpi& dpi, int id, const Text& text) {
  dpi_ = &dpi;
  id_ = id;
  // WS_CHILD and WS_CLIPSIBLINGS are always added to the caller's style; the control id goes in
  // the menu parameter, where a child window takes its id.
  hwnd_ = CreateWindowExW(ex_style, window_class, wide(text), style | WS_CHILD | WS_CLIPSIBLINGS,
                          dpi.to_pixels(place.left), dpi.to_pixels(place.top), dpi.to_pixels(place.width),
                          dpi.to_pixels(place.height), parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

TwipsRect Control::place() const {
  RECT r{};
  GetWindowRect(hwnd_, &r);
  // GetWindowRect answers in screen coordinates; mapping both corners into the parent gives client
  // coordinates, the frame create placed the window in.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return {dpi_->to_twips(r.left), dpi_->to_twips(r.top), dpi_->to_twips(r.right - r.left),
          dpi_->to_twips(r.bottom - r.top)};
}

void Control::move(const TwipsRect& p) {
  SetWindowPos(hwnd_, nullptr, dpi_->to_pixels(p.left), dpi_->to_pixels(p.top), dpi_->to_pixels(p.width),
               dpi_->to_pixels(p.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::set_left(float twips) {
  TwipsRect p = place();
  p.left = twips;
  move(p);
}
void Control::set_top(float twips) {
  TwipsRect p = place();
  p.top = twips;
  move(p);
}
void Control::set_width(float twips) {
  TwipsRect p = place();
  // A negative width becomes zero before the move.
  p.width = twips < 0 ? 0 : twips;
  move(p);
}
void Control::set_height(float twips) {
  TwipsRect p = place();
  p.height = twips < 0 ? 0 : twips;
  move(p);
}

bool Control::visible() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
void Control::set_visible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
bool Control::enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
void Control::set_enabled(bool enabled) { EnableWindow(hwnd_, enabled); }

Text Control::text() const {
  const int length = GetWindowTextLengthW(hwnd_);
  // One extra character for the terminator GetWindowTextW writes; the result is cut at n, the
  // characters actually copied, not at length.
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  const int n = GetWindowTextW(hwnd_, buffer.data(), length + 1);
  return from_wide(buffer.c_str(), static_cast<size_t>(n));
}

void Control::set_text(const Text& text) { SetWindowTextW(hwnd_, wide(text)); }
void Control::set_font(HFONT font) { SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

}  // namespace vostrel
