// Find: the bar, its keys and buttons, the moves it makes, and the search of
// the metadata files' full titles and supplements.
#include "window_fixture.h"

#include <chrono>

#include "text/codepage.h"
#include "text/wide.h"
#include "window/main_window/form1_ids.h"

namespace vostrel::test {
namespace {

// In folder order (vostrela), so a line's position is its folder index.
const Recording kRecordings[] = {
    {u"12-03-01-10-00-00-A", u"ニュース７", u"最新のニュース"},
    {u"12-03-02-10-00-00-B", u"Weekly", u"ｹﾞｽﾄ：山田太郎"},
    {u"12-03-03-10-00-00-C", u"ﾆｭｰｽ ﾀﾞｲｼﾞｪｽﾄ", u""},
    {u"12-03-04-10-00-00-D", u"相棒", u"刑事ドラマ"},
    {u"12-03-05-10-00-00-E", u"ＮＨＫスペシャル　シリーズ　人体　神秘の巨大ネットワーク", u"第１集"},
};

class Find : public WindowTest {
 protected:
  Form1& start_five(bool shown = false) {
    for (const Recording& r : kRecordings) add_recording(r);
    write_settings(u"");
    return shown ? start_shown(vostrela_config()) : start(vostrela_config());
  }
  // Typed into the edit field a character at a time, as the keyboard does.
  void type(const Text& text) {
    for (char16_t c : text) SendMessageW(form().find_bar.edit.hwnd(), WM_CHAR, c, 0);
  }
  void clear_find_text() { SetWindowTextW(form().find_bar.edit.hwnd(), L""); }
  void click(Button& button) { SendMessageW(button.hwnd(), BM_CLICK, 0, 0); }
  // The current line, and that it is the only selected one.
  int sole_current() {
    const int current = form().list1.current();
    EXPECT_EQ(selected_positions(), current >= 0 ? std::vector<int>{current} : std::vector<int>{});
    return current;
  }
};

TEST_F(Find, CtrlFShowsTheBarBelowTheListWithTheFocusInIt) {
  Form1& f = start_five(true);
  const float list_height = f.list1.height();
  const TwipsRect frame = f.frame1.place();
  ASSERT_FALSE(f.find().bar_shown());
  press_key(f.list1.hwnd(), 'F', false, true);
  ASSERT_TRUE(f.find().bar_shown());
  EXPECT_EQ(GetFocus(), f.find_bar.edit.hwnd());
  // The list and its guide bars give the bar its height; nothing else moves.
  EXPECT_NEAR(f.list1.height(), list_height - FindBar::kHeight, 15);
  EXPECT_NEAR(f.find_bar.top(), f.list1.top() + f.list1.height(), 15);
  EXPECT_NEAR(f.find_bar.width(), f.list1.width(), 15);
  EXPECT_NEAR(f.tline1[0].height(), f.list1.height() - 250, 15);
  EXPECT_EQ(f.frame1.place().top, frame.top);
  // It stands in front of the list, after the progress bar.
  EXPECT_EQ(GetWindow(f.progress_bar1.hwnd(), GW_HWNDNEXT), f.find_bar.hwnd());
  // Resizing keeps it there.
  f.set_form_geometry(0, 0, 12000, 7000);
  EXPECT_NEAR(f.find_bar.top(), f.list1.top() + f.list1.height(), 15);
  EXPECT_NEAR(f.list1.height(), 7000 - 1000 - FindBar::kHeight, 15);

  // Escape hides it and gives the list the focus back.
  press_key(f.find_bar.edit.hwnd(), VK_ESCAPE);
  EXPECT_FALSE(f.find().bar_shown());
  EXPECT_EQ(GetFocus(), f.list1.hwnd());
  EXPECT_NEAR(f.list1.height(), 7000 - 1000, 15);
  EXPECT_NEAR(f.tline1[0].height(), f.list1.height() - 250, 15);
}

TEST_F(Find, TypingMovesToTheFirstMatchAtOrAfterTheCurrentLine) {
  const struct {
    const char* name;
    int current;  // before typing; -1: none
    const char16_t* typed;
    int found;    // the current line afterwards
    const char16_t* result;
  } cases[] = {
      {"no current line: from the top", -1, u"にゅーす", 0, u""},
      {"a matching current line stays", 2, u"ﾆｭｰｽ", 2, u""},
      {"on from a line that does not match", 1, u"ニュース", 2, u""},
      {"wrapping to the top", 3, u"にゅ", 0, u""},
      {"case and width", 0, u"nhk", 4, u""},
      {"the date column", 0, u"12/03/04", 3, u""},
      {"no match keeps the line", 1, u"なし", 1, u"見つかりません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_five();
    f.list1.select_all(false);
    if (c.current >= 0) {
      f.list1.set_selected(c.current, true);
      f.list1.set_current(c.current);
    } else {
      f.list1.set_current(-1);
    }
    f.find().command();
    type(c.typed);
    EXPECT_EQ(sole_current(), c.found);
    EXPECT_EQ(f.find_bar.result(), c.result);
    end_form();
  }
}

TEST_F(Find, NextAndPreviousWrapByKeysAndButtons) {
  Form1& f = start_five();
  f.find().command();
  type(u"にゅーす");  // lines 0 and 2
  ASSERT_EQ(sole_current(), 0);
  press_key(f.find_bar.edit.hwnd(), VK_RETURN);
  EXPECT_EQ(sole_current(), 2);
  click(f.find_bar.next);
  EXPECT_EQ(sole_current(), 0);  // wrapped
  click(f.find_bar.previous);
  EXPECT_EQ(sole_current(), 2);
  press_key(f.find_bar.edit.hwnd(), VK_F3, true);
  EXPECT_EQ(sole_current(), 0);
  // Enter on a focused button is that button's.
  SetFocus(f.find_bar.previous.hwnd());
  press_key(f.find_bar.previous.hwnd(), VK_RETURN);
  EXPECT_EQ(sole_current(), 2);

  // F3 works with the bar hidden, with the text used last.
  press_key(f.find_bar.edit.hwnd(), VK_ESCAPE);
  ASSERT_FALSE(f.find().bar_shown());
  press_key(f.list1.hwnd(), VK_F3);
  EXPECT_EQ(sole_current(), 0);
  press_key(f.list1.hwnd(), VK_F3, true);
  EXPECT_EQ(sole_current(), 2);
  // Shown again, the bar holds that text, selected, so typing replaces it.
  f.find().command();
  EXPECT_EQ(f.find_bar.find_text(), u"にゅーす");
  DWORD from = 0, to = 0;
  SendMessageW(f.find_bar.edit.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 4u);

  // An empty text does nothing.
  clear_find_text();
  f.list1.set_current(3);
  click(f.find_bar.next);
  EXPECT_EQ(f.list1.current(), 3);
}

TEST_F(Find, SelectAllSelectsExactlyTheMatches) {
  Form1& f = start_five();
  f.list1.set_current(3);
  f.find().command();
  type(u"ﾆｭｰｽ");
  click(f.find_bar.select_all);
  EXPECT_EQ(selected_positions(), (std::vector<int>{0, 2}));
  EXPECT_EQ(f.list1.current(), 0);
  EXPECT_EQ(f.find_bar.result(), u"2 件");
  EXPECT_EQ(f.text1.text(), u"ニュース７");
  clear_find_text();
  type(u"なし");
  click(f.find_bar.select_all);
  EXPECT_EQ(f.find_bar.result(), u"見つかりません");
  EXPECT_EQ(selected_positions(), (std::vector<int>{0, 2}));
}

TEST_F(Find, ThePaneAndTheHistoryFollowAMove) {
  Form1& f = start_five();
  f.list1.set_current(3);
  f.add_history();  // an entry for 相棒
  f.list1.set_current(1);
  ASSERT_EQ(f.list3.current(), -1);
  f.find().command();
  type(u"相棒");
  EXPECT_EQ(sole_current(), 3);
  EXPECT_EQ(f.text1.text(), u"相棒");
  EXPECT_EQ(f.text2.text(), u"刑事ドラマ");
  EXPECT_EQ(f.list3.current(), 0);
}

TEST_F(Find, TheKeysWaitWhileTheControlsAreDisabled) {
  Form1& f = start_five();
  f.find().command();
  type(u"にゅーす");
  ASSERT_EQ(f.list1.current(), 0);
  f.set_controls_enabled(false);
  EXPECT_FALSE(f.find_bar.edit.enabled());
  EXPECT_FALSE(f.find_bar.next.enabled());
  press_key(f.hwnd(), VK_F3);
  press_key(f.hwnd(), VK_RETURN);
  EXPECT_EQ(f.list1.current(), 0);
  press_key(f.hwnd(), VK_ESCAPE);
  EXPECT_TRUE(f.find().bar_shown());
  f.set_controls_enabled(true);
  f.find().hide_bar();
  f.set_controls_enabled(false);
  press_key(f.hwnd(), 'F', false, true);
  EXPECT_FALSE(f.find().bar_shown());
  f.set_controls_enabled(true);
}

TEST_F(Find, TabCyclesAmongTheBarsControls) {
  Form1& f = start_five(true);
  f.find().command();
  const HWND order[] = {f.find_bar.edit.hwnd(),     f.find_bar.body.hwnd(),       f.find_bar.next.hwnd(),
                        f.find_bar.previous.hwnd(), f.find_bar.select_all.hwnd(), f.find_bar.close.hwnd()};
  for (int i = 1; i <= 6; ++i) {
    press_key(GetFocus(), VK_TAB);
    EXPECT_EQ(GetFocus(), order[i % 6]) << i;
  }
  press_key(GetFocus(), VK_TAB, true);
  EXPECT_EQ(GetFocus(), order[5]);
  // "閉じる" hides the bar; the designed Tab order is as it was.
  click(f.find_bar.close);
  EXPECT_FALSE(f.find().bar_shown());
  press_key(f.list1.hwnd(), VK_TAB);
  EXPECT_EQ(GetFocus(), f.command6.hwnd());
}

TEST_F(Find, CtrlAInTheListSelectsEveryLineAndInABoxItsText) {
  Form1& f = start_five();
  f.list1.set_current(2);
  SetFocus(f.list1.hwnd());
  press_key(f.list1.hwnd(), 'A', false, true);
  EXPECT_EQ(selected_positions(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(f.list1.current(), 2);
  f.list1.select_all(false);
  SetFocus(f.text1.hwnd());
  press_key(f.text1.hwnd(), 'A', false, true);
  EXPECT_TRUE(selected_positions().empty());
  // The pop-up item selects every line wherever the focus is.
  f.run_menu_command(kMnuSelectAll);
  EXPECT_EQ(selected_positions().size(), 5u);
}

TEST_F(Find, TheBodySearchReadsEachFileOnceUntilARescan) {
  Form1& f = start_five(true);
  f.find().command();
  type(u"巨大");  // cut from the title column
  EXPECT_EQ(f.find_bar.result(), u"見つかりません");
  SendMessageW(f.find_bar.body.hwnd(), BM_CLICK, 0, 0);
  ASSERT_TRUE(f.find_bar.body_search());
  click(f.find_bar.next);
  EXPECT_EQ(sole_current(), 4);
  EXPECT_EQ(f.find().bodies().count(), 5);
  EXPECT_TRUE(f.controls_enabled());
  EXPECT_FALSE(f.progress_bar1.visible());
  // The click left the focus on the button, which has it back after the read.
  EXPECT_EQ(GetFocus(), f.find_bar.next.hwnd());
  clear_find_text();
  type(u"げすと");  // in the supplement
  EXPECT_EQ(sole_current(), 1);

  // Held: a changed file is not read again until the next scan.
  add_recording({kRecordings[3].name, u"相棒", u"げすと出演"});
  clear_find_text();
  type(u"げすと出演");
  EXPECT_EQ(f.find_bar.result(), u"見つかりません");
  f.refresh_command();
  EXPECT_EQ(f.find().bodies().count(), 0);
  click(f.find_bar.next);
  EXPECT_EQ(sole_current(), 3);
}

TEST_F(Find, EscapeStopsTheBodySearchAndKeepsWhatWasRead) {
  Form1& f = start_five();
  f.find().command();
  SendMessageW(f.find_bar.body.hwnd(), BM_CLICK, 0, 0);
  // Every look at the clock is a turn of the event loop, so that the Escape
  // waiting in the queue arrives after the first file.
  auto now = std::chrono::steady_clock::now();
  f.scan_view().clock = [&now] { return now += std::chrono::milliseconds(20); };
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  PostMessageW(f.find_bar.edit.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
  f.list1.set_current(0);
  SetWindowTextW(f.find_bar.edit.hwnd(), L"第１集");  // one change of the text, as a paste
  EXPECT_EQ(f.find().bodies().count(), 1);
  EXPECT_EQ(f.list1.current(), 0);  // stopped: no move
  EXPECT_TRUE(f.find().bar_shown());  // the Escape went to the search, not the bar
  EXPECT_TRUE(f.controls_enabled());
  click(f.find_bar.next);
  EXPECT_EQ(f.find().bodies().count(), 5);
  EXPECT_EQ(sole_current(), 4);
}

}  // namespace
}  // namespace vostrel::test
