// The interactive controls switched off for a command and on again after,
// with the keyboard focus kept across (CommandFocus).
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

void apply_controls_enabled(Form1& form, bool enabled, bool keep_find_field) {
  Control* interactive[] = {&form.list1,    &form.list3,    &form.text1,    &form.text2,
                            &form.check1,   &form.combo1,   &form.command1, &form.command2,
                            &form.command3, &form.command4, &form.command5, &form.command6};
  for (Control* c : interactive) c->set_enabled(enabled);
  // The find bar is no designed control, but it starts commands too.
  form.find_bar.set_controls_enabled(enabled, keep_find_field);
}

}  // namespace

void Form1::set_controls_enabled(bool enabled) {
  if (!enabled) {
    if (focus_.controls_going_off()) {
      apply_controls_enabled(*this, false, find_.field_stays_enabled());
      if (record_folder_window_) record_folder_window_->set_main_busy(true);
      if (pictures_window_) pictures_window_->set_main_busy(true);
    }
    return;
  }
  if (!focus_.controls_coming_on()) return;
  apply_controls_enabled(*this, true, find_.field_stays_enabled());
  focus_.give_back(false);
  command_ended();
}

}  // namespace vostrel
