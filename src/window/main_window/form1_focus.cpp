// The interactive controls switched off for a command and on again after,
// with the keyboard focus kept across (CommandFocus).
#include "window/main_window/form1.h"

namespace vostrel {

void Form1::set_controls_enabled(bool enabled) {
  if (!enabled) {
    if (focus_.controls_going_off()) {
      apply_controls_enabled(false);
      if (record_folder_window_) record_folder_window_->set_main_busy(true);
    }
    return;
  }
  if (!focus_.controls_coming_on()) return;
  apply_controls_enabled(true);
  focus_.give_back(false);
  command_ended();
}

void Form1::apply_controls_enabled(bool enabled) {
  Control* interactive[] = {&list1, &list3, &text1, &text2, &check1, &combo1,
                            &command1, &command2, &command3, &command4, &command5, &command6};
  for (Control* c : interactive) c->set_enabled(enabled);
  // The find bar is no designed control, but it starts commands too.
  find_bar.set_controls_enabled(enabled, find_.field_stays_enabled());
}

}  // namespace vostrel
