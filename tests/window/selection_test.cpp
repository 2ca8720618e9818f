// The selection panel: "選択 N 件 X.X GB" after every change of the
// selection, its video sizes added in 64 bits.
#include "window_fixture.h"

namespace vostrel::test {
namespace {

constexpr unsigned long long kGiB = 1ull << 30;

class SelectionPanel : public WindowTest {
 protected:
  // A: 1.5 GiB, B: no video, C: 3 GiB still being recorded, D: 5 GiB (more
  // than 32 bits hold), in folder order (vostrela).
  Form1& start_four() {
    add_recording({u"12-03-01-10-00-00-A", u"Asa"});
    add_recording({u"12-03-02-10-00-00-B", u"Mado"});
    add_recording({u"12-03-03-10-00-00-C", u"Rec", u"", u"65535"});
    add_recording({u"12-03-04-10-00-00-D", u"Eiga"});
    write_video(u"12-03-01-10-00-00-A", kGiB * 3 / 2);
    write_video(u"12-03-03-10-00-00-C", kGiB * 3);
    write_video(u"12-03-04-10-00-00-D", kGiB * 5);
    write_settings(u"");
    return start(vostrela_config());
  }
  void click_line(int position, bool shift = false, bool ctrl = false) {
    const HWND list = form().list1.hwnd();
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
    const WPARAM keys = (shift ? MK_SHIFT : 0) | (ctrl ? MK_CONTROL : 0);
    const LPARAM at = MAKELPARAM(item.left + 2, item.top + 2);
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
    SendMessageW(list, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, keys, at);
    state[VK_SHIFT] = state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  }
};

TEST_F(SelectionPanel, FollowsClicksKeysAndScans) {
  Form1& f = start_four();
  // The startup scan selected the first line.
  EXPECT_EQ(settled_selection_panel(), u"選択 1 件 1.5 GB");
  click_line(1);
  EXPECT_EQ(settled_selection_panel(), u"選択 1 件 0.0 GB");  // no video counts 0
  click_line(3, true);
  EXPECT_EQ(settled_selection_panel(), u"選択 3 件 8.0 GB");
  click_line(0, false, true);
  EXPECT_EQ(settled_selection_panel(), u"選択 4 件 9.5 GB");
  click_line(3, false, true);
  EXPECT_EQ(settled_selection_panel(), u"選択 3 件 4.5 GB");

  // A recording in progress is read again every time; the others are held until the next scan.
  write_video(u"12-03-03-10-00-00-C", kGiB * 4);
  write_video(u"12-03-01-10-00-00-A", kGiB * 10);
  f.list1.set_selected(1, false);
  EXPECT_EQ(settled_selection_panel(), u"選択 2 件 5.5 GB");

  SetFocus(f.list1.hwnd());
  press_key(f.list1.hwnd(), 'A', false, true);
  EXPECT_EQ(settled_selection_panel(), u"選択 4 件 10.5 GB");
  f.list1.select_all(false);
  EXPECT_EQ(settled_selection_panel(), u"");

  f.list1.set_current(0);
  f.refresh_command();  // reselects line 0, read anew
  EXPECT_EQ(settled_selection_panel(), u"選択 1 件 10.0 GB");
  EXPECT_EQ(f.status_bar1.panel_text(), u"");  // the status line is not the panel's
}

}  // namespace
}  // namespace vostrel::test
