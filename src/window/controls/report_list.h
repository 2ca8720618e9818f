#pragma once
// A report-view ListView that holds no rows of its own (LVS_OWNERDATA): it
// asks for a cell's text when it draws it, so ten thousand rows cost nothing
// to show. A click on a column's header sorts by it, a second click the
// other way, with the header's arrow; Ctrl+A selects every row, Ctrl+C copies
// the selected ones as TAB-separated lines under a header line; Enter or a
// double-click is the list's action; typed letters go to the next row whose
// first column starts with them, as in a list of files. Rows are shown in the
// order the owner's sort gives; what a row is stays the owner's.
#include <functional>
#include <vector>

#include "window/controls/control.h"

namespace vostrel {

class ReportList : public Control {
 public:
  struct Column {
    Text title;
    float width;  // twips: the least, and the header's caption never cut
    bool right_aligned = false;
    bool stretch = false;  // takes a share of the width the others leave
    Text sample;           // a cell's widest text, never cut ("00/00/00 00:00")
  };

  void create(HWND parent, const Dpi& dpi, int id, const std::vector<Column>& columns);

  // The text of a cell of a row, by the row's number in the owner's data.
  std::function<Text(int row, int column)> cell_text;
  // Whether row a comes before row b when sorted by the column, ascending.
  std::function<bool(int a, int b, int column)> row_before;
  // Enter or a double-click.
  std::function<void()> on_activate;
  // Ctrl+C, and whether the clipboard took the text.
  std::function<void(bool copied)> on_copy;
  // A row was selected or unselected, or the focus moved to another row.
  std::function<void()> on_selection_change;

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
  // The focused row's position, -1 for none.
  int focused_position() const;
  // The position of the next row, from `start` on and round to it, whose
  // first column starts with `typed`, whatever its case and width; -1 for
  // none. A letter typed again and again goes on to the next row with it.
  int find_typed(TextView typed, int start) const;
  // The columns' widths for the list's width: each as given, or its
  // caption's if wider; the stretching ones share what the others leave.
  void fit_columns(const Dpi& dpi);
  // The least width that shows every column's caption whole, in twips.
  float least_width(const Dpi& dpi) const;
  // The header line and the selected rows, TAB between cells, CR LF after each line.
  Text selection_as_text() const;
  bool copy_selection() const;

  // The parent's WM_NOTIFY for this list; the result to return.
  LRESULT notify(const NMHDR& header);

 private:
  static LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR);
  void show_sort_arrow();
  Text cell(int position, int column) const;
  std::vector<float> column_widths(const Dpi& dpi, float list_width) const;

  std::vector<Column> columns_;
  std::vector<int> order_;
  int sort_column_ = 0;
  bool descending_ = false;
  mutable std::wstring cell_buffer_;  // the text handed to the list until its next request
};

// Puts the text on the clipboard as Unicode text; false when the clipboard could not be had.
bool copy_text_to_clipboard(HWND owner, const Text& text);

}  // namespace vostrel
