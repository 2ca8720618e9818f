#pragma once
// A frame that holds controls: moving it moves them. Their notifications go
// on to the window that owns the frame.
#include "window/controls/control.h"

namespace vostrel {

class Frame : public Control {
 public:
  void create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id);

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
};

}  // namespace vostrel
