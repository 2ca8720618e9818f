// The pictures window and the main window's commands: its keys move the
// list's current line or run the command on the recording shown, Ctrl+Del is
// not passed on, a deletion of what it shows or reads ahead takes each folder
// whole, it waits while the main window is busy, and it scales with DPI.
#include <windows.h>

#include "catalogue/recording_folder.h"
#include "pictures_fixture.h"
#include "text/codepage.h"
#include "text/file_faults.h"

namespace vostrel::test {
namespace {

constexpr const char16_t* kNames[] = {u"20-01-01-21-00-00-0-NHK総合", u"20-01-02-21-00-00-0-NHK総合",
                                      u"20-01-03-21-00-00-0-NHK総合", u"20-01-04-21-00-00-0-NHK総合",
                                      u"20-01-05-21-00-00-0-NHK総合"};
constexpr const char16_t* kTitles[] = {u"第1話", u"第2話", u"第3話", u"第4話", u"第5話"};

class PicturesCommands : public PicturesTest {
 protected:
  // Five recordings in folder order, each with `pictures` pictures.
  Form1& start_fixture(const Text& settings = u"ゴミ箱=1\r\n", int pictures = 4) {
    for (int i = 0; i < 5; ++i) {
      add_recording({kNames[i], kTitles[i]});
      add_pictures(kNames[i], pictures + i);
      work.write(u"rec\\" + Text(kNames[i]) + u"\\" + Text(kNames[i]) + u".mpg", "video");
    }
    write_settings(settings);
    Form1& f = start_shown(vostrela_config());
    f.list1.set_current(1);
    return f;
  }
  bool exists(int i) { return path_presence(folder_of(kNames[i])).presence == Presence::present; }
};

TEST_F(PicturesCommands, NavigationKeysMoveTheListsCurrentLine) {
  Form1& f = start_fixture();
  f.list1.select_only({0, 1, 2});
  PicturesWindow& w = open_window();
  press_key(f.list1.hwnd(), 'P', false, true);  // the focus in it
  struct Step {
    WPARAM key;
    int line;
  };
  const Step steps[] = {{VK_DOWN, 2}, {VK_UP, 1}, {VK_END, 4}, {VK_HOME, 0}, {VK_NEXT, 4}, {VK_PRIOR, 0}};
  for (const Step& s : steps) {
    press_in_window(s.key);
    EXPECT_EQ(f.list1.current(), s.line) << s.key;
    // As in the list: the new line is the only one selected, and the pictures follow.
    EXPECT_EQ(selected_positions(), std::vector<int>{s.line}) << s.key;
    EXPECT_EQ(w.shown_folder(), folder_of(kNames[s.line])) << s.key;
    EXPECT_EQ(w.tile_count(), 4 + s.line) << s.key;
  }
  // The keys went to the list from the window, which keeps the focus.
  EXPECT_EQ(GetFocus(), w.hwnd());
}

TEST_F(PicturesCommands, HeldDownShowsWhereTheListSettles) {
  Form1& f = start_fixture(u"ゴミ箱=1\r\n", 30);
  f.list1.set_current(0);
  PicturesWindow& w = open_window();
  // Key repeats, faster than the pictures are read.
  for (int i = 0; i < 4; ++i) PostMessageW(w.hwnd(), WM_KEYDOWN, VK_DOWN, 0x40000000);
  settle();
  EXPECT_EQ(f.list1.current(), 4);
  EXPECT_EQ(w.shown_folder(), folder_of(kNames[4]));
  EXPECT_EQ(w.tile_count(), 34);
  for (int i = 0; i < 34; ++i) EXPECT_TRUE(w.picture(i)->ok()) << i;
}

TEST_F(PicturesCommands, FunctionKeysRunTheMainWindowsCommandOnTheRecordingShown) {
  Form1& f = start_fixture();
  PicturesWindow& w = open_window();
  press_key(f.list1.hwnd(), 'P', false, true);  // the focus in it
  ASSERT_EQ(GetActiveWindow(), w.hwnd());

  // Ctrl+Del acts on the selection, not on the recording shown: not passed on.
  press_in_window(VK_DELETE, false, true);
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_TRUE(exists(1));

  // F4 saves the pane's title: the main window comes to the front, and the
  // top line shows the new title once the command is done.
  f.text1.set_text(u"新しい題");
  press_in_window(VK_F4);
  EXPECT_EQ(GetActiveWindow(), f.hwnd());
  settle();
  EXPECT_EQ(w.heading_text().substr(0, 5), u"新しい題　");

  // F5 reads the list and the pictures again: a picture added meanwhile shows.
  SetForegroundWindow(w.hwnd());
  work.write(u"rec\\" + Text(kNames[1]) + u"\\ChpBmp0000\\0099.bmp", chapter_bmp(0xFFFFFF));
  press_in_window(VK_F5);
  settle();
  EXPECT_EQ(f.list1.current(), 1);
  EXPECT_EQ(w.tile_count(), 6);
}

TEST_F(PicturesCommands, ShiftDelDeletesTheRecordingShownWhole) {
  for (const char16_t* settings : {u"ゴミ箱=0\r\n", u"ゴミ箱=1\r\n"}) {
    SCOPED_TRACE(to_utf8(settings));
    delete_folder_for_good(record_folder());
    end_form();
    desktop = ScriptedDesktop();
    Form1& f = start_fixture(settings, 20);
    PicturesWindow& w = open_window();
    SetForegroundWindow(w.hwnd());
    desktop.answers = {IDYES};
    // While the box asks, the window waits, with nothing open.
    bool disabled_while_asked = false;
    desktop.while_shown = [&] { disabled_while_asked = !IsWindowEnabled(w.hwnd()); };
    press_in_window(VK_DELETE, true);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_TRUE(disabled_while_asked);
    EXPECT_FALSE(exists(1));
    EXPECT_TRUE(exists(0) && exists(2));
    // It follows the line the list chose after the deletion, and is itself again.
    settle();
    EXPECT_TRUE(IsWindowEnabled(w.hwnd()));
    EXPECT_EQ(w.shown_folder(), f.current_recording()->folder);
    EXPECT_GT(w.tile_count(), 0);
  }
}

TEST_F(PicturesCommands, CtrlDelOfTheLinesReadAheadDeletesEachWhole) {
  for (const char16_t* settings : {u"ゴミ箱=0\r\n", u"ゴミ箱=1\r\n"}) {
    SCOPED_TRACE(to_utf8(settings));
    delete_folder_for_good(record_folder());
    end_form();
    desktop = ScriptedDesktop();
    Form1& f = start_fixture(settings, 25);
    open_window();
    // The line shown and the two read ahead, selected and deleted from the list.
    f.list1.select_only({0, 1, 2});
    desktop.answers = {IDYES};
    press_key(f.list1.hwnd(), VK_DELETE, false, true);
    settle();
    EXPECT_FALSE(exists(0) || exists(1) || exists(2));
    EXPECT_TRUE(exists(3) && exists(4));
  }
}

TEST_F(PicturesCommands, ACommandWaitsForTheFileInReadToClose) {
  Form1& f = start_fixture();
  PicturesWindow& w = open_window();
  // The next line's first picture is being read ahead when the command
  // starts: the command goes on once that read is over, not before.
  const Text held = folder_of(kNames[2]) + u"\\ChpBmp0000\\0000.bmp";
  block_reads_of(held);
  w.set_tile_step(0);  // nothing kept at this size: everything is read again
  for (int i = 0; i < 2000 && blocked_reads() == 0; ++i) {
    f.scan_view().pump_events();
    Sleep(1);
  }
  ASSERT_EQ(blocked_reads(), 1);
  // The box's command starts while the read waits; lift the block a little later.
  HANDLE lifter = CreateThread(
      nullptr, 0,
      [](void*) -> DWORD {
        Sleep(300);
        block_reads_of(u"");
        return 0;
      },
      nullptr, 0, nullptr);
  bool read_done_when_asked = false;
  desktop.answers = {IDCANCEL};
  desktop.while_shown = [&] { read_done_when_asked = blocked_reads() == 0; };
  f.delete_command();
  EXPECT_TRUE(read_done_when_asked);
  WaitForSingleObject(lifter, 5000);
  CloseHandle(lifter);
  settle();
  EXPECT_EQ(w.tile_count(), 5);
}

class PicturesDpi : public PicturesTest, public ::testing::WithParamInterface<int> {};

TEST_P(PicturesDpi, TilesAndTextScaleWithTheDpi) {
  const int dpi = GetParam();
  add_recording({kNames[0], kTitles[0]});
  add_pictures(kNames[0], 7);
  write_settings(u"");
  start_shown(vostrela_config());
  // The window on its own, at this DPI, with a font of that size.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = GetDC(nullptr);
  const int screen_dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, screen_dpi);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  PicturesWindow::Setup setup;
  setup.caption = u"チャプター画像 - vostrel";
  setup.font = font;
  setup.dots_per_inch = dpi;
  {
    PicturesWindow w(setup);
    PicturesWindow::Line line;
    line.any = true;
    line.folder = folder_of(kNames[0]);
    line.record_folder_length = record_folder().size();
    w.follow(line);
    ASSERT_TRUE(w.open(form().hwnd()));
    for (int i = 0; i < 3000 && !w.settled(); ++i) {
      form().scan_view().pump_events();
      Sleep(2);
    }
    ASSERT_EQ(w.tile_count(), 7);
    // The middle step is 160 x 90 at 96 DPI.
    EXPECT_EQ(w.tile_size().width, MulDiv(160, dpi, 96));
    EXPECT_EQ(w.picture(0)->tile.width, MulDiv(160, dpi, 96));
    // Each tile and its number inside the client area, none over another.
    RECT client{};
    GetClientRect(w.hwnd(), &client);
    for (int i = 0; i < 7; ++i) {
      const RECT r = w.tile_rect(i);
      EXPECT_GE(r.left, 0) << i;
      EXPECT_LE(r.right, client.right) << i;
      if (i > 0) {
        RECT overlap{};
        const RECT before = w.tile_rect(i - 1);
        EXPECT_FALSE(IntersectRect(&overlap, &r, &before)) << i;
      }
    }
    // The top line and the status line are as tall as their font and do not meet.
    RECT heading{}, status{};
    GetWindowRect(GetDlgItem(w.hwnd(), 1), &heading);
    GetWindowRect(GetDlgItem(w.hwnd(), 2), &status);
    EXPECT_GE(heading.bottom - heading.top, -metrics.lfMessageFont.lfHeight);
    EXPECT_LT(heading.bottom, status.top);
  }
  DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(Dpi, PicturesDpi, ::testing::Values(96, 144));

}  // namespace
}  // namespace vostrel::test
