/*
 * Draws a record folder's drive as one bar of four parts, with a legend of swatches and labels
 * below it and an optional wrapped note under that. The window class is registered on the first
 * create, and create stores the object in the window's user data so that the procedure can reach
 * paint. set_figures fills the parts, the total, the share switch and the note, then repaints.
 * height_for measures the legend lines and the note the same way paint lays them out.
 */
#include "window/record_folder/disk_bar.h"

#include <algorithm>

#include "text/number_text.h"
#include "text/wide.h"

namespace vostrel {
namespace {

constexpr wchar_t kDiskBarClass[] = L"VostrelDiskBar";
// Sizes in twips, turned into pixels through the DPI at each use.
constexpr float kBarHeight = 360;
constexpr float kLegendTop = 440;
constexpr float kLegendLine = 290;
constexpr float kSwatch = 180;

// Paint lays the parts out left to right in this order, so the free part comes last and takes the
// rounding remainder.
enum PartIndex { kRecordings, kBin, kOther, kFree };

// One brush per part, made from the theme's colours at each paint.
HBRUSH part_brush(int part) {
  // Returns a new brush that the caller must delete; any part other than the three named gets the
  // window colour.
  switch (part) {
    case kRecordings: return CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    case kBin: return CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_HIGHLIGHT));
    case kOther: return CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    default: return CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  }
}

void fill_part(HDC dc, const RECT& r, int part) {
  if (part == kBin) {
    // Hatch lines over the window colour, so the bin is told apart by more than colour.
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &r, back);
    DeleteObject(back);
    // Without transparent mode, the gaps between the hatch lines would take the device context's
    // background colour.
    SetBkMode(dc, TRANSPARENT);
  }
  HBRUSH brush = part_brush(part);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  // A system colour brush, so it is not deleted.
  HBRUSH frame = GetSysColorBrush(COLOR_WINDOWTEXT);
  FrameRect(dc, &r, frame);
}

Text share_text(uint64_t part, uint64_t total, bool shares) {
  // No share when the total is unknown (0) or shares are switched off.
  if (total == 0 || !shares) return u"";
  // Computes tenths of a percent, then rounds half up: for 1 of 3 bytes, 1000/3 = 333, (333+5)/10
  // = 33, giving " (33%)".
  const int percent = static_cast<int>((part * 1000 / total + 5) / 10);
  return u" (" + group_thousands(percent) + u"%)";
}

}  // namespace

void DiskBar::create(HWND parent, const Dpi& dpi, int id, HFONT font) {
  // The static local registers the class only once per process.
  static const ATOM registered = register_control_class(kDiskBarClass, &DiskBar::procedure);
  (void)registered;
  font_ = font;
  Control::create(parent, kDiskBarClass, WS_VISIBLE, 0, {0, 0, 1000, kLegendTop + 2 * kLegendLine}, dpi, id);
  // Until this runs, the procedure finds no object and passes every message to DefWindowProc.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  parts_[kRecordings].label = u"この録画フォルダの録画";
  parts_[kBin].label = u"ゴミ箱";
  parts_[kOther].label = u"その他の使用領域";
  parts_[kFree].label = u"空き領域";
}

void DiskBar::clear() {
  // The labels are kept; only the figures are forgotten.
  for (Part& p : parts_) p.known = false;
  total_ = 0;
  note_.clear();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void DiskBar::set_figures(const SpaceFigures& f) {
  clear();
  const DriveSpace& d = f.drive;
  // The recordings are always known after this. Free and other are known only when both drive
  // figures exist; otherwise total_ stays 0 and the bar is drawn empty.
  parts_[kRecordings] = {parts_[kRecordings].label, f.recording_bytes, true};
  if (d.total_bytes && d.free_bytes) {
    total_ = *d.total_bytes;
    parts_[kFree] = {parts_[kFree].label, *d.free_bytes, true};
    parts_[kOther] = {parts_[kOther].label, f.other_bytes.value_or(0), true};
  } else {
    note_ = u"ドライブの容量を調べられません。";
  }
  if (d.recycle_bin_bytes) {
    parts_[kBin] = {parts_[kBin].label, *d.recycle_bin_bytes, true};
  } else {
    note_ += u"ゴミ箱の容量は調べられません (ネットワークドライブなど)。";
  }
  // Sparse or compressed videos: their sizes say more than the drive holds,
  // so the parts are drawn within the used space and no shares are given.
  shares_ = !f.recordings_exceed_used;
  if (f.recordings_exceed_used) note_ += u"録画の大きさがドライブの使用量を超えています (スパースまたは圧縮されたファイル)。";
  InvalidateRect(hwnd_, nullptr, TRUE);
}

Text DiskBar::part_label(int part) const {
  const Part& p = parts_[part];
  return p.label + u"  " + gigabytes_text(p.bytes) + u" GB" + share_text(p.bytes, total_, shares_ || part == kFree);
}

int DiskBar::legend_lines(HDC dc, int width) const {
  // Two parts a line where each shows whole in half the width, else one.
  const int swatch = dpi_->to_pixels(kSwatch);
  int known = 0;
  bool halves = true;
  for (int i = 0; i < 4; ++i) {
    if (!parts_[i].known) continue;
    ++known;
    const Text label = part_label(i);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide(label), static_cast<int>(label.size()), &size);
    // Each half width must hold the swatch, a half-swatch gap and the label: at 600 pixels with an
    // 18-pixel swatch, a label may be at most 273 pixels wide.
    if (swatch + swatch / 2 + size.cx > width / 2) halves = false;
  }
  // Two lines when every label fits in a half width, otherwise one line for each known part, never
  // fewer than two.
  return halves ? 2 : std::max(2, known);
}

float DiskBar::height_for(float width) const {
  HDC dc = GetDC(hwnd_);
  const HGDIOBJ old = SelectObject(dc, font_);
  // At least one pixel, so that the note's wrapping width stays positive.
  const int pixels = std::max(1, dpi_->to_pixels(width));
  float height = kLegendTop + static_cast<float>(legend_lines(dc, pixels)) * kLegendLine;
  if (!note_.empty()) {
    RECT r{0, 0, pixels, 0};
    DrawTextW(dc, wide(note_), static_cast<int>(note_.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    height += dpi_->to_twips(r.bottom - r.top);
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return height;
}

Text DiskBar::legend_text() const {
  Text text;
  for (const Part& p : parts_) {
    if (!p.known) continue;
    // The free part is found by its address, and its share is always shown.
    text += p.label + u" " + gigabytes_text(p.bytes) + u" GB" + share_text(p.bytes, total_, shares_ || &p == &parts_[kFree]) + u"\r\n";
  }
  return text + note_;
}

void DiskBar::paint(HDC dc, const RECT& client) const {
  HGDIOBJ old_font = SelectObject(dc, font_);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(dc, TRANSPARENT);
  const int bar_height = dpi_->to_pixels(kBarHeight);
  const RECT bar{client.left, client.top, client.right, client.top + bar_height};
  if (total_ == 0) {
    fill_part(dc, bar, kFree);
  } else {
    // The parts side by side in their order, each within what the drive has
    // left for it; the free part takes what rounding leaves.
    const int width = static_cast<int>(bar.right - bar.left);
    // The used space (total less free) is shared out among the other parts in order. With total
    // 1000, free 400 and recordings 700, the recordings get 600 and the bin and other parts get 0.
    uint64_t left_for_parts = total_ - std::min(total_, parts_[kFree].known ? parts_[kFree].bytes : 0);
    int x = bar.left;
    for (int i = 0; i < 4; ++i) {
      if (!parts_[i].known) continue;
      const uint64_t bytes = i == kFree ? parts_[i].bytes : std::min(parts_[i].bytes, left_for_parts);
      if (i != kFree) left_for_parts -= bytes;
      // For 250 of 1000 bytes across 400 pixels, w = 100.
      int w = static_cast<int>(static_cast<double>(bytes) / static_cast<double>(total_) * width + 0.5);
      if (i == kFree) w = bar.right - x;
      // Keeps a part from running past the bar's right edge when rounding overshoots.
      w = std::clamp(w, 0, static_cast<int>(bar.right - x));
      if (w == 0) continue;
      fill_part(dc, {x, bar.top, x + w, bar.bottom}, i);
      x += w;
    }
  }
  // The legend: two parts a line, or one in a narrow window, a swatch before each.
  const int line = dpi_->to_pixels(kLegendLine);
  const int swatch = dpi_->to_pixels(kSwatch);
  const int width = static_cast<int>(client.right - client.left);
  const int lines = legend_lines(dc, width);
  // Exactly two lines are laid out as two columns; any other count uses one column.
  const int columns = lines == 2 ? 2 : 1;
  const int column_width = width / columns;
  int slot = 0;
  for (int i = 0; i < 4; ++i) {
    if (!parts_[i].known) continue;
    const int left = client.left + (slot % columns) * column_width;
    // slot counts only the known parts, so a missing part leaves no gap in the legend.
    const int top = client.top + dpi_->to_pixels(kLegendTop) + (slot / columns) * line;
    // The swatch is centred vertically in its line.
    fill_part(dc, {left, top + (line - swatch) / 2, left + swatch, top + (line - swatch) / 2 + swatch}, i);
    const Text label = part_label(i);
    RECT text_rect{left + swatch + swatch / 2, top, left + column_width, top + line};
    DrawTextW(dc, wide(label), static_cast<int>(label.size()), &text_rect,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ++slot;
  }
  if (!note_.empty()) {
    // The note starts below every legend line and may use the rest of the client area.
    const int top = client.top + dpi_->to_pixels(kLegendTop) + lines * line;
    RECT text_rect{client.left, top, client.right, client.bottom};
    DrawTextW(dc, wide(note_), static_cast<int>(note_.size()), &text_rect, DT_WORDBREAK | DT_NOPREFIX);
  }
  SelectObject(dc, old_font);
}

LRESULT CALLBACK DiskBar::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<DiskBar*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_PAINT && self) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // Paint draws its text with a transparent background, so the button face is laid down first.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    self->paint(dc, client);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // Both the bar's widths and the legend's columns depend on the width, so the whole control is
  // repainted on resize.
  if (message == WM_SIZE) InvalidateRect(hwnd, nullptr, TRUE);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace vostrel
