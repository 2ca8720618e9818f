#pragma once
// The status bar: a text panel taking the free width, the selection panel,
// then the short date and the short time, each at least 1440 twips and wider
// when its text needs it.
#include "window/controls/control.h"

namespace vostrel {

class StatusBar : public Control {
 public:
  void create(HWND parent, const Dpi& dpi, int id);
  Text panel_text() const { return panel_text_; }
  void set_panel_text(const Text& text);
  // The panel after the status line: what is selected in the recording list.
  Text selection_text() const { return selection_text_; }
  void set_selection_text(const Text& text);
  // Refreshes the date and time panels; the window calls it every second.
  void update_clock();
  // After the parent was resized.
  void fit();

 private:
  int text_width(const Text& text) const;
  Text panel_text_;
  Text selection_text_;
  Text date_;
  Text time_;
};

}  // namespace vostrel
