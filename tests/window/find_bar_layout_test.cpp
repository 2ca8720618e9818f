// The find bar in a narrow window: at its least width, at 96 and 144 DPI,
// the buttons and the result text show whole, the field keeps about ten
// full-width characters, and nothing overlaps; the main window goes no
// narrower than that.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "text/wide.h"
#include "window/main_window/find_bar.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

struct Child {
  HWND hwnd;
  RECT rect;  // in the bar's client area
  Text text;
};

std::vector<Child> children_of(HWND bar) {
  std::vector<Child> children;
  for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    Child child{c, {}, {}};
    GetWindowRect(c, &child.rect);
    MapWindowPoints(HWND_DESKTOP, bar, reinterpret_cast<POINT*>(&child.rect), 2);
    wchar_t text[128] = {};
    GetWindowTextW(c, text, 128);
    child.text = from_wide(text);
    children.push_back(child);
  }
  std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.rect.left < b.rect.left; });
  return children;
}

int text_width(HWND window, HFONT font, const Text& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide(text), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

class FindBarLayout : public ::testing::TestWithParam<int> {};

TEST_P(FindBarLayout, AtItsLeastWidthNothingIsCutOrOverlaps) {
  const Dpi dpi{GetParam()};
  // The program's UI font as it would be at this DPI.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = GetDC(nullptr);
  const int screen_dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi.dots_per_inch, screen_dpi);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 3000, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  FindBar bar;
  bar.create(parent, dpi, 1, font);
  bar.set_result(u"10,000 件");
  for (const float extra : {0.0f, 4000.0f}) {
    SCOPED_TRACE(extra);
    const float width = bar.minimum_width() + extra;
    bar.place(0, 0, width);
    const std::vector<Child> children = children_of(bar.hwnd());
    ASSERT_EQ(children.size(), 7u);
    const int bar_right = dpi.to_pixels(width);
    for (size_t i = 0; i < children.size(); ++i) {
      const Child& c = children[i];
      EXPECT_GE(c.rect.left, 0);
      EXPECT_LE(c.rect.right, bar_right) << to_utf8(c.text);
      if (i > 0) EXPECT_LE(children[i - 1].rect.right, c.rect.left) << to_utf8(c.text);
      // Every caption and the result show whole.
      if (i > 0) EXPECT_GE(c.rect.right - c.rect.left, text_width(parent, font, c.text)) << to_utf8(c.text);
    }
    // The field: about ten full-width characters at least, twice its usual width at most.
    const int field = children[0].rect.right - children[0].rect.left;
    EXPECT_GE(field, text_width(parent, font, u"ＮＨＫスペシャル番組"));
    EXPECT_LE(field, dpi.to_pixels(4800) + 1);
  }
  DestroyWindow(parent);
  DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(Dpi, FindBarLayout, ::testing::Values(96, 144));

class NarrowWindow : public WindowTest {};

TEST_F(NarrowWindow, GoesNoNarrowerThanTheFindBarNeeds) {
  add_recording({u"12-03-05-10-43-00-A", u"Weekly", u""});
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  MINMAXINFO limits{};
  SendMessageW(f.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  ASSERT_GT(limits.ptMinTrackSize.x, 0);
  // Resized narrower by the user (as a drag ends), the window takes its least width.
  SetWindowPos(f.hwnd(), nullptr, 0, 0, 100, 500, SWP_NOMOVE | SWP_NOZORDER);
  RECT outer{};
  GetWindowRect(f.hwnd(), &outer);
  EXPECT_EQ(outer.right - outer.left, limits.ptMinTrackSize.x);
  f.find().command();
  f.find_bar.set_result(u"見つかりません");
  const std::vector<Child> children = children_of(f.find_bar.hwnd());
  RECT bar{};
  GetClientRect(f.find_bar.hwnd(), &bar);
  for (const Child& c : children) EXPECT_LE(c.rect.right, bar.right) << to_utf8(c.text);
  EXPECT_GE(children.back().rect.right - children.back().rect.left,
            text_width(f.hwnd(), reinterpret_cast<HFONT>(SendMessageW(children.back().hwnd, WM_GETFONT, 0, 0)),
                       u"見つかりません"));
}

}  // namespace
}  // namespace vostrel::test
