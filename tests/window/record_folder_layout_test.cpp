// The record folder window at 96 and 144 DPI: at its least size every
// control shows whole on every page (captions, headers, the disk bar's notes,
// a message that wraps) and nothing overlaps; a wider window gives its width
// to the title columns; it opens within the screen, leaving the main
// window's list in view.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "text/wide.h"
#include "window/record_folder/record_folder_window.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

struct Child {
  HWND hwnd;
  RECT rect;  // in the window's client area
  Text text;
  Text window_class;
};

std::vector<Child> visible_children(HWND window) {
  std::vector<Child> children;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    Child child{c, {}, {}, {}};
    GetWindowRect(c, &child.rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&child.rect), 2);
    wchar_t text[512] = {};
    GetWindowTextW(c, text, 512);
    child.text = from_wide(text);
    wchar_t name[64] = {};
    GetClassNameW(c, name, 64);
    child.window_class = from_wide(name);
    children.push_back(child);
  }
  return children;
}

SIZE text_size(HWND window, HFONT font, const Text& text, int width = 0) {
  HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, wide(text), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {r.right - r.left, r.bottom - r.top};
}

bool overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class RecordFolderLayout : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  RecordFolderLayout() : dpi_{GetParam()} {
    // The program's UI font as it would be at this DPI.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC screen = GetDC(nullptr);
    const int screen_dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi_.dots_per_inch, screen_dpi);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    // The main window: its list on the right, beside the detail pane.
    main_ = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, dpi_.to_pixels(9000),
                            dpi_.to_pixels(6000), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    list_ = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, dpi_.to_pixels(3000), 0, dpi_.to_pixels(5800),
                            dpi_.to_pixels(5500), main_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Drive figures that give the disk bar two notes.
    desktop.drive = DriveSpace{};
  }
  ~RecordFolderLayout() override {
    window_.reset();
    DestroyWindow(main_);
    DeleteObject(font_);
  }

  RecordFolderWindow& open() {
    for (const char16_t* name : {u"20-01-01-21-00-00-A", u"20-01-08-21-00-00-B"}) {
      add_recording({name, u"ドラマ"});
      write_video(name, 1 << 20);
    }
    RecordFolderSnapshot snapshot;
    snapshot.recordfolder = record_folder();
    snapshot.folder_names = {u"20-01-01-21-00-00-A", u"20-01-08-21-00-00-B"};
    RecordFolderWindow::Setup setup;
    setup.caption = u"録画フォルダ - vostrel";
    setup.font = font_;
    setup.main_list = list_;
    setup.dots_per_inch = dpi_.dots_per_inch;
    window_ = std::make_unique<RecordFolderWindow>(desktop, setup);
    EXPECT_TRUE(window_->open(main_, snapshot));
    MSG message;
    for (int i = 0; i < 5000 && !window_->showing_last_reading(); ++i) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(2);
    }
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return *window_;
  }

  void resize(HWND window, SIZE outer) {
    SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  SIZE least_size(HWND window) {
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.ptMinTrackSize.x, info.ptMinTrackSize.y};
  }

  // Every visible control within the client area, apart from the others
  // (the pages lie on the tabs), and its text whole.
  void expect_nothing_cut(RecordFolderWindow& w) {
    RECT client{};
    GetClientRect(w.hwnd(), &client);
    const std::vector<Child> children = visible_children(w.hwnd());
    for (size_t i = 0; i < children.size(); ++i) {
      const Child& c = children[i];
      SCOPED_TRACE(to_utf8(c.window_class) + " " + to_utf8(c.text));
      EXPECT_GE(c.rect.left, 0);
      EXPECT_GE(c.rect.top, 0);
      EXPECT_LE(c.rect.right, client.right);
      EXPECT_LE(c.rect.bottom, client.bottom);
      const int width = c.rect.right - c.rect.left;
      const int height = c.rect.bottom - c.rect.top;
      EXPECT_GT(width, 0);
      EXPECT_GT(height, 0);
      if (c.window_class == u"SysTabControl32") continue;
      for (size_t j = i + 1; j < children.size(); ++j) {
        if (children[j].window_class != u"SysTabControl32") {
          EXPECT_FALSE(overlap(c.rect, children[j].rect)) << to_utf8(children[j].text);
        }
      }
      if (c.window_class == u"Button") {
        EXPECT_GE(width, text_size(w.hwnd(), font_, c.text).cx + dpi_.to_pixels(120));
      } else if (c.window_class == u"Static" && (c.text.find(u"(&") != Text::npos)) {
        Text shown = c.text;  // a label: its access key's "&" does not show
        shown.erase(shown.find(u'&'), 1);
        EXPECT_GE(width, text_size(w.hwnd(), font_, shown).cx);
      } else if (c.window_class == u"Static" && !c.text.empty() && c.hwnd != GetDlgItem(w.hwnd(), 2) &&
                 c.hwnd != GetDlgItem(w.hwnd(), 5)) {
        // The figures, a message, the advice: wrapped, every line shows.
        EXPECT_GE(height, text_size(w.hwnd(), font_, c.text, width).cy);
      } else if (c.window_class == u"SysListView32") {
        const HWND header = ListView_GetHeader(c.hwnd);
        for (int k = 0; k < Header_GetItemCount(header); ++k) {
          wchar_t caption[64] = {};
          HDITEMW item{};
          item.mask = HDI_TEXT;
          item.pszText = caption;
          item.cchTextMax = 64;
          Header_GetItem(header, k, &item);
          RECT r{};
          Header_GetItemRect(header, k, &r);
          EXPECT_GE(r.right - r.left, text_size(w.hwnd(), font_, from_wide(caption)).cx + dpi_.to_pixels(180))
              << to_utf8(from_wide(caption));
        }
      } else if (c.window_class == u"VostrelDiskBar") {
        // The bar, two lines of legend and its notes, wrapped.
        const Text note = w.disk_bar().legend_text();
        const Text notes = note.substr(note.rfind(u'\n') == Text::npos ? 0 : note.rfind(u'\n') + 1);
        ASSERT_FALSE(notes.empty());
        EXPECT_GE(height, dpi_.to_pixels(1020) + text_size(w.hwnd(), font_, notes, width).cy);
      }
    }
  }

  Dpi dpi_;
  HFONT font_ = nullptr;
  HWND main_ = nullptr;
  HWND list_ = nullptr;
  std::unique_ptr<RecordFolderWindow> window_;
};

TEST_P(RecordFolderLayout, AtItsLeastSizeEveryControlShowsWhole) {
  RecordFolderWindow& w = open();
  resize(w.hwnd(), least_size(w.hwnd()));
  // A message on the plan page, which wraps on a line of its own.
  w.plan_size_edit().set_text(u"1" + Text(20, u'0'));
  w.propose();
  ASSERT_NE(w.plan_size_message(), u"");
  for (const auto page : {RecordFolderWindow::kSeriesPage, RecordFolderWindow::kLargestPage,
                          RecordFolderWindow::kPlanPage, RecordFolderWindow::kCheckPage}) {
    SCOPED_TRACE(page);
    w.show_page(page);
    expect_nothing_cut(w);
  }
}

TEST_P(RecordFolderLayout, TheTitleColumnsTakeTheWidthThatIsLeft) {
  RecordFolderWindow& w = open();
  const SIZE least = least_size(w.hwnd());
  for (const int extra : {0, 600}) {
    SCOPED_TRACE(extra);
    resize(w.hwnd(), {least.cx + dpi_.to_pixels(extra * 15), least.cy});
    for (const auto page : {RecordFolderWindow::kSeriesPage, RecordFolderWindow::kLargestPage}) {
      w.show_page(page);
      const HWND list = w.list(page).hwnd();
      RECT client{};
      GetClientRect(list, &client);
      int columns = 0;
      const HWND header = ListView_GetHeader(list);
      for (int k = 0; k < Header_GetItemCount(header); ++k) columns += ListView_GetColumnWidth(list, k);
      // No room left over beside the columns, but for a scroll bar's.
      EXPECT_GE(columns, client.right - GetSystemMetrics(SM_CXVSCROLL) - 2) << page;
    }
  }
}

TEST_P(RecordFolderLayout, ItOpensOnTheScreenBesideOrOverTheRightOfTheMainList) {
  RecordFolderWindow& w = open();
  RECT window{}, list{};
  GetWindowRect(w.hwnd(), &window);
  GetWindowRect(list_, &list);
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(w.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  EXPECT_GE(window.left, work.left);
  EXPECT_GE(window.top, work.top);
  EXPECT_LE(window.right, work.right);
  EXPECT_LE(window.bottom, work.bottom);
  // The list's left half stays in view: the recordings' titles.
  EXPECT_GE(window.left, (list.left + list.right) / 2);
}

INSTANTIATE_TEST_SUITE_P(Dpi, RecordFolderLayout, ::testing::Values(96, 144));

}  // namespace
}  // namespace vostrel::test
