// The line the user sees marked is the line the commands act on: the list
// box's caret and the window's current line are the same in every path.
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class Caret : public WindowTest {
 protected:
  Form1& start_with_titles(std::initializer_list<const char16_t*> titles, const std::string& state = "") {
    int day = 1;
    for (const char16_t* title : titles) {
      const Text d(1, static_cast<char16_t>(u'0' + day++));
      add_recording({u"12-03-0" + d + u"-10-43-00-News", title, u"", u"0"});
    }
    write_settings(u"");
    if (!state.empty()) work.write(u"vostrel.ini2", state);
    return start(vostrel_config());  // sorted: an added line may land before the current one
  }
  int caret() { return static_cast<int>(SendMessageW(form().list1.hwnd(), LB_GETCARETINDEX, 0, 0)); }
  struct Key {
    WPARAM code;
    bool shift = false;
    bool ctrl = false;
  };
  void press(const Key& key) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = key.shift ? 0x80 : 0;
    keys[VK_CONTROL] = key.ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(form().list1.hwnd(), WM_KEYDOWN, key.code, 0);
    SendMessageW(form().list1.hwnd(), WM_KEYUP, key.code, 0);
    keys[VK_SHIFT] = 0;
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
};

TEST_F(Caret, StartupReselectionWithAHistoryEntryOfSeveralLines) {
  // The scan reselects position 0; its history entry "Rec" belongs to all
  // three lines, so the strip's click makes the last of them current.
  Form1& f = start_with_titles({u"Rec1", u"Rec2", u"Rec3"}, "hr=Rec\r\nHR=Rec\r\n");
  ASSERT_EQ(f.list1.current(), 2);
  EXPECT_EQ(caret(), f.list1.current());
  EXPECT_EQ(f.text1.text(), u"Rec3");
}

TEST_F(Caret, FollowsTheCurrentLineThroughChangesFromCode) {
  const struct {
    const char* name;
    void (*change)(Form1&);
    int current;  // the current line afterwards
  } cases[] = {
      {"another line selected", [](Form1& f) { f.list1.set_selected(0, true); }, 1},
      {"another line unselected", [](Form1& f) { f.list1.set_selected(2, false); }, 1},
      {"a line removed before it", [](Form1& f) { f.list1.remove(0); }, 0},
      {"a line removed after it", [](Form1& f) { f.list1.remove(2); }, 1},
      {"a line added before it", [](Form1& f) { f.list1.add(u"Aaa"); }, 2},
      {"a line added after it", [](Form1& f) { f.list1.add(u"Zzz"); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_with_titles({u"Bbb", u"Ccc", u"Ddd"});
    f.list1.set_current(1);
    f.list1.set_selected(1, true);
    c.change(f);
    EXPECT_EQ(f.list1.current(), c.current);
    EXPECT_EQ(caret(), c.current);
  }
}

TEST_F(Caret, KeysThatMoveTheCaretMoveTheCurrentLine) {
  const struct {
    const char* name;
    std::vector<Key> keys;
    int current;
  } cases[] = {
      {"down", {{VK_DOWN}}, 2},
      {"ctrl+down", {{VK_DOWN, false, true}}, 2},
      {"ctrl+home", {{VK_HOME, false, true}}, 0},
      {"end", {{VK_END}}, 3},
      {"add mode: the caret moves without selecting", {{VK_F8, true}, {VK_DOWN}, {VK_DOWN}}, 3},
      {"shift alone", {{VK_SHIFT, true}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_with_titles({u"Bbb", u"Ccc", u"Ddd", u"Eee"});
    f.list1.set_current(1);
    for (const Key& key : c.keys) press(key);
    EXPECT_EQ(caret(), c.current);
    EXPECT_EQ(f.list1.current(), c.current);
    EXPECT_EQ(f.text1.text(), f.list1.line(c.current).substr(0, 3));  // the pane follows
  }
}

}  // namespace
}  // namespace vostrel::test
