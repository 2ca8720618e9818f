#pragma once
// A report-view ListView that holds no rows of its own (LVS_OWNERDATA): it
// asks for a cell's text when it draws it, so ten thousand rows cost nothing
// to show. A click on a column's header sorts by it, a second click the
// other way, with the header's arrow; Ctrl+A selects every row, Ctrl+C copies
// the selected ones as TAB-separated lines under a header line; Enter or a
// double-click is the list's action. Rows are shown in the order the owner's
// sort gives; what a row is stays the owner's.
#include <functional>
#include <vector>

#include "window/control.h"

namespace vostrel {

class ReportList : public Control {
 public:
  struct Column {
    Text title;
    float width;  // twips
    bool right_aligned = false;
  };

  void create(HWND parent, const Dpi& dpi, int id, const std::vector<Column>& columns);

  // The text of a cell of a row, by the row's number in the owner's data.
  std::function<Text(int row, int column)> cell_text;
  // Whether row a comes before row b when sorted by the column, ascending.
  std::function<bool(int a, int b, int column)> row_before;
  // Enter or a double-click.
  std::function<void()> on_activate;

  // The owner's rows 0 .. count-1, sorted by the column (descending when asked).
  void set_rows(int count, int sort_column, bool descending);
  int row_count() const { return static_cast<int>(order_.size()); }
  // The owner's row shown at a position.
  int row_at(int position) const { return order_[static_cast<size_t>(position)]; }
  int sort_column() const { return sort_column_; }
  bool sort_descending() const { return descending_; }
  void sort_by(int column, bool descending);

  // The owner's rows of the selected positions, in the shown order.
  std::vector<int> selected_rows() const;
  void select_all();
  // The header line and the selected rows, TAB between cells, CR LF after each line.
  Text selection_as_text() const;
  void copy_selection() const;

  // The parent's WM_NOTIFY for this list; the result to return.
  LRESULT notify(const NMHDR& header);

 private:
  static LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR);
  void show_sort_arrow();
  Text cell(int position, int column) const;

  std::vector<Column> columns_;
  std::vector<int> order_;
  int sort_column_ = 0;
  bool descending_ = false;
  mutable std::wstring cell_buffer_;  // the text handed to the list until its next request
};

// Puts the text on the clipboard as Unicode text; false when the clipboard could not be had.
bool copy_text_to_clipboard(HWND owner, const Text& text);

}  // namespace vostrel
