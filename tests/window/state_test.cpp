/*
 * Tests how Form1 writes and reads its state file vostrel.ini2. The file holds four geometry lines
 * (top, left, widt, heig) and then pairs of hr= display and HR= key lines, encoded as cp932. The
 * StateFile fixture starts a form on one recording, with or without a state file, and reads
 * list3's lines back as the shown history, while list4 holds the matching keys. The cases cover
 * the width below which nothing is saved, exact round trips of spaced and Japanese texts, how
 * history lines pair when read, last-line-wins geometry, and a bad number ending the read.
 */
#include "pixel_twips.h"
#include "settings/state_file.h"
#include "text/codepage.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// Copies each code unit of the formatted Text into a char, giving the bytes that the file holds
// for that number.
std::string number(float twips) {
  const Text text = format_state_number(twips);
  return std::string(text.begin(), text.end());
}

// The arguments are in file order, top before left, while set_form_geometry takes the left edge
// first; so a call with (100, 80, …) is expected here as (80, 100, …).
std::string geometry_lines(float top, float left, float width, float height) {
  return "top=" + number(top) + "\r\nleft=" + number(left) + "\r\nwidt=" + number(width) + "\r\nheig=" +
         number(height) + "\r\n";
}

class StateFile : public WindowTest {
 protected:
  // The recording and the settings are written before the optional state file, so start() finds
  // all three; an empty state leaves vostrel.ini2 unwritten.
  Form1& start_with_state(const std::string& state) {
    add_recording({u"12-03-05-10-43-00-News", u"Weekly", u"sup", u"0"});
    write_settings(u"");
    if (!state.empty()) work.write(u"vostrel.ini2", state);
    return start();
  }
  std::vector<Text> displays() {
    std::vector<Text> all;
    for (int i = 0; i < form().list3.count(); ++i) all.push_back(form().list3.line(i));
    return all;
  }
};

TEST_F(StateFile, ANarrowWindowIsNeverSaved) {
  Form1& f = start_with_state("");
  const struct {
    float width;
    bool saved;
  } cases[] = {{pixels_at_least(3000), true}, {pixels_below(3000), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    work.write(u"vostrel.ini2", "before\r\n");
    f.set_form_geometry(pixels(100), pixels(80), c.width, pixels(400));
    ASSERT_NEAR(f.form_width(), c.width, 0.5f);
    // Saving reports success even when a narrow window writes nothing, so the file must still hold
    // its earlier "before" line.
    EXPECT_TRUE(f.save_window_state());
    if (c.saved) {
      EXPECT_EQ(work.read(u"vostrel.ini2"), geometry_lines(pixels(80), pixels(100), c.width, pixels(400)));
    } else {
      EXPECT_EQ(work.read(u"vostrel.ini2"), "before\r\n");
    }
  }
}

TEST_F(StateFile, SavingAndLoadingKeepsTheHistoryTextsExactly) {
  Form1& f = start_with_state("");
  // Leading, trailing and ideographic spaces, an empty display and an empty key must all come back
  // unchanged after a save and a load.
  const std::vector<Text> shown = {u"  Weekly  ", u"", u"週刊　ニュース ", u"x"};
  const std::vector<Text> keys = {u"  Weekly   12/03/05 10:43 ", u"empty display", u" 週刊　ニュース", u""};
  for (const Text& d : shown) f.list3.add(d);
  f.list4 = keys;
  f.set_form_geometry(pixels(100), pixels(80), pixels(600), pixels(400));
  ASSERT_TRUE(f.save_window_state());
  std::string expected = geometry_lines(pixels(80), pixels(100), pixels(600), pixels(400));
  for (size_t i = 0; i < shown.size(); ++i) {
    expected += "hr=" + encode_cp932(shown[i]) + "\r\nHR=" + encode_cp932(keys[i]) + "\r\n";
  }
  EXPECT_EQ(work.read(u"vostrel.ini2"), expected);

  f.list3.clear();
  f.list4.clear();
  // A different size is set first, so the loaded 600 by 400 is seen to take effect.
  f.set_form_geometry(0, 0, pixels(700), pixels(500));
  f.load_window_state();
  EXPECT_EQ(displays(), shown);
  EXPECT_EQ(f.list4, keys);
  EXPECT_NEAR(f.form_width(), pixels(600), 0.5f);
  EXPECT_NEAR(f.form_height(), pixels(400), 0.5f);
}

// Displays and keys pair by their order within each kind, whether interleaved or grouped. Unequal
// counts drop the whole history. Only lowercase hr and uppercase HR count. A bad number keeps the
// history only if the lines read before it already pair up.
TEST_F(StateFile, HistoryLinesAsTheyAreRead) {
  const struct {
    const char* name;
    std::string file;
    std::vector<Text> displays;
    std::vector<Text> keys;
  } cases[] = {
      {"alternating", "hr=a\r\nHR=ka\r\nhr=b\r\nHR=kb\r\n", {u"a", u"b"}, {u"ka", u"kb"}},
      {"grouped", "hr=a\r\nhr=b\r\nHR=ka\r\nHR=kb\r\n", {u"a", u"b"}, {u"ka", u"kb"}},
      {"two displays, one key", "hr=a\r\nhr=b\r\nHR=ka\r\n", {}, {}},
      {"other letter case and blank lines are skipped", "Hr=x\r\n\r\nhR=y\r\nhr=a\r\nHR=ka\r\nTOP=5\r\n",
       {u"a"}, {u"ka"}},
      {"empty values", "hr=\r\nHR=\r\n", {u""}, {u""}},
      {"a bad number keeps a matching history read before it", "hr=a\r\nHR=ka\r\ntop=x\r\nhr=b\r\nHR=kb\r\n",
       {u"a"}, {u"ka"}},
      {"a bad number after an unpaired display empties it", "hr=a\r\ntop=x\r\nHR=ka\r\n", {}, {}},
  };
  start_with_state("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    work.write(u"vostrel.ini2", c.file);
    form().load_window_state();
    EXPECT_EQ(displays(), c.displays);
    EXPECT_EQ(form().list4, c.keys);
  }
}

TEST_F(StateFile, GeometryAppliesAtOnceAndTheLayoutFollows) {
  Form1& f = start_with_state("widt=" + number(pixels(500)) + "\r\nwidt=" + number(pixels(600)) + "\r\nheig=" +
                              number(pixels(400)) + "\r\n");
  EXPECT_NEAR(f.form_width(), pixels(600), 0.5f);  // the last line of a kind wins
  EXPECT_NEAR(f.form_height(), pixels(400), 0.5f);
  // List1 fills the form less 1920 + 195 twips across and 1000 twips down, within one pixel, and
  // list3 takes the same width.
  EXPECT_NEAR(f.list1.width(), pixels(600) - 1920 - 195, twips_per_pixel());
  EXPECT_NEAR(f.list1.height(), pixels(400) - 1000, twips_per_pixel());
  EXPECT_EQ(f.list3.width(), f.list1.width());
}

TEST_F(StateFile, ABadNumberStopsTheReadingButKeepsWhatCameBefore) {
  Form1& f = start_with_state("left=" + number(pixels(100)) + "\r\nhr=a\r\nHR=ka\r\nhr=b\r\ntop=1x\r\nwidt=" +
                              number(pixels(600)) + "\r\nHR=kb\r\n");
  // The left line comes before the bad top line, so it has already moved the window to pixel 100
  // on screen.
  RECT r{};
  GetWindowRect(f.hwnd(), &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_GT(f.form_width(), pixels(600) + 1);  // the width line came after the bad one
  EXPECT_EQ(f.list3.count(), 0);                // two displays, one key read
  EXPECT_TRUE(f.list4.empty());
}

TEST_F(StateFile, AnEmptyHistoryIsSavedAsTheFourGeometryLines) {
  // Two displays with one key drop the history, yet the height line after them still applies; a
  // later save then writes only the four geometry lines.
  Form1& f = start_with_state("hr=a\r\nhr=b\r\nHR=ka\r\nheig=" + number(pixels(410)) + "\r\n");
  EXPECT_EQ(f.list3.count(), 0);
  EXPECT_TRUE(f.list4.empty());
  EXPECT_NEAR(f.form_height(), pixels(410), 0.5f);
  f.set_form_geometry(pixels(100), pixels(80), pixels(600), pixels(400));
  ASSERT_TRUE(f.save_window_state());
  EXPECT_EQ(work.read(u"vostrel.ini2"), geometry_lines(pixels(80), pixels(100), pixels(600), pixels(400)));
}

}  // namespace
}  // namespace vostrel::test
