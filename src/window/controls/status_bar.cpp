/*
 * Lays out and fills a four-part status bar: a text panel taking the free width, the selection
 * panel, the date and the time. The setters keep each text in a member. A setter sends just its
 * own part when the widths can stay, and calls fit when a panel may need to grow. fit works out
 * every edge again from the parent's client width and sends all four texts again. update_clock
 * reads the local date and time and lays out again only when either text changed, so it can be
 * called often.
 */
#include "window/controls/status_bar.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "text/wide.h"

namespace vostrel {
namespace {

// Formats the current local time in the user's locale: the short date when `date` is true,
// otherwise hours and minutes without seconds.
Text now_as(bool date) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t buffer[128] = {};
  if (date) GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, buffer, 128, nullptr);
  else GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, buffer, 128);
  return from_wide(buffer);
}

}  // namespace

void StatusBar::create(HWND parent, const Dpi& dpi, int id) {
  Control::create(parent, STATUSCLASSNAMEW, WS_VISIBLE | SBARS_SIZEGRIP, 0, {}, dpi, id);
  // date_ and time_ start empty, so the first reading normally differs from them and reaches fit,
  // which sets up the parts.
  update_clock();
}

void StatusBar::set_panel_text(const Text& text) {
  panel_text_ = text;
  SendMessageW(hwnd_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide(panel_text_)));
}

void StatusBar::set_selection_text(const Text& text) {
  if (text == selection_text_) return;
  // Compared in characters: only a longer text can need a wider panel, while a shorter one is sent
  // to part 1 alone, its width held by the sample figure in fit.
  const bool wider = text.size() > selection_text_.size();
  selection_text_ = text;
  if (wider) fit();  // the panel grows for more than 9999.9 GB
  else SendMessageW(hwnd_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(wide(selection_text_)));
}

void StatusBar::update_clock() {
  const Text date = now_as(true);
  const Text time = now_as(false);
  // Unchanged texts skip the layout, which measures text and sends all four parts again.
  if (date == date_ && time == time_) return;
  date_ = date;
  time_ = time;
  fit();
}

int StatusBar::text_width(const Text& text) const {
  HDC dc = GetDC(hwnd_);
  // The DC from GetDC starts with the default font, so the bar's own font is selected to measure,
  // and the old object goes back before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, wide(text), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return size.cx + 12;  // borders and padding of a panel
}

void StatusBar::fit() {
  SendMessageW(hwnd_, WM_SIZE, 0, 0);  // a status bar docks itself to its parent's bottom edge
  RECT client{};
  GetClientRect(GetParent(hwnd_), &client);
  // 1440 twips is one inch: at 96 DPI the date and time panels are at least 96 pixels wide.
  const int minimum = dpi_->to_pixels(1440);
  const int date_width = std::max(minimum, text_width(date_));
  const int time_width = std::max(minimum, text_width(time_));
  // As wide as the widest figure it shows, so that it does not jump as the
  // selection changes.
  const int selection_width = std::max(text_width(u"選択 00,000 件 0000.0 GB"), text_width(selection_text_));
  // SB_SETPARTS takes each part's right edge, and -1 makes the last part reach the bar's end.
  // Edges are laid from the right: with a client width of 800, 96-pixel date and time panels and a
  // 200-pixel selection panel, they are 408, 608, 704, -1, each clamped at 0 on a narrow window.
  int edges[4];
  edges[3] = -1;
  edges[2] = std::max(0, static_cast<int>(client.right) - time_width);
  edges[1] = std::max(0, edges[2] - date_width);
  edges[0] = std::max(0, edges[1] - selection_width);
  SendMessageW(hwnd_, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges));
  SendMessageW(hwnd_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide(panel_text_)));
  SendMessageW(hwnd_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(wide(selection_text_)));
  SendMessageW(hwnd_, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(wide(date_)));
  SendMessageW(hwnd_, SB_SETTEXTW, 3, reinterpret_cast<LPARAM>(wide(time_)));
}

}  // namespace vostrel
