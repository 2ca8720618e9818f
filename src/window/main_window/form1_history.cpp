// The history strip: recently opened recordings, oldest first. List3 shows
// the display texts, list4 holds the keys at the same positions.
#include <cmath>

#include "catalogue/display_width.h"
#include "catalogue/recording_line.h"
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

// Twips per character cell of the history strip, for example a 5460-twip strip with 2 columns
// gives 2730 / 91 = 30 cells per column.
constexpr float kTwipsPerCell = 91;

bool belongs(TextView line, TextView key) { return line.substr(0, key.size()) == key; }

}  // namespace

// Width of one history column in cells, rounded to the nearest whole cell and capped at the
// int16_t maximum.
int16_t Form1::cells_per_history_column() const {
  const int columns = list3.columns() > 0 ? list3.columns() : 1;  // a count of 0 is never divided by
  const float cells = std::nearbyint(list3.width() / static_cast<float>(columns) / kTwipsPerCell);
  return static_cast<int16_t>(cells > 32767 ? 32767 : cells);
}

// Appends the current line's key as the newest entry, then drops any older entry with the same
// key.
void Form1::add_history() {
  const int current = list1.current();
  if (current < 0) return;
  const int16_t cells = cells_per_history_column();
  const Text key = history_key(list1.line(current));
  list3.add(truncate_to_width(key, cells));
  list4.push_back(key);
  // The bound p + 1 < size skips the entry just appended, so only an older duplicate is removed.
  for (int p = 0; p + 1 < static_cast<int>(list4.size()); ++p) {
    if (list4[static_cast<size_t>(p)] == key) {
      list3.remove(p);
      list4.erase(list4.begin() + p);
      break;
    }
  }
  // With more entries than columns, a nonzero history_grow keeps them all and makes the newest
  // current; otherwise the oldest entry is dropped.
  const int limit = list3.columns() > 0 ? list3.columns() : 1;
  if (static_cast<int>(list4.size()) > limit) {
    if (settings.history_grow != 0) {
      list3.set_current(list3.count() - 1);
    } else {
      list3.remove(0);
      list4.erase(list4.begin());
    }
  }
  save_window_state();
}

// Returns what saving the window state returns, whether or not an entry was removed.
bool Form1::remove_history(int list1_position) {
  remove_history_entry(list1_position);
  return save_window_state();
}

bool Form1::remove_history_entry(int list1_position) {
  if (list1_position < 0 || list1_position >= list1.count()) return false;
  const Text line = list1.line(list1_position);
  for (size_t p = 0; p < list4.size(); ++p) {
    // Only the first entry whose key begins the line is removed.
    if (belongs(line, list4[p])) {
      list3.remove(static_cast<int>(p));
      list4.erase(list4.begin() + static_cast<std::ptrdiff_t>(p));
      return true;
    }
  }
  return false;
}

void Form1::sync_history_selection() {
  // Keys of different lengths (the title width may change between runs) can
  // make a line and an entry send each other back and forth without end.
  if (following_history_) return;
  const int current = list1.current();
  if (current < 0) return;
  const Text line = list1.line(current);
  for (size_t p = 0; p < list4.size(); ++p) {
    if (belongs(line, list4[p])) {
      list3.set_current(static_cast<int>(p));
      return;
    }
  }
  // No entry matches the line, so the history shows nothing current.
  list3.set_current(-1);
}

void Form1::list3_click() {
  const int entry = list3.current();
  if (entry < 0 || entry >= static_cast<int>(list4.size())) return;
  const Text key = list4[static_cast<size_t>(entry)];
  bool found = false;
  // While this is set, the set_current calls below do not make sync_history_selection move the
  // history selection.
  following_history_ = true;
  for (int i = 0; i < list1.count(); ++i) {
    list1.set_selected(i, false);
    if (belongs(list1.line(i), key)) {
      list1.set_selected(i, true);
      list1.set_current(i);
      found = true;
    }
  }
  following_history_ = false;
  // The entry is read again because the changes to list1 above may have moved it; an entry that
  // matches no line is dropped.
  const int still = list3.current();
  if (!found && still >= 0 && still < static_cast<int>(list4.size())) {
    list4.erase(list4.begin() + still);
    list3.remove(still);
  }
  save_window_state();
}

void Form1::list3_double_click() {
  const int entry = list3.current();
  if (entry < 0 || entry >= static_cast<int>(list4.size())) return;
  const ControlsOff off(scopes_);
  list4.erase(list4.begin() + entry);
  list3.remove(entry);
  save_window_state();
}

}  // namespace vostrel
