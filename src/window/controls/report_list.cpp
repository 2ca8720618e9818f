/*
 * A virtual report list: the ListView holds only a row count, and order_ maps each shown position
 * to one of the owner's rows, whose text cell_text gives and whose order row_before decides.
 * set_rows resets order_ to 0, 1, 2 and so on and sorts; sort_by reorders it and carries the
 * selection with its rows. notify answers the parent's WM_NOTIFY for text, search, header clicks
 * and selection, while key_procedure, installed as a subclass, takes Ctrl+A, Ctrl+C and Enter.
 * Column widths come from captions and samples measured in the list's font.
 */
#include "window/controls/report_list.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>

#include "text/find_fold.h"
#include "text/wide.h"
#include "window/shell/unexpected_error.h"

namespace vostrel {

void ReportList::create(HWND parent, const Dpi& dpi, int id, const std::vector<Column>& columns) {
  columns_ = columns;
  // LVS_OWNERDATA makes the list ask for every cell through LVN_GETDISPINFOW; LVS_SHOWSELALWAYS
  // keeps the selection drawn when the list loses the focus.
  Control::create(parent, WC_LISTVIEWW,
                  WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, {0, 0, 100, 100},
                  dpi, id);
  ListView_SetExtendedListViewStyle(hwnd_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_HEADERDRAGDROP);
  for (size_t i = 0; i < columns_.size(); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = columns_[i].right_aligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = dpi.to_pixels(columns_[i].width);
    // title is kept alive across the send, because pszText points into it.
    std::wstring title = to_wstring(columns_[i].title);
    column.pszText = title.data();
    column.iSubItem = static_cast<int>(i);
    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  // Ctrl+A and Ctrl+C arrive as key presses in the list.
  SetWindowSubclass(hwnd_, &ReportList::key_procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

void ReportList::set_rows(int count, int sort_column, bool descending) {
  // A negative count gives no rows; before sorting, position and row agree.
  order_.resize(static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  // Clearing selection and focus first leaves sort_by nothing to carry over.
  ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  sort_by(sort_column, descending);
}

void ReportList::sort_by(int column, bool descending) {
  sort_column_ = column;
  descending_ = descending;
  // The selection goes by row, not by position: it follows its rows.
  const std::vector<int> selected = selected_rows();
  if (row_before && column >= 0) {
    // stable_sort keeps equal rows in their present order, and descending swaps the arguments
    // rather than negating the answer, so equal rows keep that order either way.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      return descending ? row_before(b, a, column) : row_before(a, b, column);
    });
  }
  // LVSICF_NOSCROLL keeps the scroll position while the count is set again.
  ListView_SetItemCountEx(hwnd_, static_cast<int>(order_.size()), LVSICF_NOSCROLL);
  ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED);
  if (!selected.empty()) {
    std::vector<bool> wanted(order_.size(), false);
    // Rows are marked, then each position showing a marked row is selected: row 7, now shown at
    // position 2, makes position 2 selected.
    for (int row : selected) wanted[static_cast<size_t>(row)] = true;
    for (size_t p = 0; p < order_.size(); ++p) {
      if (wanted[static_cast<size_t>(order_[p])]) ListView_SetItemState(hwnd_, static_cast<int>(p), LVIS_SELECTED, LVIS_SELECTED);
    }
  }
  show_sort_arrow();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ReportList::show_sort_arrow() {
  const HWND header = ListView_GetHeader(hwnd_);
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, i, &item);
    // Every header loses its arrow, and only the sorted column gets one back, up when ascending.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (i == sort_column_) item.fmt |= descending_ ? HDF_SORTDOWN : HDF_SORTUP;
    Header_SetItem(header, i, &item);
  }
}

std::vector<int> ReportList::selected_rows() const {
  std::vector<int> rows;
  for (int p = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED); p >= 0; p = ListView_GetNextItem(hwnd_, p, LVNI_SELECTED)) {
    // Positions at or past the end of order_ are skipped.
    if (p < static_cast<int>(order_.size())) rows.push_back(order_[static_cast<size_t>(p)]);
  }
  return rows;
}

void ReportList::select_all() { ListView_SetItemState(hwnd_, -1, LVIS_SELECTED, LVIS_SELECTED); }

int ReportList::focused_position() const { return ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED); }

int ReportList::find_typed(TextView typed, int start) const {
  const int count = row_count();
  if (typed.empty() || count == 0) return -1;
  const auto search = [&](const Text& needle, int from) {
    Text folded;
    for (int i = 0; i < count; ++i) {
      // Every row is visited once, wrapping: with 5 rows and from 3 the positions are 3, 4, 0, 1,
      // 2. Adding count keeps a negative start in range: (-1 % 5 + 5 + 0) % 5 is 4.
      const int p = ((from % count) + count + i) % count;
      folded.clear();
      fold_for_find(cell(p, 0), folded);
      // Both texts are folded, and a row matches when its folded first column begins with the
      // folded typed text.
      if (folded.compare(0, needle.size(), needle) == 0) return p;
    }
    return -1;
  };
  const int found = search(fold_for_find(typed), start);
  if (found >= 0) return found;
  // "bbb" typed quickly, when no row starts with it: on to the next row with "b".
  if (typed.size() > 1 && std::all_of(typed.begin(), typed.end(), [&](char16_t c) { return c == typed[0]; })) {
    // The search starts after the focused row, so each repeated letter moves on instead of finding
    // the same row.
    return search(fold_for_find(typed.substr(0, 1)), focused_position() + 1);
  }
  return -1;
}

std::vector<float> ReportList::column_widths(const Dpi& dpi, float list_width) const {
  // A caption's text, its margins and the header's sort arrow.
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  HDC dc = GetDC(hwnd_);
  // The list's font is used, or the stock GUI font when none is set; the old object goes back
  // before the DC is released.
  const HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  // Pixel margins at 96 dots per inch, scaled to the display: at 144 the caption room is 48
  // pixels.
  const float caption_room = dpi.to_twips(32 * dpi.dots_per_inch / 96);
  const float cell_room = dpi.to_twips(16 * dpi.dots_per_inch / 96);
  const auto text_width = [&](const Text& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, wide(text), static_cast<int>(text.size()), &size);
    return dpi.to_twips(size.cx);
  };
  std::vector<float> widths;
  float taken = 0;
  int stretching = 0;
  for (const Column& c : columns_) {
    // Each column takes the widest of its given width, its caption plus room, and its sample plus
    // room; an empty sample counts as 0.
    widths.push_back(std::max(
        {c.width, text_width(c.title) + caption_room, c.sample.empty() ? 0.0f : text_width(c.sample) + cell_room}));
    taken += widths.back();
    stretching += c.stretch ? 1 : 0;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // The stretching columns share what is left equally: a list of 6000 twips, columns taking 4800
  // and two stretching give each 600 more. With no room left nothing changes.
  const float left = list_width - taken;
  if (left > 0 && stretching > 0) {
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (columns_[i].stretch) widths[i] += left / static_cast<float>(stretching);
    }
  }
  return widths;
}

void ReportList::fit_columns(const Dpi& dpi) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The room inside the list, less a vertical scroll bar it may come to need.
  const float room = dpi.to_twips(client.right - client.left) - dpi.to_twips(GetSystemMetrics(SM_CXVSCROLL));
  const std::vector<float> widths = column_widths(dpi, room);
  for (size_t i = 0; i < widths.size(); ++i) {
    // A stretching column gives up one pixel, never going below 1; widths are set only when they
    // differ.
    const int pixels = std::max(1, dpi.to_pixels(widths[i]) - (columns_[i].stretch ? 1 : 0));
    if (ListView_GetColumnWidth(hwnd_, static_cast<int>(i)) != pixels)
      ListView_SetColumnWidth(hwnd_, static_cast<int>(i), pixels);
  }
}

float ReportList::least_width(const Dpi& dpi) const {
  const std::vector<float> widths = column_widths(dpi, 0);
  // A list width of 0 leaves nothing to share, so the sum is of the least widths.
  return std::accumulate(widths.begin(), widths.end(), 0.0f);
}

Text ReportList::cell(int position, int column) const {
  // Without cell_text, or at a position out of range, a cell is empty.
  if (!cell_text || position < 0 || position >= static_cast<int>(order_.size())) return {};
  // A line break or TAB in a title shows as its control picture, as the
  // lister prints it: a cell is one line, and its copy one field.
  Text text = cell_text(order_[static_cast<size_t>(position)], column);
  for (char16_t& c : text) {
    // Each code below 0x20 is moved into the control pictures block: TAB, 9, becomes U+2409.
    if (c < 0x20) c = static_cast<char16_t>(0x2400 + c);
  }
  return text;
}

Text ReportList::selection_as_text() const {
  Text text;
  // Captions joined by TAB, with none before the first.
  for (size_t i = 0; i < columns_.size(); ++i) text += (i ? u"\t" : u"") + columns_[i].title;
  text += u"\r\n";
  // Selected positions are visited in shown order, so the copy follows the sort.
  for (int p = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED); p >= 0; p = ListView_GetNextItem(hwnd_, p, LVNI_SELECTED)) {
    for (size_t i = 0; i < columns_.size(); ++i) text += (i ? u"\t" : u"") + cell(p, static_cast<int>(i));
    text += u"\r\n";
  }
  return text;
}

bool ReportList::copy_selection() const { return copy_text_to_clipboard(hwnd_, selection_as_text()); }

LRESULT ReportList::notify(const NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& info = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header));
      // Only text is answered; pszText points into cell_buffer_, so each answer replaces the one
      // before.
      if (info.item.mask & LVIF_TEXT) {
        cell_buffer_ = to_wstring(cell(info.item.iItem, info.item.iSubItem));
        info.item.pszText = cell_buffer_.data();
      }
      return 0;
    }
    case LVN_COLUMNCLICK: {
      const auto& click = reinterpret_cast<const NMLISTVIEW&>(header);
      // A click on the sorted column flips the direction; any other column starts ascending.
      sort_by(click.iSubItem, click.iSubItem == sort_column_ ? !descending_ : false);
      return 0;
    }
    case LVN_ODFINDITEMW: {
      // Answered 0, the list takes the first row for the one found.
      const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
      // Only a string or partial search that carries a text is answered; -1 reports no match.
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
      return find_typed(from_wide(find.lvfi.psz), find.iStart);
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // XOR of the old and new states keeps the bits that changed; only a change of selection or
      // focus is reported.
      if ((change.uChanged & LVIF_STATE) && ((change.uOldState ^ change.uNewState) & (LVIS_SELECTED | LVIS_FOCUSED)) &&
          on_selection_change)
        on_selection_change();
      return 0;
    }
    case LVN_ODSTATECHANGED:  // a range of rows, by Shift and a click or an arrow
      if (on_selection_change) on_selection_change();
      return 0;
    case NM_DBLCLK:
      if (on_activate) on_activate();
      return 0;
  }
  return 0;
}

LRESULT CALLBACK ReportList::key_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                           DWORD_PTR data) {
  return guarded([&]() -> LRESULT {
    auto* self = reinterpret_cast<ReportList*>(data);
    // GetKeyState is negative while a key is down: Control held and Alt not, so Ctrl+Alt
    // combinations go on to the list.
    if (message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
      if (wparam == 'A') {
        self->select_all();
        return 0;
      }
      if (wparam == 'C') {
        const bool copied = self->copy_selection();
        if (self->on_copy) self->on_copy(copied);
        return 0;
      }
    }
    // Enter is the list's action, here rather than by the list's own
    // notification, which not every version of the control sends for it.
    if (message == WM_KEYDOWN && wparam == VK_RETURN && GetKeyState(VK_MENU) >= 0) {
      if (self->on_activate) self->on_activate();
      return 0;
    }
    // The list asks for every key on Enter, so a dialog does not take Enter for its own default
    // button.
    if (message == WM_GETDLGCODE && wparam == VK_RETURN) return DLGC_WANTALLKEYS;
    return DefSubclassProc(hwnd, message, wparam, lparam);
  });
}

bool copy_text_to_clipboard(HWND owner, const Text& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // One more character for the terminating zero.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool ok = false;
  if (memory) {
    if (void* p = GlobalLock(memory)) {
      std::copy(text.begin(), text.end(), static_cast<char16_t*>(p));
      static_cast<char16_t*>(p)[text.size()] = u'\0';
      GlobalUnlock(memory);
      ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    // After SetClipboardData succeeds the system owns the memory; only on failure is it freed
    // here.
    if (!ok) GlobalFree(memory);
  }
  // Once opened, the clipboard is closed on every path.
  CloseClipboard();
  return ok;
}

}  // namespace vostrel
