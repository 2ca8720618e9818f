#pragma once
// The pictures window's tests: recordings with chapter pictures, the window
// opened by Ctrl+P, and waiting until it shows every tile of its line.
#include <windows.h>

#include <string>
#include <vector>

#include "pictures/bmp_builder.h"
#include "text/wide.h"
#include "window_fixture.h"

namespace vostrel::test {

// A 16 x 9 picture of one colour, in the form the recording system writes.
inline std::string chapter_bmp(uint32_t colour, int width = 16, int height = 9) {
  BmpFormat format;
  format.width = width;
  format.height = height;
  return make_bmp(format, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour));
}

class PicturesTest : public WindowTest {
 protected:
  // Pictures 0000.bmp, 0001.bmp, ... in the recording's ChpBmp0000.
  void add_pictures(const Text& folder_name, int count) {
    for (int i = 0; i < count; ++i) {
      wchar_t name[16];
      swprintf(name, 16, L"%04d.bmp", i);
      work.write(u"rec\\" + folder_name + u"\\ChpBmp0000\\" + from_wide(name),
                 chapter_bmp(static_cast<uint32_t>(0x102030 * (i + 1))));
    }
  }
  Text folder_of(const Text& name) { return record_folder() + u"\\" + name; }

  // Ctrl+P in the list, and every tile of the current line read.
  PicturesWindow& open_window() {
    press_key(form().list1.hwnd(), 'P', false, true);
    PicturesWindow* w = form().pictures_window();
    EXPECT_TRUE(w && w->is_open());
    settle();
    return *w;
  }
  PicturesWindow& window() { return *form().pictures_window(); }
  // Runs the event loop until the window shows every tile of its line and
  // nothing more is being read, or a few seconds have gone.
  void settle() {
    PicturesWindow* w = form().pictures_window();
    for (int i = 0; i < 3000 && w && w->is_open(); ++i) {
      form().scan_view().pump_events();
      if (w->settled()) break;
      Sleep(2);
    }
    form().scan_view().pump_events();
  }
  // A key pressed in the pictures window, through the message loop.
  void press_in_window(WPARAM key, bool shift = false, bool ctrl = false) {
    press_key(window().hwnd(), key, shift, ctrl);
    settle();
  }
  int current_line() { return form().list1.current(); }
};

}  // namespace vostrel::test
