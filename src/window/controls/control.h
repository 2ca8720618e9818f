#pragma once
// The base of the control wrappers: a child window placed in twips.
#include <windows.h>

#include "text/text.h"
#include "window/controls/twips.h"

namespace vostrel {

// Registers a window class of the program's own for a control that draws
// on the dialog face with the arrow cursor; returns what RegisterClassExW does.
ATOM register_control_class(const wchar_t* name, WNDPROC procedure);

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  // Creates the child window at a place given in twips in the parent's client area.
  void create(HWND parent, const wchar_t* window_class, DWORD style, DWORD ex_style, const TwipsRect& place,
              const Dpi& dpi, int id, const Text& text = {});

  HWND hwnd() const { return hwnd_; }
  int id() const { return id_; }

  // Read back from the window, so a value is what the control actually took.
  TwipsRect place() const;
  float left() const { return place().left; }
  float top() const { return place().top; }
  float width() const { return place().width; }
  float height() const { return place().height; }
  void set_left(float twips);
  void set_top(float twips);
  void set_width(float twips);
  void set_height(float twips);
  void move(const TwipsRect& place);

  bool visible() const;
  void set_visible(bool visible);
  bool enabled() const;
  void set_enabled(bool enabled);

  Text text() const;
  void set_text(const Text& text);
  void set_font(HFONT font);

 protected:
  HWND hwnd_ = nullptr;
  const Dpi* dpi_ = nullptr;
  int id_ = 0;
};

}  // namespace vostrel
