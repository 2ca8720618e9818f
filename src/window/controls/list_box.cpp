/*
 * Wraps a LISTBOX in one of two modes. In single mode the control's own selection is the current
 * line. In extended mode current_ is kept here: taken from the caret at each LBN_SELCHANGE that
 * the parent passes to notify, shifted as lines are added or removed, and pushed back to the caret
 * by keep_caret_on_current after changes from code. content_version_ grows at every add, fill,
 * removal and clear.
 */
#include "window/controls/list_box.h"

#include "text/wide.h"

namespace vostrel {

void ListBox::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, DWORD extra_style,
                     Selection selection) {
  selection_ = selection;
  // LBS_NOTIFY makes the list send the LBN_SELCHANGE and LBN_DBLCLK codes notify handles;
  // LBS_NOINTEGRALHEIGHT keeps the height given instead of rounding it to whole lines.
  DWORD style = WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | extra_style;
  if (selection == Selection::extended) style |= LBS_EXTENDEDSEL;
  Control::create(parent, L"LISTBOX", style, 0, place, dpi, id);
}

int ListBox::count() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)); }

Text ListBox::line(int index) const {
  const LRESULT length = SendMessageW(hwnd_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index out of range answers LB_ERR, and then the text is empty.
  if (length == LB_ERR) return {};
  // length counts characters without the terminator, so one more is allocated.
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT n = SendMessageW(hwnd_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return n == LB_ERR ? Text() : from_wide(buffer.c_str(), static_cast<size_t>(n));
}

void ListBox::add(const Text& line) {
  ++content_version_;
  // LB_ADDSTRING answers the index the new line took, which the next step compares with current_:
  // with current_ 3 and the line put at 2, current_ becomes 4, still the same line; put at 5, it
  // stays 3.
  const LRESULT at = SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(line)));
  // A line added before the current one moves it down, as in a sorted list.
  if (selection_ == Selection::extended && current_ >= 0 && at != LB_ERR && at <= current_) ++current_;
  keep_caret_on_current();
}

void ListBox::fill_in_order(const std::vector<Text>& lines) {
  ++content_version_;
  // Each line is inserted at an explicit index after those already there, so the given order
  // stands; current_ needs no shift, as every new line lands after it.
  const int start = count();
  for (size_t i = 0; i < lines.size(); ++i) {
    SendMessageW(hwnd_, LB_INSERTSTRING, static_cast<WPARAM>(start + static_cast<int>(i)),
                 reinterpret_cast<LPARAM>(wide(lines[i])));
  }
  keep_caret_on_current();
}

LCID ListBox::locale() const { return static_cast<LCID>(SendMessageW(hwnd_, LB_GETLOCALE, 0, 0)); }

void ListBox::remove(int index) {
  // Indices out of range are ignored and count no change.
  if (index < 0 || index >= count()) return;
  ++content_version_;
  // Read before deleting, since afterwards the index names the next line; only removing a selected
  // line reports a selection change.
  const bool was_selected = selected(index);
  SendMessageW(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  if (selection_ == Selection::extended) {
    // Removing the current line leaves none current; removing one above it moves current_ up by
    // one to stay on the same line.
    if (index == current_) current_ = -1;
    else if (index < current_) --current_;
    keep_caret_on_current();
  }
  if (was_selected) selection_changed();
}

void ListBox::clear() {
  ++content_version_;
  SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
  // A clear always reports a selection change, even when nothing was selected.
  current_ = -1;
  selection_changed();
}

void ListBox::reserve(int lines, size_t characters) {
  // LB_INITSTORAGE takes a line count and a size in bytes, hence characters times the wide
  // character size.
  SendMessageW(hwnd_, LB_INITSTORAGE, static_cast<WPARAM>(lines), static_cast<LPARAM>(characters * sizeof(wchar_t)));
}

void ListBox::set_redraw(bool redraw) { SendMessageW(hwnd_, WM_SETREDRAW, redraw ? TRUE : FALSE, 0); }

int ListBox::current() const {
  if (selection_ == Selection::single) return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
  // A stored current_ at or past count() reads as -1.
  return current_ < count() ? current_ : -1;
}

void ListBox::set_current(int index) {
  // Any index outside -1 to count()-1 is taken as -1, no current line.
  if (index < -1 || index >= count()) index = -1;
  // An unchanged index runs no click handling, so setting the same line twice calls on_click once.
  if (index == current()) return;
  if (selection_ == Selection::single) {
    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  } else {
    current_ = index;
    // In extended mode the caret moves without selecting; -1 only clears current_ and leaves the
    // caret where it is.
    if (index >= 0) SendMessageW(hwnd_, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
  }
  // Only on_click runs here.
  click();
}

bool ListBox::selected(int index) const { return SendMessageW(hwnd_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0; }

void ListBox::set_selected(int index, bool selected) {
  if (selection_ == Selection::single) {
    // In single mode false leaves the selection as it is, yet a change is still reported.
    if (selected) SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    selection_changed();
    return;
  }
  // LB_SETSEL takes the state in wparam and the index in lparam, unlike LB_SETCURSEL.
  SendMessageW(hwnd_, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
  keep_caret_on_current();
  selection_changed();
}

void ListBox::select_all(bool selected) {
  if (selection_ == Selection::single) return;
  // -1: every line in one message, however many there are.
  SendMessageW(hwnd_, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(-1));
  keep_caret_on_current();
  selection_changed();
}

void ListBox::select_only(const std::vector<int>& positions) {
  if (selection_ == Selection::single) {
    if (!positions.empty()) set_selected(positions.front(), true);
    return;
  }
  set_redraw(false);
  SendMessageW(hwnd_, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
  // Everything is unselected first, then each run of consecutive positions goes in one
  // LB_SELITEMRANGEEX: positions 2, 3, 4, 7 give the ranges 2 to 4 and 7 to 7, two messages
  // instead of four.
  for (size_t i = 0; i < positions.size();) {
    size_t j = i;
    while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) ++j;
    SendMessageW(hwnd_, LB_SELITEMRANGEEX, static_cast<WPARAM>(positions[i]), static_cast<LPARAM>(positions[j]));
    i = j + 1;
  }
  set_redraw(true);
  // Redraw was off during the selecting, so the whole list is repainted once here.
  InvalidateRect(hwnd_, nullptr, TRUE);
  keep_caret_on_current();
  selection_changed();
}

int ListBox::selected_count() const {
  // A single list counts at most one selected line.
  if (selection_ == Selection::single) return current() >= 0 ? 1 : 0;
  const LRESULT n = SendMessageW(hwnd_, LB_GETSELCOUNT, 0, 0);
  return n == LB_ERR ? 0 : static_cast<int>(n);
}

std::vector<int> ListBox::selected_positions() const {
  if (selection_ == Selection::single) {
    const int at = current();
    return at >= 0 ? std::vector<int>{at} : std::vector<int>{};
  }
  // The buffer is sized by LB_GETSELCOUNT; LB_GETSELITEMS answers how many it wrote, and the
  // vector is trimmed to that.
  std::vector<int> positions(static_cast<size_t>(selected_count()));
  if (positions.empty()) return positions;
  const LRESULT n = SendMessageW(hwnd_, LB_GETSELITEMS, static_cast<WPARAM>(positions.size()),
                                 reinterpret_cast<LPARAM>(positions.data()));
  positions.resize(n == LB_ERR ? 0 : static_cast<size_t>(n));
  return positions;
}

void ListBox::set_columns(int columns) {
  columns_ = columns;
  RECT client{};
  GetClientRect(hwnd_, &client);
  // A column count below one divides by one, so each column is the whole client width; 300 pixels
  // and 3 columns give 100 each. columns_ keeps the value as given.
  const int shown = columns < 1 ? 1 : columns;
  const int width = (client.right - client.left) / shown;
  // A zero column width crashes Wine's list box.
  SendMessageW(hwnd_, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width > 0 ? width : 1), 0);
  // The list does not repaint for a new column width: old line tails would
  // stay where the new columns begin.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListBox::notify(int code) {
  if (code == LBN_SELCHANGE) {
    if (selection_ == Selection::extended) {
      // The caret is where the user's click or key left the focus frame, and it becomes the
      // current line.
      const LRESULT caret = SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0);
      current_ = caret == LB_ERR ? -1 : static_cast<int>(caret);
    }
    selection_changed();
    // A selection change from the user is reported both as a selection change and as a click.
    click();
  } else if (code == LBN_DBLCLK && on_double_click) {
    on_double_click();
  }
}

void ListBox::selection_changed() {
  if (on_selection_change) on_selection_change();
}

void ListBox::click() {
  if (on_click) on_click();
}

void ListBox::keep_caret_on_current() {
  // Nothing to do in single mode, with no current line, or when current_ names no line.
  if (selection_ != Selection::extended || current_ < 0 || current_ >= count()) return;
  // The caret is set only when it differs, so an unchanged one sends no message.
  if (SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0) != current_) {
    SendMessageW(hwnd_, LB_SETCARETINDEX, static_cast<WPARAM>(current_), FALSE);
  }
}

}  // namespace vostrel
