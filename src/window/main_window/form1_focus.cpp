// The keyboard focus across commands, as a dialog keeps it. A command
// disables the interactive controls, which leaves the focus on none of them,
// and its message boxes (like Alt+Tab, or Explorer opened) deactivate the
// window, whose default handling then puts the focus on the frame itself:
// the keys would go nowhere until a click. So the focused control is
// remembered when the controls go off and when the window is deactivated,
// and gets the focus back when they come on and when the window is active again.
#include "window/main_window/form1.h"

namespace vostrel {

void Form1::set_controls_enabled(bool enabled) {
  if (!enabled) {
    if (controls_off_depth_++ == 0) {
      remember_focus();
      apply_controls_enabled(false);
      if (record_folder_window_) record_folder_window_->set_main_busy(true);
      if (pictures_window_) pictures_window_->set_main_busy(true);
    }
    return;
  }
  // An enabling without its disabling (the scan's own, inside a command) waits for the outermost.
  if (controls_off_depth_ > 0 && --controls_off_depth_ > 0) return;
  apply_controls_enabled(true);
  give_focus_back(false);
  command_ended();
}

void Form1::apply_controls_enabled(bool enabled) {
  controls_enabled_ = enabled;
  Control* interactive[] = {&list1, &list3, &text1, &text2, &check1, &combo1,
                            &command1, &command2, &command3, &command4, &command5, &command6};
  for (Control* c : interactive) c->set_enabled(enabled);
  // The find bar is no designed control, but it starts commands too.
  find_bar.set_controls_enabled(enabled, find_field_stays_enabled_);
}

void Form1::remember_focus() {
  const HWND focus = GetFocus();
  // No focus, or the frame's own, says nothing new: what was remembered stays.
  if (focus && focus != hwnd_ && IsChild(hwnd_, focus)) saved_focus_ = focus;
}

bool Form1::can_take_focus(HWND control) const {
  if (!control || !hwnd_ || !IsChild(hwnd_, control) || !IsWindowVisible(control)) return false;
  // A control inside the frame, or the edit inside the combo box, is only
  // as enabled as what holds it.
  for (HWND h = control; h && h != hwnd_; h = GetParent(h)) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

HWND Form1::first_focusable() const {
  for (const Control* c : tab_order()) {
    if (can_take_focus(c->hwnd())) return c->hwnd();
  }
  return nullptr;
}

void Form1::give_focus_back(bool activating) {
  if (!hwnd_ || controls_off_depth_ > 0) return;
  HWND target = focus_to_list_ || !can_take_focus(saved_focus_) ? nullptr : saved_focus_;
  if (!target && can_take_focus(list1.hwnd())) target = list1.hwnd();
  if (!target) target = first_focusable();
  focus_to_list_ = false;
  if (!target) return;
  saved_focus_ = target;
  // Setting the focus would activate the window: while another window is in
  // front (Explorer, opened by the command), it waits for the next activation.
  if (!activating && GetActiveWindow() != hwnd_) return;
  if (GetFocus() != target) SetFocus(target);
}

}  // namespace vostrel
