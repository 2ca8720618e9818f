// The state file: window position and size, and the history entries.
#include <cmath>

#include "settings/state_file.h"
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

void ensure_on_screen(HWND window) {
  // A position saved on a monitor that is no longer there would leave the
  // window out of reach.
  RECT r{};
  GetWindowRect(window, &r);
  if (MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
  SetWindowPos(window, nullptr, info.rcWork.left, info.rcWork.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void Form1::set_form_geometry(float left, float top, float width, float height) {
  // The state file's geometry is applied as it stands: the least width is
  // for the user's resizing.
  setting_geometry_ = true;
  SetWindowPos(hwnd_, nullptr, dpi_.to_pixels(left), dpi_.to_pixels(top), dpi_.to_pixels(width),
               dpi_.to_pixels(height), SWP_NOZORDER | SWP_NOACTIVATE);
  setting_geometry_ = false;
}

bool Form1::apply_state_value(const StateValue& value) {
  // The window refuses what no window can take; that ends the reading.
  constexpr float kLargest = 32767.0f * 1440.0f / 96.0f;
  if (!std::isfinite(value.number) || std::fabs(value.number) > kLargest) return false;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  float left = dpi_.to_twips(r.left);
  float top = dpi_.to_twips(r.top);
  float width = dpi_.to_twips(r.right - r.left);
  float height = dpi_.to_twips(r.bottom - r.top);
  switch (value.key) {
    case StateKey::top: top = value.number; break;
    case StateKey::left: left = value.number; break;
    case StateKey::width:
      if (value.number < 0) return false;
      width = value.number;
      break;
    case StateKey::height:
      if (value.number < 0) return false;
      height = value.number;
      break;
    default: return true;
  }
  set_form_geometry(left, top, width, height);
  return true;
}

void Form1::load_window_state() {
  list3.clear();
  list4.clear();
  StateHistory history;
  read_state_file(Text(kStateFileName), [&](const StateValue& value) {
    return history.add(value) || apply_state_value(value);
  });
  history.finish();
  for (const Text& display : history.displays) list3.add(display);
  list4 = std::move(history.keys);
  ensure_on_screen(hwnd_);
}

bool Form1::save_window_state() {
  const float width = form_width();
  if (!should_save_state(width)) return true;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  std::vector<Text> displays;
  displays.reserve(static_cast<size_t>(list3.count()));
  for (int i = 0; i < list3.count(); ++i) displays.push_back(list3.line(i));
  return write_state_file(Text(kStateFileName), dpi_.to_twips(r.top), dpi_.to_twips(r.left), width, form_height(),
                          displays, list4);
}

}  // namespace vostrel
