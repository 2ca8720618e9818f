// What shows on screen: the keyboard focus after the start and the list's
// repainting after the column count changes.
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class ShownWindow : public WindowTest {
 protected:
  Form1& start_with_recordings() {
    add_recording({u"12-03-05-10-43-00-News", u"Weekly", u"", u"0"});
    add_recording({u"12-03-06-10-43-00-News", u"Asa", u"", u"0"});
    write_settings(u"");
    return start_shown();
  }
};

TEST_F(ShownWindow, TheRecordingListHasTheFocusAfterTheStartupScan) {
  Form1& f = start_with_recordings();
  EXPECT_EQ(GetFocus(), f.list1.hwnd());
  // The arrow keys move the current line at once.
  SendMessageW(f.list1.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(f.list1.current(), 1);
  EXPECT_EQ(f.text1.text(), u"Weekly");
}

TEST_F(ShownWindow, TheListIsRepaintedWhenTheColumnsChange) {
  Form1& f = start_with_recordings();
  UpdateWindow(f.hwnd());
  RECT pending{};
  ASSERT_FALSE(GetUpdateRect(f.list1.hwnd(), &pending, FALSE));
  f.column_button_click();
  EXPECT_TRUE(GetUpdateRect(f.list1.hwnd(), &pending, FALSE));
  RECT client{};
  GetClientRect(f.list1.hwnd(), &client);
  EXPECT_TRUE(EqualRect(&pending, &client));  // all of it: old line tails stand anywhere
}

}  // namespace
}  // namespace vostrel::test
