// What is selected: Ctrl+A. The panel of what is selected follows by itself
// (SelectionSum).
#include "window/main_window/form1.h"

namespace vostrel {

void Form1::select_all_command() {
  // The current line stays where it is.
  list1.select_all(true);
}

}  // namespace vostrel
