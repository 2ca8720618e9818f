#pragma once
// What the program's top-level windows share: a window class of the program's
// look, and the screen's DPI they are first sized by.
#include <windows.h>

#include "window/controls/twips.h"

namespace vostrel {

// Registers a class with the program's icon, the arrow cursor and the dialog
// face as its background, and `style` (CS_DBLCLKS for double-clicks); 0
// when it cannot be registered.
ATOM register_top_level_class(const wchar_t* name, WNDPROC procedure, UINT style = 0);

// The DPI of the screen, as the system gives it to a program that does not
// declare itself per-monitor aware.
Dpi screen_dpi();

}  // namespace vostrel
