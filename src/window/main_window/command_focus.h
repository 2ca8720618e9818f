#pragma once
// The keyboard focus across commands and activations, as a dialog keeps it.
// A command disables the interactive controls, which leaves the focus on none
// of them, and its message boxes (like Alt+Tab, or Explorer opened)
// deactivate the window, whose default handling then puts the focus on the
// frame itself: the keys would go nowhere until a click. So the focused
// control is remembered when the controls go off and when the window is
// deactivated, and gets the focus back when they come on and when the window
// is active again.
#include <windows.h>

#include <vector>

#include "window/controls/control.h"

namespace vostrel {

class CommandFocus {
 public:
  // `frame` is read at each call: null before the window is made and once it
  // is gone. `list` is the recording list; `tab_order` the controls that Tab
  // visits, in its order.
  CommandFocus(const HWND& frame, const Control& list, std::vector<const Control*> tab_order);

  // Disabling and enabling the controls nest: only the outermost pair
  // switches them. True when this disabling does, the focus remembered first.
  bool controls_going_off();
  // True when this enabling does: the outermost, or one without its disabling.
  bool controls_coming_on();
  // As last switched.
  bool controls_enabled() const { return enabled_; }
  // Inside a disabling: from its start to the end of the outermost.
  bool controls_held_off() const { return off_depth_ > 0; }

  void remember();
  // With `activating`, also when the window is not the active one yet.
  void give_back(bool activating);
  // The recording list gets the focus when the controls come back: after a
  // deletion (never the button that would start another) and after the start.
  void to_list_after_command() { to_list_ = true; }
  // The control that gets the focus back next.
  void give_back_to(HWND control) { saved_ = control; }
  const std::vector<const Control*>& tab_order() const { return tab_order_; }

 private:
  bool can_take(HWND control) const;
  HWND first_focusable() const;

  const HWND& frame_;
  const Control& list_;
  std::vector<const Control*> tab_order_;
  bool enabled_ = true;
  int off_depth_ = 0;
  HWND saved_ = nullptr;  // the control that gets the focus back
  bool to_list_ = false;
};

}  // namespace vostrel
