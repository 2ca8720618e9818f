#include "window/main_window/command_focus.h"

#include <utility>

namespace vostrel {

CommandFocus::CommandFocus(const HWND& frame, const Control& list, std::vector<const Control*> tab_order)
    : frame_(frame), list_(list), tab_order_(std::move(tab_order)) {}

bool CommandFocus::controls_going_off() {
  if (off_depth_++ != 0) return false;
  remember();
  enabled_ = false;
  return true;
}

bool CommandFocus::controls_coming_on() {
  // An enabling without its disabling (the scan's own, inside a command) waits for the outermost.
  if (off_depth_ > 0 && --off_depth_ > 0) return false;
  enabled_ = true;
  return true;
}

void CommandFocus::remember() {
  const HWND focus = GetFocus();
  // No focus, or the frame's own, says nothing new: what was remembered stays.
  if (focus && focus != frame_ && IsChild(frame_, focus)) saved_ = focus;
}

bool CommandFocus::can_take(HWND control) const {
  if (!control || !frame_ || !IsChild(frame_, control) || !IsWindowVisible(control)) return false;
  // A control inside the frame, or the edit inside the combo box, is only
  // as enabled as what holds it.
  for (HWND h = control; h && h != frame_; h = GetParent(h)) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

HWND CommandFocus::first_focusable() const {
  for (const Control* c : tab_order_) {
    if (can_take(c->hwnd())) return c->hwnd();
  }
  return nullptr;
}

void CommandFocus::give_back(bool activating) {
  if (!frame_ || off_depth_ > 0) return;
  HWND target = to_list_ || !can_take(saved_) ? nullptr : saved_;
  if (!target && can_take(list_.hwnd())) target = list_.hwnd();
  if (!target) target = first_focusable();
  to_list_ = false;
  if (!target) return;
  saved_ = target;
  // Setting the focus would activate the window: while another window is in
  // front (Explorer, opened by the command), it waits for the next activation.
  if (!activating && GetActiveWindow() != frame_) return;
  if (GetFocus() != target) SetFocus(target);
}

}  // namespace vostrel
