#pragma once
// The find bar: an edit field, the "本文も検索" check box, the buttons
// "次を検索", "前を検索", "すべて選択" and "閉じる", and a one-line result
// text, in one row below the recording list. Hidden until asked for. Its
// notifications become the named callbacks; what they do is the window's.
#include <functional>

#include "window/controls/control.h"
#include "window/controls/simple_controls.h"

namespace vostrel {

class Label : public Control {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id);
};

class FindBar : public Control {
 public:
  // Its height in twips: one row of controls.
  static constexpr float kHeight = 420;

  void create(HWND parent, const Dpi& dpi, int id, HFONT font);
  // Places the bar and lays its controls out across it.
  void place(float left, float top, float width);
  // The least width, in twips, at which its buttons and result text show
  // whole beside a field of about ten full-width characters.
  float minimum_width() const;

  std::function<void()> on_text_change;  // typed, pasted, an IME commit: not set_find_text
  std::function<void()> on_next;
  std::function<void()> on_previous;
  std::function<void()> on_select_all;
  std::function<void()> on_close;

  Text find_text() const { return edit.text(); }
  // Shows the text selected, without a text change.
  void set_find_text(const Text& text);
  void focus_edit();
  bool body_search() const { return body.checked(); }
  Text result() const { return result_.text(); }
  void set_result(const Text& text) { result_.set_text(text); }
  // With keep_field, the field stays enabled and keeps taking keys.
  void set_controls_enabled(bool enabled, bool keep_field = false);
  // Whether the focus is on one of its controls.
  bool has_focus() const;
  // Tab and Shift+Tab among its own controls.
  void move_focus(bool forward);
  // Enter in the bar: the focused button's own action, else the next match.
  void press_enter();

  TextBox edit;
  CheckBox body;
  Button next;
  Button previous;
  Button select_all;
  Button close;

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void command(int id, int code);
  float text_twips(const Text& text) const;
  struct Widths {
    float check = 0;
    float buttons = 0;  // each with the margin after it
    float result = 0;
    float least_edit = 0;
  };
  Widths widths() const;

  Label result_;
  HFONT font_ = nullptr;
  bool setting_text_ = false;
};

}  // namespace vostrel
