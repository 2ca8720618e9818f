// The record folder window's layout: where each control goes for the
// window's size, the least size at which every control shows whole, and
// where and how large the window opens. Texts are measured in the window's
// font, so that nothing is cut at any DPI or font size.
#include <commctrl.h>

#include <algorithm>

#include "records/japanese_words.h"
#include "text/wide.h"
#include "window/record_folder/record_folder_window.h"

namespace vostrel {
namespace {

constexpr float kClientWidth = 11400;  // the size it opens at, where the screen has room
constexpr float kClientHeight = 9000;
constexpr float kMargin = 120;
constexpr float kGap = 60;
constexpr float kButtonHeight = 400;
constexpr float kLeastButtonWidth = 1500;
constexpr float kLeastListRows = 4;  // besides its header

// A caption as it shows: without the "&" that marks its access key.
Text shown_caption(const Text& caption) {
  Text shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace

float RecordFolderWindow::text_width(const Text& text) const {
  HDC dc = GetDC(hwnd_);
  const HGDIOBJ old =
      SelectObject(dc, setup_.font ? static_cast<HGDIOBJ>(setup_.font) : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc, wide(text), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return dpi_.to_twips(size.cx);
}

float RecordFolderWindow::text_height(const Text& text, float width) const {
  if (text.empty()) return 0;
  HDC dc = GetDC(hwnd_);
  const HGDIOBJ old =
      SelectObject(dc, setup_.font ? static_cast<HGDIOBJ>(setup_.font) : GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, std::max(1, dpi_.to_pixels(width)), 0};
  DrawTextW(dc, wide(text), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return dpi_.to_twips(r.bottom - r.top);
}

float RecordFolderWindow::line_height() const { return std::max(300.0f, text_height(u"録", 10000) + dpi_.to_twips(4)); }

RecordFolderWindow::Metrics RecordFolderWindow::metrics() const {
  Metrics m;
  m.line = line_height();
  const float edge = dpi_.to_twips(8);  // an edit's border and inner margins
  m.row = std::max(330.0f, m.line + dpi_.to_twips(6));
  m.size_label = text_width(shown_caption(plan_size_label_.text())) + kGap;
  m.size_edit = text_width(u"1000000000.00") + 2 * edge;
  m.keep_label = text_width(shown_caption(plan_keep_label_.text())) + kGap;
  m.keep_edit = text_width(u"100000") + 2 * edge;
  m.plan_button = std::max(1100.0f, text_width(shown_caption(plan_button_.text())) + 2 * 240);
  m.select_button = std::max(kLeastButtonWidth, text_width(shown_caption(select_button_.text())) + 2 * 240);
  m.read_button = std::max(kLeastButtonWidth, text_width(shown_caption(read_button_.text())) + 2 * 240);
  m.button = std::max(kButtonHeight, m.line + dpi_.to_twips(10));
  // The tabs' frame around a page, and their captions side by side.
  RECT outer{0, 0, 1000, 1000};
  RECT inner = outer;
  TabCtrl_AdjustRect(tabs_, FALSE, &inner);
  m.tab_frame_width = dpi_.to_twips((inner.left - outer.left) + (outer.right - inner.right));
  m.tab_frame_height = dpi_.to_twips((inner.top - outer.top) + (outer.bottom - inner.bottom));
  for (int i = 0; i < kPages; ++i) {
    RECT r{};
    TabCtrl_GetItemRect(tabs_, i, &r);
    m.tab_captions += dpi_.to_twips(r.right - r.left);
  }
  return m;
}

float RecordFolderWindow::plan_row_width(const Metrics& m) const {
  return m.size_label + m.size_edit + kMargin + m.keep_label + m.keep_edit + kMargin + m.plan_button;
}

float RecordFolderWindow::plan_rows_width(const Metrics& m) const {
  // In a narrow window the count and the button go on a second row.
  return std::max(m.size_label + m.size_edit, m.keep_label + m.keep_edit + kMargin + m.plan_button);
}

float RecordFolderWindow::advice_height(float width) const {
  // The longest advice, so that the list keeps its height as the focus moves.
  float height = 0;
  for (const FindingKind kind :
       {FindingKind::no_metadata, FindingKind::bad_metadata, FindingKind::no_video, FindingKind::empty_video,
        FindingKind::stuck_recording, FindingKind::undeletable, FindingKind::duplicate}) {
    height = std::max(height, text_height(japanese_kind_label(kind) + u": " + japanese_advice(kind), width));
  }
  return height;
}

void RecordFolderWindow::minimum_size(POINT& size) const {
  const Metrics m = metrics();
  const float page_width = std::max(plan_rows_width(m), m.tab_captions);
  const float width =
      2 * kMargin + std::max({m.tab_frame_width + page_width, m.select_button + kMargin + m.read_button});
  const float inner = width - 2 * kMargin;
  const float page = inner - m.tab_frame_width;
  // The plan page is the tallest: its row, a message of two lines, a list
  // of a few rows and the figures under it, as long as they may be.
  DriveSpace drive{uint64_t{1} << 40, uint64_t{1} << 30, uint64_t{1} << 30, 1};
  Plan plan;
  plan.short_bytes = 1;
  const float rows = plan_row_width(m) <= page ? m.row : 2 * m.row + kGap;
  const float plan_page = rows + kGap + 2 * m.line + kGap + (kLeastListRows + 1) * m.line + kGap +
                          text_height(japanese_plan_summary(plan, drive, true, true), page);
  const float check_page = (kLeastListRows + 1) * m.line + kGap + advice_height(page);
  const float height = kMargin + m.line + kGap + disk_bar_.height_for(inner) + kGap + m.line + kGap +
                       m.tab_frame_height + std::max(plan_page, check_page) + kMargin + m.button + kMargin;
  RECT outer{0, 0, dpi_.to_pixels(width), dpi_.to_pixels(height)};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
  size = {outer.right - outer.left, outer.bottom - outer.top};
}

void RecordFolderWindow::place_beside(HWND main_window) {
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(main_window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const int work_width = work.right - work.left;
  const int work_height = work.bottom - work.top;
  // Its usual size, within the screen and no smaller than its least.
  RECT outer{0, 0, dpi_.to_pixels(kClientWidth), dpi_.to_pixels(kClientHeight)};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
  POINT least{};
  minimum_size(least);
  int width = std::max(std::min(static_cast<int>(outer.right - outer.left), work_width), static_cast<int>(least.x));
  const int height =
      std::max(std::min(static_cast<int>(outer.bottom - outer.top), work_height), static_cast<int>(least.y));
  RECT main{};
  GetWindowRect(main_window, &main);
  int x;
  if (work.right - main.right >= width) {
    x = main.right;  // beside it, to the right
  } else if (main.left - work.left >= width) {
    x = main.left - width;  // or to the left
  } else {
    // Over the main window's right part, from the screen's right edge, and
    // narrowed where need be to leave the titles in the left half of its
    // list in view; no narrower than its least.
    RECT list{};
    if (setup_.main_list) GetWindowRect(setup_.main_list, &list);
    const int list_middle = setup_.main_list ? (list.left + list.right) / 2 : (main.left + main.right) / 2;
    width = std::clamp(static_cast<int>(work.right - list_middle), static_cast<int>(least.x), width);
    x = std::max(static_cast<int>(work.left), static_cast<int>(work.right - width));
  }
  const int y = std::clamp(static_cast<int>(main.top), static_cast<int>(work.top),
                           std::max(static_cast<int>(work.top), static_cast<int>(work.bottom - height)));
  SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RecordFolderWindow::layout() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const Metrics m = metrics();
  const float w = dpi_.to_twips(client.right);
  const float h = dpi_.to_twips(client.bottom);
  const float inner = std::max(w - 2 * kMargin, 0.0f);
  float y = kMargin;
  heading_.move({kMargin, y, inner, m.line});
  y += m.line + kGap;
  const float bar_height = disk_bar_.height_for(inner);
  disk_bar_.move({kMargin, y, inner, bar_height});
  y += bar_height + kGap;
  state_line_ = {kMargin, y, inner, m.line};
  show_reading_state(reading_ != nullptr);
  y += m.line + kGap;
  const float buttons_top = std::max(y, h - kMargin - m.button);
  select_button_.move({kMargin, buttons_top, m.select_button, m.button});
  read_button_.move({kMargin + m.select_button + kMargin, buttons_top, m.read_button, m.button});
  MoveWindow(tabs_, dpi_.to_pixels(kMargin), dpi_.to_pixels(y), dpi_.to_pixels(inner),
             std::max(0, dpi_.to_pixels(buttons_top - kMargin - y)), TRUE);
  // The page's area inside the tabs.
  RECT page{};
  GetWindowRect(tabs_, &page);
  MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&page), 2);
  TabCtrl_AdjustRect(tabs_, FALSE, &page);
  const TwipsRect area{dpi_.to_twips(page.left), dpi_.to_twips(page.top), dpi_.to_twips(page.right - page.left),
                       dpi_.to_twips(page.bottom - page.top)};
  const auto below = [](const TwipsRect& r, float top) {
    return TwipsRect{r.left, top, r.width, std::max(r.top + r.height - top, 0.0f)};
  };
  lists_[kSeriesPage].move(area);
  lists_[kLargestPage].move(area);

  // The check page: the list, and the advice for the focused finding under it.
  const float advice = advice_height(area.width);
  lists_[kCheckPage].move({area.left, area.top, area.width, std::max(area.height - advice - kGap, 0.0f)});
  advice_.move({area.left, area.top + area.height - advice, area.width, advice});

  // The plan page: its fields and button in a row (two in a narrow window),
  // a message on a line of its own while there is one, the list, and the
  // figures under it.
  float x = area.left;
  float top = area.top;
  plan_size_label_.move({x, top, m.size_label, m.row});
  x += m.size_label;
  plan_size_.move({x, top, m.size_edit, m.row});
  x += m.size_edit + kMargin;
  if (plan_row_width(m) > area.width) {
    x = area.left;
    top += m.row + kGap;
  }
  plan_keep_label_.move({x, top, m.keep_label, m.row});
  x += m.keep_label;
  plan_keep_.move({x, top, m.keep_edit, m.row});
  x += m.keep_edit + kMargin;
  plan_button_.move({x, top, m.plan_button, m.row});
  top += m.row + kGap;
  const float message = text_height(plan_message_.text(), area.width);
  plan_message_.move({area.left, top, area.width, message});
  if (message > 0) top += message + kGap;
  const float figures = std::max(m.line, text_height(plan_text_.text(), area.width));
  const TwipsRect rest = below(area, top);
  lists_[kPlanPage].move({rest.left, rest.top, rest.width, std::max(rest.height - figures - kGap, 0.0f)});
  plan_text_.move({area.left, area.top + area.height - figures, area.width, figures});
  for (ReportList& l : lists_) l.fit_columns(dpi_);
}

}  // namespace vostrel
