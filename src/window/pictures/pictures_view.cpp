// The pictures window's tiles' area: tiles in rows that fill its width, each
// picture centred in its tile with its number under it, scrolled when they
// do not fit; the one picture alone at the area's size; the tooltips of the
// tiles that cannot be read. Painted whole into a bitmap, without flicker.
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "text/number_text.h"
#include "text/wide.h"
#include "window/pictures/pictures_window.h"

namespace vostrel {
namespace {

// The tiles' area is painted in kAreaColour; a tile listed but not yet decoded is filled with
// kPendingColour, an unreadable one with kFaultColour, and the highlighted tile is framed in
// kHighlightColour.
constexpr COLORREF kAreaColour = RGB(40, 40, 40);
constexpr COLORREF kLabelColour = RGB(225, 225, 225);
constexpr COLORREF kPendingColour = RGB(64, 64, 64);
constexpr COLORREF kFaultColour = RGB(110, 36, 36);
constexpr COLORREF kHighlightColour = RGB(255, 196, 0);

// ExtTextOutW with ETO_OPAQUE and no characters fills `r` with the background colour, so no brush
// is made; the DC keeps `colour` as its background colour afterwards.
void fill(HDC dc, const RECT& r, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Draws `width` nested one-pixel outlines, shrinking `r` by one each time, so the band lies inside
// `r`: width 3 covers its outer three pixels on each side.
void frame(HDC dc, RECT r, int width, COLORREF colour) {
  for (int i = 0; i < width; ++i) {
    fill(dc, {r.left, r.top, r.right, r.top + 1}, colour);
    fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
    fill(dc, {r.left, r.top, r.left + 1, r.bottom}, colour);
    fill(dc, {r.right - 1, r.top, r.right, r.bottom}, colour);
    InflateRect(&r, -1, -1);
  }
}

// DT_NOPREFIX shows an ampersand in a name as itself instead of underlining the next character.
void draw_text(HDC dc, const Text& text, RECT r, UINT format) {
  std::wstring w = to_wstring(text);
  DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r, format | DT_NOPREFIX);
}

// Draws a tile's pixels into `box`, fitted and centred; stretched when the
// box is larger than the tile.
void draw_pixels(HDC dc, const PictureTile& tile, const RECT& box) {
  // A tile still being read has no pixels; paint_tile has already filled its box with the pending
  // colour.
  if (tile.pixels.empty()) return;
  const int bw = box.right - box.left;
  const int bh = box.bottom - box.top;
  const TileSize fit = fitted_size(tile.width, tile.height, {bw, bh});
  // The fitted size is clamped to the box, so the picture never spills over it; a box 200 wide
  // holding a picture 160 wide leaves 20 pixels on each side.
  const int w = std::min(fit.width, bw);
  const int h = std::min(fit.height, bh);
  const int x = box.left + (bw - w) / 2;
  const int y = box.top + (bh - h) / 2;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = tile.width;
  info.bmiHeader.biHeight = -tile.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // 32 bits per pixel with BI_RGB: `pixels` must hold width × height four-byte values.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (w == tile.width && h == tile.height) {
    // A tile at its own size, as every tile but the enlarged view's stand-in.
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                      tile.pixels.data(), &info, DIB_RGB_COLORS);
    return;
  }
  // HALFTONE averages source pixels, so a picture shrunk or stretched into the box stays smooth;
  // the brush origin is reset after choosing that mode.
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchDIBits(dc, x, y, w, h, 0, 0, tile.width, tile.height, tile.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

// One text line of the window's font, as measured by measure_font.
int PicturesWindow::label_height() const { return line_pixels_; }

void PicturesWindow::measure_font() {
  // Measured once: the tiles' places are asked for at every paint and event.
  HDC dc = GetDC(hwnd_);
  // Falls back to the stock GUI font when the setup gives none, as paint does, and restores the
  // DC's old object before releasing it.
  HGDIOBJ old = SelectObject(dc, setup_.font ? setup_.font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // At least 1 pixel, so labels and cells never have zero height.
  line_pixels_ = std::max<int>(metrics.tmHeight, 1);
}

TileSize PicturesWindow::tile_size() const {
  const TileSize at96 = kTileSizes[tile_step_];
  // Scales the 96-dpi size of the current step: 160 at 144 dpi gives MulDiv(160, 144, 96) = 240.
  return {MulDiv(at96.width, dpi_.dots_per_inch, 96), MulDiv(at96.height, dpi_.dots_per_inch, 96)};
}

// The band between the heading and status lines. When the client is too short it collapses instead
// of inverting: with a client height of 50 and a band of 40, top is min(40, 50) = 40 and bottom is
// max(10, 40) = 40.
RECT PicturesWindow::area() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  const int line = label_height();
  const int gap = dpi_.to_pixels(60);
  return {0, std::min(gap + line + gap, static_cast<int>(client.bottom)), client.right,
          std::max(static_cast<int>(client.bottom) - (gap + line + gap), gap + line + gap)};
}

// A cell is the tile plus spacing; its height also holds the number label.
int PicturesWindow::cell_width() const { return tile_size().width + dpi_.to_pixels(120); }
int PicturesWindow::cell_height() const { return tile_size().height + label_height() + dpi_.to_pixels(150); }

// The left margin is taken off once, and there is always at least one column: 1000 pixels of
// width, a 20-pixel margin and 240-pixel cells give 980 / 240 = 4.
int PicturesWindow::columns() const {
  const RECT a = area();
  return std::max(1, static_cast<int>(a.right - a.left - dpi_.to_pixels(120)) / cell_width());
}

// Zero while enlarged, so the scroll range collapses; rows round up, so 10 tiles in 4 columns take
// 3 rows, plus a bottom margin.
int PicturesWindow::content_height() const {
  if (enlarged_) return 0;
  const int rows = (tile_count() + columns() - 1) / columns();
  return rows * cell_height() + dpi_.to_pixels(120);
}

void PicturesWindow::update_scroll() {
  if (!hwnd_) return;
  const RECT a = area();
  const int page = std::max(static_cast<int>(a.bottom - a.top), 1);
  const int most = std::max(content_height() - page, 0);
  // scroll_ is kept within [0, content − page], so a shrinking list or a growing window never
  // leaves it past the end.
  scroll_ = std::clamp(scroll_, 0, most);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
  info.nMin = 0;
  // The range is inclusive, so content_height − 1; SIF_DISABLENOSCROLL leaves the bar shown but
  // disabled when everything fits.
  info.nMax = std::max(content_height() - 1, 0);
  info.nPage = static_cast<UINT>(page);
  info.nPos = scroll_;
  // Set only when it changes: the bar repaints at once.
  SCROLLINFO now{sizeof now, SIF_RANGE | SIF_PAGE | SIF_POS};
  if (GetScrollInfo(hwnd_, SB_VERT, &now) && now.nMax == info.nMax && now.nPage == info.nPage && now.nPos == info.nPos)
    return;
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

// Clamped like update_scroll, and nothing happens when the position is unchanged; tooltips are
// rebuilt because their rectangles move with the scroll.
void PicturesWindow::scroll_to(int position) {
  const RECT a = area();
  const int most = std::max(content_height() - static_cast<int>(a.bottom - a.top), 0);
  position = std::clamp(position, 0, most);
  if (position == scroll_) return;
  scroll_ = position;
  update_scroll();
  update_tooltips();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// Keeps a gap above or below the tile: a tile whose top is 30 pixels above the area, with a gap of
// 10, scrolls the view up by 40.
void PicturesWindow::scroll_into_view(int index) {
  if (index < 0 || index >= tile_count() || enlarged_) return;
  const RECT a = area();
  const RECT r = tile_rect(index);
  const int gap = dpi_.to_pixels(60);
  if (r.top - gap < a.top)
    scroll_to(scroll_ - (a.top - r.top + gap));
  else if (r.bottom + gap > a.bottom)
    scroll_to(scroll_ + (r.bottom + gap - a.bottom));
}

// In client coordinates with the scroll taken off, so a rectangle may lie outside the area; it
// covers the tile and its label.
RECT PicturesWindow::tile_rect(int index) const {
  const TileSize t = tile_size();
  const RECT a = area();
  const int column = index % columns();
  const int row = index / columns();
  // The rows centred in the area's width.
  const int spare = std::max(0, static_cast<int>(a.right - a.left) - dpi_.to_pixels(120) - columns() * cell_width());
  const int left = a.left + dpi_.to_pixels(120) + spare / 2 + column * cell_width();
  const int top = a.top + dpi_.to_pixels(120) + row * cell_height() - scroll_;
  return {left, top, left + t.width, top + t.height + label_height()};
}

// A point outside the area returns -1 even if a scrolled-away tile's rectangle would hold it;
// otherwise each tile is tested in turn.
int PicturesWindow::tile_at(POINT client) const {
  const RECT a = area();
  if (!PtInRect(&a, client)) return -1;
  for (int i = 0; i < tile_count(); ++i) {
    const RECT r = tile_rect(i);
    if (PtInRect(&r, client)) return i;
  }
  return -1;
}

void PicturesWindow::set_highlight(int index) {
  // -1 clears the highlight; any other index out of range is ignored.
  if (index < -1 || index >= tile_count()) return;
  if (index == highlight_) return;
  highlight_ = index;
  // While enlarged, set_enlarged(true) asks for the newly highlighted picture at the view's size,
  // instead of scrolling.
  if (enlarged_) {
    set_enlarged(true);  // the next picture, alone
    return;
  }
  scroll_into_view(index);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

TileSize PicturesWindow::enlarged_size() const {
  const RECT a = area();
  const int margin = dpi_.to_pixels(120);
  // The area less a margin on each side and the label line, at least 1 pixel each way, so the
  // worker is never asked for an empty size.
  return {std::max(1, static_cast<int>(a.right - a.left) - 2 * margin),
          std::max(1, static_cast<int>(a.bottom - a.top) - 2 * margin - label_height())};
}

void PicturesWindow::paint(HDC target, const RECT& update) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  RECT r{};
  if (!IntersectRect(&r, &update, &client)) return;
  // Only what was invalidated (a tile read, say), drawn into a bitmap of its size.
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  SetViewportOrgEx(dc, -r.left, -r.top, nullptr);
  HGDIOBJ old_font = SelectObject(dc, setup_.font ? setup_.font : GetStockObject(DEFAULT_GUI_FONT));
  // Outside the area (the heading and status bands) the window's face colour shows.
  fill(dc, r, GetSysColor(COLOR_BTNFACE));
  const RECT a = area();
  RECT shown_area{};
  if (IntersectRect(&shown_area, &a, &r)) {
    fill(dc, shown_area, kAreaColour);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kLabelColour);
    // In the client's coordinates, which the viewport's origin maps onto the bitmap.
    IntersectClipRect(dc, shown_area.left, shown_area.top, shown_area.right, shown_area.bottom);
    const Text message = message_text();
    if (!message.empty()) {
      // A message (no recording, no folder, or the listing's state) takes the place of tiles.
      draw_text(dc, message, a, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    } else if (enlarged_) {
      paint_enlarged(dc, a);
    } else {
      const int margin = dpi_.to_pixels(60);
      for (int i = 0; i < tile_count(); ++i) {
        RECT cell = tile_rect(i);
        InflateRect(&cell, margin, margin);  // its highlight's frame
        RECT meets{};
        // Only tiles whose enlarged cell, frame included, meets the invalidated part are drawn.
        if (IntersectRect(&meets, &cell, &shown_area)) paint_tile(dc, i, tile_rect(i));
      }
    }
    SelectClipRgn(dc, nullptr);
  }
  // The source is taken at r.left, r.top because the viewport origin maps those coordinates onto
  // the bitmap's corner.
  BitBlt(target, r.left, r.top, width, height, dc, r.left, r.top, SRCCOPY);
  // The old objects go back in before deletion: a bitmap still selected into a DC cannot be
  // deleted.
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Three states: not ok means unreadable, ok without pixels means still being read, and otherwise
// the pixels are drawn; the label numbers tiles from 1.
void PicturesWindow::paint_tile(HDC dc, int index, const RECT& cell) {
  const DecodedPicture& p = shown_->pictures[static_cast<size_t>(index)];
  const RECT box{cell.left, cell.top, cell.right, cell.bottom - label_height()};
  if (!p.ok()) {
    fill(dc, box, kFaultColour);
    draw_text(dc, u"読めません", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else if (p.tile.pixels.empty()) {
    fill(dc, box, kPendingColour);
  } else {
    draw_pixels(dc, p.tile, box);
  }
  const RECT label{cell.left, box.bottom, cell.right, cell.bottom};
  draw_text(dc, group_thousands(index + 1), label, DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
  if (index == highlight_) {
    const int width = std::max(2, dpi_.to_pixels(45));
    RECT around = cell;
    // The frame is at least 2 pixels wide and sits outside the cell with a one-pixel gap, inside
    // the margin that paint inflates each cell by.
    InflateRect(&around, width + 1, width + 1);
    frame(dc, around, width, kHighlightColour);
  }
}

void PicturesWindow::paint_enlarged(HDC dc, const RECT& a) {
  const DecodedPicture* p = picture(highlight_);
  if (!p) return;
  const int margin = dpi_.to_pixels(120);
  const RECT box{a.left + margin, a.top + margin, a.right - margin, a.bottom - margin - label_height()};
  if (!p->ok()) {
    draw_text(dc, u"読めません（" + p->reason + u"）", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  } else {
    // The picture read at the view's size is used only while it belongs to the highlighted index;
    // until then the tile is stretched.
    const bool read = enlarged_picture_ && enlarged_picture_->ok() && enlarged_index_ == highlight_;
    draw_pixels(dc, read ? enlarged_picture_->tile : p->tile, box);
  }
  const RECT label{a.left, box.bottom, a.right, a.bottom - margin / 2};
  draw_text(dc, group_thousands(highlight_ + 1) + u" / " + group_thousands(tile_count()), label,
            DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
}

void PicturesWindow::update_tooltips() {
  if (!tooltips_) return;
  const bool any_fault = shown_ && std::any_of(shown_->pictures.begin(), shown_->pictures.end(),
                                               [](const DecodedPicture& p) { return !p.ok(); });
  // Nothing to do when no tile is unreadable and no tools exist from before.
  if (!any_fault && SendMessageW(tooltips_, TTM_GETTOOLCOUNT, 0, 0) == 0) return;
  TTTOOLINFOW tool{sizeof tool};
  // Index 0 is asked for each time, since deleting a tool moves the next one to 0; `tool` is reset
  // because the enumeration fills it.
  while (SendMessageW(tooltips_, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) {
    SendMessageW(tooltips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    tool = TTTOOLINFOW{sizeof tool};
  }
  if (enlarged_) return;
  const RECT a = area();
  for (int i = 0; i < tile_count(); ++i) {
    const DecodedPicture& p = shown_->pictures[static_cast<size_t>(i)];
    if (p.ok()) continue;
    RECT r = tile_rect(i);
    // Unreadable tiles scrolled out of the area get no tool, and the rest are clipped to it; uId
    // is index + 1, which tooltip_texts turns back into the index.
    if (!IntersectRect(&r, &r, &a)) continue;
    std::wstring reason = to_wstring(shown_->listing.pictures[static_cast<size_t>(i)].name + u": " + p.reason);
    TTTOOLINFOW add{sizeof add};
    add.uFlags = TTF_SUBCLASS;
    add.hwnd = hwnd_;
    add.uId = static_cast<UINT_PTR>(i) + 1;
    add.rect = r;
    add.lpszText = reason.data();
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&add));
  }
}

// One text per tile, empty where no tool exists; each tool's text is read into a 512-character
// buffer.
std::vector<Text> PicturesWindow::tooltip_texts() const {
  std::vector<Text> texts(static_cast<size_t>(tile_count()));
  if (!tooltips_) return texts;
  const int count = static_cast<int>(SendMessageW(tooltips_, TTM_GETTOOLCOUNT, 0, 0));
  for (int t = 0; t < count; ++t) {
    wchar_t buffer[512] = {};
    TTTOOLINFOW tool{sizeof tool};
    tool.lpszText = buffer;
    if (!SendMessageW(tooltips_, TTM_ENUMTOOLSW, static_cast<WPARAM>(t), reinterpret_cast<LPARAM>(&tool))) continue;
    const size_t index = tool.uId - 1;
    // The bounds check drops any id beyond the tile count, including 0, which wraps to a huge
    // size_t.
    if (index < texts.size()) texts[index] = from_wide(buffer);
  }
  return texts;
}

}  // namespace vostrel
