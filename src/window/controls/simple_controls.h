#pragma once
// The small control wrappers: push button, check box, text box, combo box,
// progress bar.
#include <functional>

#include "window/controls/control.h"

namespace vostrel {

class Button : public Control {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& caption);
  std::function<void()> on_click;
  void notify(int code) {
    if (code == BN_CLICKED && on_click) on_click();
  }
};

class CheckBox : public Control {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& caption);
  bool checked() const;
  void set_checked(bool checked);
  // 0x00BBGGRR; the button-face colour unless set.
  COLORREF back_colour() const { return back_colour_; }
  void set_back_colour(COLORREF colour);
  // For the parent's WM_CTLCOLORSTATIC.
  HBRUSH paint_background(HDC dc);
  ~CheckBox() override;

 private:
  COLORREF back_colour_ = GetSysColor(COLOR_BTNFACE);
  HBRUSH brush_ = nullptr;
};

class TextBox : public Control {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& text, bool multi_line);
};

class ComboBox : public Control {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id, const Text& text);
  void add(const Text& entry);
  int count() const;
  int current() const;
  void set_current(int index);
};

class ProgressBar : public Control {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id);
  void set_maximum(int maximum);
  void set_value(int value);
  // set_value, but only when the value moves the edge of the filled part:
  // Wine repaints the bar at once for every value, and a long scan has far
  // more values than the bar has pixels.
  void advance_to(int value);
  int maximum() const;
  int value() const;

 private:
  int filled_pixels(int value) const;
  int maximum_ = 0;
  int drawn_ = -1;  // the filled pixels of the value last sent, -1: none sent
};

}  // namespace vostrel
