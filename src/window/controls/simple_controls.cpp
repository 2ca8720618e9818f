#include "window/controls/simple_controls.h"

#include <windows.h>

#include <commctrl.h>

#include "text/wide.h"

namespace vostrel {

void Button::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& caption) {
  Control::create(parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, place, dpi, id, caption);
}

void CheckBox::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& caption) {
  Control::create(parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, place, dpi, id, caption);
}

CheckBox::~CheckBox() {
  if (brush_) DeleteObject(brush_);
}

bool CheckBox::checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void CheckBox::set_checked(bool checked) {
  SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::set_back_colour(COLORREF colour) {
  if (colour == back_colour_) return;
  back_colour_ = colour;
  if (brush_) DeleteObject(brush_);
  brush_ = nullptr;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH CheckBox::paint_background(HDC dc) {
  if (!brush_) brush_ = CreateSolidBrush(back_colour_);
  SetBkColor(dc, back_colour_);
  return brush_;
}

void TextBox::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& text, bool multi_line) {
  // A multi-line box wraps its text at the right edge.
  DWORD style = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
  style |= multi_line ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL;
  Control::create(parent, L"EDIT", style, WS_EX_CLIENTEDGE, place, dpi, id, text);
}

void ComboBox::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& text) {
  // The height of a combo box is that of its edit part plus the drop-down list.
  TwipsRect with_list = place;
  with_list.height = place.height * 6;
  Control::create(parent, L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
                  with_list, dpi, id, text);
}

void ComboBox::add(const Text& entry) { SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(entry))); }
int ComboBox::count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }
int ComboBox::current() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }
void ComboBox::set_current(int index) { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void ProgressBar::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id) {
  Control::create(parent, PROGRESS_CLASSW, 0, 0, place, dpi, id);
  set_maximum(100);
}
void ProgressBar::set_maximum(int maximum) {
  SendMessageW(hwnd_, PBM_SETRANGE32, 0, maximum);
  maximum_ = maximum;
  drawn_ = -1;
}

void ProgressBar::set_value(int value) {
  SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(value), 0);
  drawn_ = filled_pixels(value);
}

void ProgressBar::advance_to(int value) {
  if (filled_pixels(value) != drawn_) set_value(value);
}

int ProgressBar::filled_pixels(int value) const {
  // Measured against the client width, which the filled part never exceeds,
  // so the drawn edge lags the value by less than a pixel. Read each time:
  // the window may be resized in the middle of a scan.
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (maximum_ <= 0) return 0;
  return static_cast<int>(static_cast<long long>(client.right - client.left) * value / maximum_);
}
int ProgressBar::maximum() const { return static_cast<int>(SendMessageW(hwnd_, PBM_GETRANGE, FALSE, 0)); }
int ProgressBar::value() const { return static_cast<int>(SendMessageW(hwnd_, PBM_GETPOS, 0, 0)); }

}  // namespace vostrel
