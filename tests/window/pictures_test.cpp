// The pictures window: opening it without the focus, following the list's
// current line, a tile for each picture, what it says instead of tiles, the
// hostile files, the tile sizes, the enlarged view and Ctrl+C, and closing
// it in the middle of a reading.
#include <windows.h>

#include <algorithm>

#include "catalogue/recording_line.h"
#include "pictures_fixture.h"
#include "text/file_faults.h"
#include "window/shell/detached_threads.h"

namespace vostrel::test {
namespace {

// In folder order (vostrela): three, none and five pictures, and one
// recording whose ChpBmp0000 is not there at all.
constexpr const char16_t* kA = u"20-01-01-21-00-00-0-NHK総合";
constexpr const char16_t* kB = u"20-01-02-21-00-00-0-NHK総合";
constexpr const char16_t* kC = u"20-01-03-21-00-00-1-BS1";
constexpr const char16_t* kD = u"20-01-04-21-00-00-1-BS1";

class Pictures : public PicturesTest {
 protected:
  Form1& start_fixture() {
    add_recording({kA, u"ドラマ 第1話"});
    add_recording({kB, u"ドラマ 第2話"});
    add_recording({kC, u"ニュース"});
    add_recording({kD, u"映画"});
    add_pictures(kA, 3);
    add_pictures(kC, 5);
    write_video(kA, 3ull << 30);
    RemoveDirectoryW(wide(folder_of(kD) + u"\\ChpBmp0000"));
    write_settings(u"ゴミ箱=1\r\n");
    return start_shown(vostrela_config());
  }
};

TEST_F(Pictures, OpensWithoutTheFocusAndFollowsTheCurrentLine) {
  Form1& f = start_fixture();
  ASSERT_EQ(f.list1.count(), 4);
  f.list1.set_current(0);
  SetFocus(f.list1.hwnd());
  PicturesWindow& w = open_window();
  wchar_t caption[64] = {};
  GetWindowTextW(w.hwnd(), caption, 64);
  EXPECT_EQ(from_wide(caption), u"チャプター画像 - vostrela");
  // The focus stays in the list, where Down walks on.
  EXPECT_EQ(GetFocus(), f.list1.hwnd());
  EXPECT_EQ(w.shown_folder(), folder_of(kA));
  EXPECT_EQ(w.heading_text(), u"ドラマ 第1話　20/01/01 21:00　NHK総合　3.0 GB");
  EXPECT_EQ(w.tile_count(), 3);
  EXPECT_EQ(w.status_text(), u"チャプター 3 枚");
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(w.picture(i), nullptr);
    EXPECT_TRUE(w.picture(i)->ok()) << i;
    EXPECT_EQ(w.picture(i)->tile.pixels.front(), 0xFF000000u | (0x102030u * (i + 1))) << i;
  }

  // Down in the list: the next recording, with none; then five; then no folder of pictures.
  struct Step {
    int line;
    int tiles;
    const char16_t* message;
  };
  const Step steps[] = {{1, 0, u"チャプター画像はありません"}, {2, 5, u""}, {3, 0, u"チャプター画像はありません"}};
  for (const Step& s : steps) {
    press_key(f.list1.hwnd(), VK_DOWN);
    settle();
    EXPECT_EQ(f.list1.current(), s.line);
    EXPECT_EQ(w.tile_count(), s.tiles) << s.line;
    EXPECT_EQ(w.message_text(), s.message) << s.line;
  }
  EXPECT_EQ(w.status_text(), u"");
  // The lines around the current one were read ahead.
  EXPECT_TRUE(w.cache().bytes() > 0);

  // A second Ctrl+P brings it forward with the focus; Ctrl+P in it closes it.
  press_key(f.list1.hwnd(), 'P', false, true);
  EXPECT_EQ(GetActiveWindow(), w.hwnd());
  RECT before{};
  GetWindowRect(w.hwnd(), &before);
  press_key(w.hwnd(), 'P', false, true);
  EXPECT_FALSE(w.is_open());
  // It opens again where it was.
  press_key(f.list1.hwnd(), 'P', false, true);
  ASSERT_TRUE(w.is_open());
  RECT after{};
  GetWindowRect(w.hwnd(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  // Escape in it closes it too, and the main window has the keys again.
  press_key(w.hwnd(), VK_ESCAPE);
  EXPECT_FALSE(w.is_open());
  press_key(f.list1.hwnd(), VK_UP);
  EXPECT_EQ(f.list1.current(), 2);
}

TEST_F(Pictures, OpensOnTheSideWhereTheRecordFolderWindowIsNot) {
  Form1& f = start_fixture();
  // The main window in the middle of the screen, with room on both sides.
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(f.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const int width = (work.right - work.left) / 4;
  SetWindowPos(f.hwnd(), nullptr, work.left + (work.right - work.left - width) / 2, work.top, width, 400,
               SWP_NOZORDER | SWP_NOACTIVATE);
  RECT main{};
  GetWindowRect(f.hwnd(), &main);

  press_key(f.list1.hwnd(), 'I', false, true);  // the record folder window, moved to the right
  ASSERT_TRUE(f.record_folder_window() && f.record_folder_window()->is_open());
  SetWindowPos(f.record_folder_window()->hwnd(), nullptr, main.right, main.top, 300, 300,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetForegroundWindow(f.hwnd());
  PicturesWindow& w = open_window();
  RECT pictures{};
  GetWindowRect(w.hwnd(), &pictures);
  // To the left: beside the main window where there is room, else over its left edge.
  EXPECT_LT(pictures.left + pictures.right, main.left + main.right);
  EXPECT_LE(pictures.left, main.left);
}

TEST_F(Pictures, WhatItSaysInsteadOfTiles) {
  add_recording({kA, u"ドラマ"});
  add_recording({kB, u"ニュース"});
  add_pictures(kA, 2);
  add_pictures(kB, 2);
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  f.list1.set_current(0);
  // A folder that cannot be listed (read ahead, then shown) is not one without pictures.
  inject_unlistable_folder(folder_of(kB) + u"\\ChpBmp0000");
  PicturesWindow& w = open_window();
  ASSERT_EQ(w.tile_count(), 2);
  press_key(f.list1.hwnd(), VK_DOWN);
  settle();
  inject_unlistable_folder(u"");
  EXPECT_EQ(w.message_text().substr(0, 14), u"チャプター画像を読めません（");
  EXPECT_EQ(w.status_text(), u"");

  // A line whose folder index names no folder.
  f.scan_view().add_line(recording_line(u"迷子の行 --/--/-- --:-- ", u"  0", -1));
  f.list1.set_current(f.list1.count() - 1);
  settle();
  EXPECT_EQ(w.message_text(), u"この行には録画フォルダがありません");
  EXPECT_EQ(w.tile_count(), 0);
  EXPECT_EQ(w.heading_text(), u"");
}

TEST_F(Pictures, HostileFilesGetATileThatSaysWhy) {
  add_recording({kA, u"壊れた画像"});
  const Text chapters = u"rec\\" + Text(kA) + u"\\ChpBmp0000\\";
  const std::string good = chapter_bmp(0x336699);
  std::string truncated = good.substr(0, good.size() / 2);
  std::string huge = good;
  put_u32(huge, kWidthAt, 60000);
  put_u32(huge, kHeightAt, 60000);
  std::string zero_width = good;
  put_u32(zero_width, kWidthAt, 0);
  BmpFormat indexed;
  indexed.width = 4;
  indexed.height = 2;
  indexed.bits = 8;
  indexed.palette = {0xFF0000, 0x00FF00};
  std::string palette = make_bmp(indexed, std::vector<uint32_t>(8, 1));
  put_u32(palette, kColoursUsedAt, 100000);
  work.write(chapters + u"0000.bmp", good);
  work.write(chapters + u"0001.bmp", truncated);
  work.write(chapters + u"0002.bmp", huge);
  work.write(chapters + u"0003.bmp", zero_width);
  work.write(chapters + u"0004.bmp", palette);
  work.write(chapters + u"0005.bmp", "");
  work.write(chapters + u"0006.bmp", good);  // held below without sharing
  work.make_folder(chapters + u"0007.bmp");
  work.write(chapters + u"0008.bmp", "not a picture");
  work.write(chapters + u"Thumbs.db", "\xD0\xCF\x11\xE0");  // passed over
  work.write(chapters + u"0009.bmp", good);
  const HANDLE held = CreateFileW(wide(work.path() + u"\\" + chapters + u"0006.bmp"), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  f.list1.set_current(0);
  PicturesWindow& w = open_window();
  CloseHandle(held);

  ASSERT_EQ(w.tile_count(), 10);
  EXPECT_EQ(w.status_text(), u"チャプター 10 枚");
  const std::vector<Text> tips = w.tooltip_texts();
  ASSERT_EQ(tips.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const bool readable = i == 0 || i == 9;
    EXPECT_EQ(w.picture(i)->ok(), readable) << i;
    // Each unreadable tile's tooltip names the file and says why.
    EXPECT_EQ(tips[static_cast<size_t>(i)].empty(), readable) << i;
    if (!readable) {
      EXPECT_EQ(tips[static_cast<size_t>(i)].substr(0, 10), u"000" + text_of(std::to_string(i).c_str()) + u".bmp: ")
          << i;
    }
  }
  EXPECT_EQ(w.picture(2)->fault, PictureFault::too_large);
  EXPECT_EQ(w.picture(5)->fault, PictureFault::empty);
  EXPECT_EQ(w.picture(6)->fault, PictureFault::cannot_open);
  EXPECT_EQ(w.picture(7)->fault, PictureFault::folder);
  EXPECT_EQ(w.picture(8)->fault, PictureFault::not_bmp);
}

TEST_F(Pictures, TileSizesByKeysAndWheel) {
  add_recording({kA, u"ドラマ"});
  add_pictures(kA, 2);
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  f.list1.set_current(0);
  PicturesWindow& w = open_window();
  ASSERT_EQ(w.tile_step(), 1);
  struct Case {
    WPARAM key;
    bool shift;
    int step;
  };
  // The keypad's, and the main keyboard's with or without Shift (+ is a shifted key).
  const Case cases[] = {{VK_ADD, false, 2},       {VK_ADD, false, 2},       {VK_SUBTRACT, false, 1},
                        {VK_OEM_MINUS, false, 0}, {VK_OEM_MINUS, false, 0}, {VK_OEM_PLUS, true, 1},
                        {VK_OEM_PLUS, false, 2}};
  for (const Case& c : cases) {
    press_in_window(c.key, c.shift, true);
    EXPECT_EQ(w.tile_step(), c.step) << c.key;
    EXPECT_EQ(w.picture(0)->tile.width, w.tile_size().width) << c.key;  // read again at the new size
  }
  // Ctrl with the wheel: away from the user makes them larger.
  w.set_tile_step(1);
  settle();
  SendMessageW(w.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(w.tile_step(), 0);
  SendMessageW(w.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), 0);
  EXPECT_EQ(w.tile_step(), 1);
}

TEST_F(Pictures, ManyPicturesScrollAndTheHighlightStaysInView) {
  add_recording({kA, u"長い番組"});
  add_pictures(kA, 60);
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  f.list1.set_current(0);
  PicturesWindow& w = open_window();
  ASSERT_EQ(w.tile_count(), 60);
  const int columns = w.columns();
  EXPECT_GE(columns, 2);
  // The tiles fill each row left to right, then the next row.
  EXPECT_EQ(w.tile_rect(1).top, w.tile_rect(0).top);
  EXPECT_GT(w.tile_rect(columns).top, w.tile_rect(0).top);
  EXPECT_EQ(w.tile_rect(columns).left, w.tile_rect(0).left);
  press_in_window(VK_LEFT);  // from none: the last
  EXPECT_EQ(w.highlight(), 59);
  EXPECT_GT(w.scroll_position(), 0);
  RECT client{};
  GetClientRect(w.hwnd(), &client);
  EXPECT_LE(w.tile_rect(59).bottom, client.bottom);
  EXPECT_GE(w.tile_rect(59).top, 0);
}

TEST_F(Pictures, TheEnlargedViewAndCopy) {
  add_recording({kA, u"ドラマ"});
  add_pictures(kA, 3);
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  f.list1.set_current(0);
  press_key(f.list1.hwnd(), 'P', false, true);
  press_key(f.list1.hwnd(), 'P', false, true);  // the focus in it
  PicturesWindow& w = window();
  settle();
  ASSERT_EQ(w.tile_count(), 3);
  press_in_window(VK_RIGHT);
  press_in_window(VK_RIGHT);
  EXPECT_EQ(w.highlight(), 1);
  press_in_window(VK_RETURN);
  EXPECT_TRUE(w.enlarged());
  press_in_window(VK_RIGHT);
  press_in_window(VK_RIGHT);  // no further than the last
  EXPECT_EQ(w.highlight(), 2);
  EXPECT_TRUE(w.enlarged());
  press_in_window(VK_LEFT);
  EXPECT_EQ(w.highlight(), 1);
  press_in_window(VK_ESCAPE);  // back to the tiles, not closed
  EXPECT_FALSE(w.enlarged());
  EXPECT_TRUE(w.is_open());
  press_in_window(VK_RETURN);
  press_in_window(VK_RETURN);
  EXPECT_FALSE(w.enlarged());

  // A double-click on a tile shows it alone.
  const RECT tile = w.tile_rect(2);
  SendMessageW(w.hwnd(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(tile.left + 2, tile.top + 2));
  EXPECT_TRUE(w.enlarged());
  EXPECT_EQ(w.highlight(), 2);
  press_in_window(VK_ESCAPE);

  // Ctrl+C: the highlighted picture, at its own size, as a bitmap.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  press_in_window('C', false, true);
  for (int i = 0; i < 500 && !IsClipboardFormatAvailable(CF_DIB); ++i) {
    f.scan_view().pump_events();
    Sleep(2);
  }
  ASSERT_TRUE(OpenClipboard(nullptr));
  const HANDLE data = GetClipboardData(CF_DIB);
  ASSERT_NE(data, nullptr);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 16);
  EXPECT_EQ(header->biHeight, 9);
  const auto* pixels = reinterpret_cast<const uint32_t*>(header + 1);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x102030u * 3);
  GlobalUnlock(data);
  CloseClipboard();
}

TEST_F(Pictures, ClosingDuringAReadingLetsTheThreadGo) {
  add_recording({kA, u"ドラマ"});
  add_pictures(kA, 3);
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  f.list1.set_current(0);
  // The first picture's read hangs, as on a drive that does not answer.
  const Text first = folder_of(kA) + u"\\ChpBmp0000\\0000.bmp";
  block_reads_of(first);
  press_key(f.list1.hwnd(), 'P', false, true);
  PicturesWindow& w = window();
  for (int i = 0; i < 2000 && blocked_reads() == 0; ++i) Sleep(1);
  ASSERT_EQ(blocked_reads(), 1);
  // Closing does not wait for it, and nor does the main window.
  press_key(w.hwnd(), VK_ESCAPE);
  EXPECT_FALSE(w.is_open());
  press_key(f.list1.hwnd(), VK_UP);
  block_reads_of(u"");
  EXPECT_TRUE(wait_for_detached_threads(std::chrono::seconds(10)));
}

}  // namespace
}  // namespace vostrel::test
