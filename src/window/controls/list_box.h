#pragma once
// A LISTBOX with a current position. Setting the position from code runs the
// click handling when it changes and none when it does not, as a user's click
// would; this is the one place that rule lives. In an extended list the caret
// (the line Win32 marks with the focus frame) is always the current line, so
// the line the user sees marked is the one the commands act on.
#include <cstdint>
#include <functional>
#include <vector>

#include "window/controls/control.h"

namespace vostrel {

class ListBox : public Control {
 public:
  enum class Selection { single, extended };

  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, DWORD extra_style, Selection selection);

  std::function<void()> on_click;
  std::function<void()> on_double_click;
  // After any change of which lines are selected, by the user or by code
  // (lines removed or cleared included). It may come many times in a row:
  // the handler should only note the change.
  std::function<void()> on_selection_change;

  int count() const;
  Text line(int index) const;
  void add(const Text& line);
  // Lines known to stand in the list's own order (none in it yet), each put
  // at its place without the sorted list comparing it with the others.
  void fill_in_order(const std::vector<Text>& lines);
  // The locale the list compares its lines in.
  LCID locale() const;
  void remove(int index);
  void clear();
  // Reserve room before adding many lines.
  void reserve(int lines, size_t characters);
  // Off while many lines are added: even hidden, the list updates its
  // scroll bar for every line. On again, it does that once.
  void set_redraw(bool redraw);

  // -1 when there is no current line.
  int current() const;
  void set_current(int index);
  bool selected(int index) const;
  void set_selected(int index, bool selected);
  // Every line selected or none; the current line stays.
  void select_all(bool selected);
  // Exactly these lines selected (ascending positions), in runs: line by
  // line, Wine's list box repaints every line as it is selected.
  void select_only(const std::vector<int>& positions);
  int selected_count() const;
  // The selected positions, in list order.
  std::vector<int> selected_positions() const;
  // Counts every addition, removal and clearing: what was built from the
  // lines is still good while the number has not changed.
  uint64_t content_version() const { return content_version_; }

  // Spreads the lines over `columns` columns of equal width (at least one).
  void set_columns(int columns);
  int columns() const { return columns_; }

  // Called by the parent's WM_COMMAND for this list.
  void notify(int code);

 private:
  void click();
  // Win32 moves an extended list's caret when a line is selected, added or
  // removed from code: put it back on the current line.
  void keep_caret_on_current();
  void selection_changed();

  Selection selection_ = Selection::single;
  int current_ = -1;  // the caret of an extended list, which Win32 keeps even with no line current
  int columns_ = 1;
  uint64_t content_version_ = 0;
};

}  // namespace vostrel
