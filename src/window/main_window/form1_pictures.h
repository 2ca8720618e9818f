#pragma once
// The main window's side of the pictures window.
#include "window/main_window/form1.h"

namespace vostrel {

// The pictures window, when open, shows the current line's recording and
// reads the lines around it ahead.
void pictures_follow_line(Form1& form);

}  // namespace vostrel
