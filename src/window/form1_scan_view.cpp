// The recording list, progress bar and message boxes as the scan sees them.
#include "window/form1.h"

namespace vostrel {

void Form1::nothing_to_process(const Text& message) { desktop_.message_box(hwnd_, message, config_.name, MB_OK); }

void Form1::folders_left_out(const Text& message) {
  desktop_.message_box(hwnd_, message, config_.name, MB_OK | MB_ICONINFORMATION);
}

void Form1::clear_lines() {
  // The list is hidden while it fills; show_lines makes it visible again.
  list1.set_visible(false);
  list1.clear();
}

void Form1::add_line(const Text& line) { list1.add(line); }

void Form1::progress_start(int maximum) {
  progress_bar1.set_maximum(maximum);
  progress_bar1.set_value(0);
  progress_bar1.set_visible(true);
  // Reserves one slot per line and 64 per line for the text; the product is taken in size_t so a
  // large count does not overflow int.
  list1.reserve(maximum, static_cast<size_t>(maximum) * 64);
}

void Form1::progress_value(int value) { progress_bar1.set_value(value); }

void Form1::progress_end() { progress_bar1.set_visible(false); }

void Form1::select_line(int index) {
  list1.set_current(index);
  list1.set_selected(index, true);
}

void Form1::show_lines() { list1.set_visible(true); }

}  // namespace vostrel
