/*
 * Tests the main form's history strip, where list4 holds each entry's full key, list3 its
 * shortened display text, and vostrel.ini2 stores them as "hr=" display and "HR=" key line pairs.
 * The History fixture starts a form with numbered recordings and an optional state file, then
 * fixes the form's width so the strip's cell count is known. Tests then open lines, click or
 * double-click entries and remove recordings, checking the strip, the recording list's selection
 * and the state file. The last test reads the modifier bits the recording list keeps from its last
 * key press.
 */
#include "catalogue/recording_line.h"
#include "pixel_twips.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// With the design width of 11895 twips the strip is 9780 twips wide.
constexpr float kDesignWidth = 11895;

class History : public WindowTest {
 protected:
  // Recordings Rec1 to Rec<count>, in folder order.
  Form1& start_with(int count, const Text& settings, const std::string& state = "") {
    // Each number is a single character after u'0', so names and titles stay one digit only for
    // counts up to 9; i = 3 gives 12-03-03-10-43-00-News titled Rec3.
    for (int i = 1; i <= count; ++i) {
      const Text n(1, static_cast<char16_t>(u'0' + i));
      add_recording({u"12-03-0" + n + u"-10-43-00-News", u"Rec" + n, u"", u"0"});
    }
    write_settings(settings);
    // An empty state writes no state file, so the form starts without history lines from this
    // call.
    if (!state.empty()) work.write(u"vostrel.ini2", state);
    Form1& f = start(vostrela_config());
    // At this width the strip is 9780 twips wide, which the cell counts expected below rest on.
    f.set_form_geometry(0, 0, kDesignWidth, 6255);
    return f;
  }
  Text key_of(int line) { return history_key(form().list1.line(line)); }
  void open(int line) {
    form().list1.set_current(line);
    form().add_history();
  }
  // A click on an entry: a new position raises the click handling itself.
  void click_entry(int entry) {
    if (form().list3.current() == entry) form().list3_click();
    else form().list3.set_current(entry);
  }
  std::vector<Text> keys_of(std::initializer_list<int> lines) {
    std::vector<Text> keys;
    for (int line : lines) keys.push_back(key_of(line));
    return keys;
  }
  std::vector<int> selected_lines() {
    std::vector<int> all;
    for (int i = 0; i < form().list1.count(); ++i) {
      if (form().list1.selected(i)) all.push_back(i);
    }
    return all;
  }
  std::string state_file() { return work.read(u"vostrel.ini2"); }
};

TEST_F(History, CellsPerColumnFollowTheStripWidthAndColumnCount) {
  const struct {
    const char16_t* settings;
    int columns;
    int cells;
  } cases[] = {
      {u"", 5, 21},        // 9780 / 5 / 91 = 21.49
      {u"履歴1\r\n", 1, 107},  // 107.47
      {u"履歴3\r\n", 3, 36},   // 35.82
      {u"履歴9\r\n", 9, 12},   // 11.94
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    Form1& f = start_with(1, c.settings);
    // The tolerance is half a pixel because the width is a whole number of pixels converted to
    // twips.
    ASSERT_NEAR(f.list3.width(), 9780, twips_per_pixel() / 2);
    EXPECT_EQ(f.list3.columns(), c.columns);
    // The expected counts are the table's quotients rounded to the nearest whole number: 21.49
    // gives 21, 35.82 gives 36.
    EXPECT_EQ(f.cells_per_history_column(), c.cells);
  }
}

TEST_F(History, ASixthEntryDropsTheOldest) {
  Form1& f = start_with(6, u"");
  // With the default settings six openings leave five entries, so Rec1, opened first, is the one
  // dropped.
  for (int line = 0; line < 6; ++line) open(line);
  EXPECT_EQ(f.list4, keys_of({1, 2, 3, 4, 5}));
  ASSERT_EQ(f.list3.count(), 5);
  EXPECT_EQ(f.list3.line(4), key_of(5).substr(0, 21));
  // Every change is written at once.
  EXPECT_EQ(state_file().find("Rec1"), std::string::npos);
  EXPECT_NE(state_file().find("HR=Rec6"), std::string::npos);
}

TEST_F(History, ReopeningMovesTheEntryLastWithANewDisplayText) {
  Form1& f = start_with(3, u"");
  for (int line = 0; line < 3; ++line) open(line);
  ASSERT_EQ(f.list3.line(0), key_of(0).substr(0, 21));
  // Narrowing the form by 2000 twips cuts the cell count below 21, so only the reopened entry's
  // text is shortened to the new count.
  f.set_form_geometry(0, 0, kDesignWidth - 2000, 6255);
  const int16_t cells = f.cells_per_history_column();
  ASSERT_LT(cells, 21);
  open(0);
  EXPECT_EQ(f.list4, keys_of({1, 2, 0}));
  ASSERT_EQ(f.list3.count(), 3);
  EXPECT_EQ(f.list3.line(2), key_of(0).substr(0, static_cast<size_t>(cells)));
  EXPECT_EQ(f.list3.line(0), key_of(1).substr(0, 21));  // the others keep theirs
}

TEST_F(History, GrowingHistoryMakesTheNewestEntryCurrent) {
  Form1& f = start_with(6, u"履動1\r\n");
  for (int line = 0; line < 5; ++line) open(line);
  for (int line = 0; line < 5; ++line) f.list1.set_selected(line, true);
  open(5);
  EXPECT_EQ(f.list4, keys_of({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(f.list3.current(), 5);
  EXPECT_EQ(selected_lines(), std::vector<int>{5});
  EXPECT_EQ(f.list1.current(), 5);
  EXPECT_EQ(f.text1.text(), u"Rec6");
}

TEST_F(History, AKeyThatBeginsSeveralLinesSelectsThemAll) {
  // The key "Rec" begins every line's key, so clicking entry 0 selects all four lines.
  Form1& f = start_with(4, u"", "hr=Rec\r\nHR=Rec\r\nhr=Rec2\r\nHR=Rec2\r\n");
  ASSERT_EQ(f.list3.count(), 2);
  f.list1.set_current(0);
  click_entry(0);
  EXPECT_EQ(selected_lines(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(f.list1.current(), 3);  // the highest line becomes current
  EXPECT_EQ(f.text1.text(), u"Rec4");
  EXPECT_EQ(f.list3.current(), 0);
  EXPECT_EQ(f.list3.count(), 2);
}

TEST_F(History, ClickingARecordingLineFollowsInTheStrip) {
  Form1& f = start_with(3, u"", "hr=b\r\nHR=Rec2\r\nhr=a\r\nHR=Rec\r\nhr=c\r\nHR=Rec2\r\n");
  f.list1.set_current(1);  // Rec2: the first entry it belongs to
  EXPECT_EQ(f.list3.current(), 0);
  f.list1.set_current(2);  // Rec3 belongs to "Rec" alone
  EXPECT_EQ(f.list3.current(), 1);
  // With entry 1's key changed, no entry begins Rec1's key, so the strip has no current entry.
  f.list4[1] = u"Other";
  f.list1.set_current(0);
  EXPECT_EQ(f.list3.current(), -1);
}

TEST_F(History, ClickingAnEntryWithoutRecordingForgetsIt) {
  const std::string state = "hr=gone\r\nHR=Gone\r\nhr=r1\r\nHR=Rec1\r\n";
  const struct {
    const char* name;
    bool empty_list;
    int entry;
  } cases[] = {{"recording gone", false, 0}, {"empty recording list", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_with(2, u"", state);
    // Every line is selected first, so the test shows the click leaves no selection.
    for (int i = 0; i < f.list1.count(); ++i) f.list1.set_selected(i, true);
    if (c.empty_list) f.list1.clear();
    // Entry 0's key Gone has no recording; with the list emptied, entry 1's Rec1 has none either.
    const Text kept = c.entry == 0 ? u"Rec1" : u"Gone";
    click_entry(c.entry);
    EXPECT_EQ(f.list4, std::vector<Text>{kept});
    ASSERT_EQ(f.list3.count(), 1);
    EXPECT_EQ(f.list3.line(0), c.entry == 0 ? u"r1" : u"gone");
    EXPECT_TRUE(selected_lines().empty());
    const std::string gone = c.entry == 0 ? "Gone" : "Rec1";
    EXPECT_EQ(state_file().find(gone), std::string::npos);
    // Each char16_t is narrowed to char, which keeps these ASCII keys intact.
    EXPECT_NE(state_file().find(std::string(kept.begin(), kept.end())), std::string::npos);
  }
}

TEST_F(History, DoubleClickForgetsTheCurrentEntry) {
  Form1& f = start_with(3, u"", "hr=a\r\nHR=Rec1\r\nhr=b\r\nHR=Rec2\r\n");
  ASSERT_EQ(f.list3.current(), 0);  // the first line, Rec1, is current after the start
  f.list3.set_current(-1);
  f.list3_double_click();  // no current entry: nothing happens
  EXPECT_EQ(f.list3.count(), 2);
  click_entry(1);
  EXPECT_EQ(f.list1.current(), 1);
  f.list3_double_click();
  EXPECT_EQ(f.list4, std::vector<Text>{u"Rec1"});
  ASSERT_EQ(f.list3.count(), 1);
  EXPECT_EQ(f.list3.line(0), u"a");
  EXPECT_EQ(state_file().find("Rec2"), std::string::npos);
  EXPECT_TRUE(f.controls_enabled());
  EXPECT_TRUE(f.list3.enabled());
}

TEST_F(History, RemovingARecordingDropsOnlyItsFirstEntry) {
  Form1& f = start_with(3, u"", "hr=a\r\nHR=Rec1\r\nhr=b\r\nHR=Rec2\r\nhr=c\r\nHR=Rec\r\n");
  f.remove_history(1);  // Rec2 belongs to "Rec2" and to "Rec"
  EXPECT_EQ(f.list4, (std::vector<Text>{u"Rec1", u"Rec"}));
  ASSERT_EQ(f.list3.count(), 2);
  EXPECT_EQ(f.list3.line(1), u"c");
  EXPECT_EQ(state_file().find("Rec2"), std::string::npos);

  // The file is written even when no entry matched.
  f.list4 = {u"Zz"};
  f.list3.clear();
  f.list3.add(u"z");
  // The file is overwritten first, so finding HR=Zz afterwards shows remove_history wrote it
  // again.
  work.write(u"vostrel.ini2", "before\r\n");
  f.remove_history(2);
  EXPECT_EQ(f.list4, std::vector<Text>{u"Zz"});
  EXPECT_NE(state_file().find("HR=Zz\r\n"), std::string::npos);
}

class RecordingListKeys : public History {};

TEST_F(RecordingListKeys, ModifierBitsOfTheLastKeyPress) {
  Form1& f = start_with(1, u"");
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // 0x80 is the high bit that marks a key as down in the keyboard state.
  keys[VK_CONTROL] = 0x80;
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  f.list1_key_down();
  // The expected values fit Shift as 1, Ctrl as 2 and Alt as 4, so Shift with Ctrl gives 3.
  EXPECT_EQ(f.list1_shift, 3);
  f.list1_key_up();  // whichever key was released
  EXPECT_EQ(f.list1_shift, 0);
  keys[VK_CONTROL] = 0;
  keys[VK_SHIFT] = 0;
  keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  f.list1_key_down();
  EXPECT_EQ(f.list1_shift, 4);
  // Alt is released again so the thread's keyboard state shows no key held after the test.
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);
}

}  // namespace
}  // namespace vostrel::test
