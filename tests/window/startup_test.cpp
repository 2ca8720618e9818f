/*
 * Tests how the window starts and refreshes through the WindowTest fixture. Each test fills a
 * record folder with add_recording, writes settings, sets any fake desktop fields, and then calls
 * start(), which builds Form1 and runs the startup scan. The desktop fields (free_bytes,
 * copy_running, registry) are set before start so that the startup path reads them. The tests then
 * check line order, the detail pane, the status line and its timer, the messages shown through the
 * desktop, and the files written on close. StatusText calls the formatting helpers directly,
 * without a window.
 */
#include "window/main_window/status_text.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class Startup : public WindowTest {
 protected:
  // Folder order is Weekly, Asa, Mado, but sorted order is Asa, Mado, Weekly, so a test can tell
  // whether the list was sorted.
  void three_recordings() {
    add_recording({u"12-03-05-10-43-00-News", u"Weekly", u"sup", u"1"});
    add_recording({u"12-03-06-10-43-00-News", u"Asa", u"", u"0"});
    add_recording({u"12-03-07-10-43-00-News", u"Mado", u"", u"0"});
    write_settings(u"");
  }
};

TEST_F(Startup, FirstLineBecomesCurrentAndIsShownInTheDetailPane) {
  three_recordings();
  Form1& f = start();
  ASSERT_EQ(f.list1.count(), 3);
  EXPECT_TRUE(f.list1.visible());
  EXPECT_TRUE(f.controls_enabled());
  EXPECT_EQ(f.list1.current(), 0);
  EXPECT_TRUE(f.list1.selected(0));
  EXPECT_EQ(f.text1.text(), u"Asa");  // sorted: Asa, Mado, Weekly
  EXPECT_EQ(f.status_bar1.panel_text(), u"");  // the startup tick empties the status line
  EXPECT_EQ(f.timer1_interval, 0);            // no periodic status: the timer stops
  wchar_t caption[256];
  GetWindowTextW(f.hwnd(), caption, 256);
  EXPECT_EQ(Text(reinterpret_cast<char16_t*>(caption)),
            u"vostrel V1.15     Tarvosk.        Recordfolder = " + record_folder());
}

TEST_F(Startup, VostrelSortsTheLinesAndVostrelaKeepsFolderOrder) {
  three_recordings();
  Form1& sorted = start(vostrel_config());
  EXPECT_EQ(sorted.list1.line(0).substr(0, 3), u"Asa");
  EXPECT_EQ(sorted.list1.line(2).substr(0, 6), u"Weekly");
}

TEST_F(Startup, VostrelaKeepsFolderOrder) {
  three_recordings();
  Form1& unsorted = start(vostrela_config());
  EXPECT_EQ(unsorted.list1.line(0).substr(0, 6), u"Weekly");
  EXPECT_EQ(unsorted.list1.line(1).substr(0, 3), u"Asa");
  EXPECT_EQ(unsorted.list1.line(2).substr(0, 4), u"Mado");
  wchar_t caption[256];
  GetWindowTextW(unsorted.hwnd(), caption, 256);
  EXPECT_EQ(Text(reinterpret_cast<char16_t*>(caption)).substr(0, 27), u"vostrela V1.15     Tarvosk.");
}

TEST_F(Startup, RefreshKeepsThePositionAndRereadsNewFolders) {
  three_recordings();
  Form1& f = start();
  f.list1.set_current(2);
  add_recording({u"12-03-08-10-43-00-News", u"Ban", u"", u"0"});
  f.refresh_command();
  EXPECT_EQ(f.list1.count(), 4);
  EXPECT_EQ(f.list1.current(), 2);  // the position, though another recording stands there now
  EXPECT_EQ(f.text1.text(), u"Mado");
  EXPECT_TRUE(f.controls_enabled());
}

TEST_F(Startup, RefreshWithoutCurrentLineSelectsNothing) {
  three_recordings();
  Form1& f = start();
  f.list1.clear();
  f.refresh_command();
  // Clearing the list leaves no current line, so the refresh has no position to restore.
  EXPECT_EQ(f.selected_index, -1);
  EXPECT_EQ(f.list1.current(), -1);
  for (int i = 0; i < f.list1.count(); ++i) EXPECT_FALSE(f.list1.selected(i));
}

TEST_F(Startup, EmptyRecordFolderShowsTheMessageAndLeavesTheListHidden) {
  write_settings(u"");
  Form1& f = start();
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text,
            u"処理対象が見つかりません。\r" + record_folder() + u"\r録画フォルダーを指定してください。");
  EXPECT_EQ(desktop.shown[0].title, u"vostrel");
  EXPECT_FALSE(f.list1.visible());
  EXPECT_TRUE(f.controls_enabled());
  add_recording({u"12-03-05-10-43-00-News", u"Weekly"});
  f.refresh_command();  // the test comes before the folder list is read again
  EXPECT_EQ(desktop.shown.size(), 2u);
}

TEST_F(Startup, PeriodicStatusShowsCountsOnTheNextTick) {
  three_recordings();
  write_settings(u"intrpt=1\r\nwait5000\r\n");
  Form1& f = start();
  EXPECT_EQ(f.timer1_interval, 5000);
  f.status_tick();
  // Three recordings give 3 objects, 3 shown and 3 Tmp. The 58.0GB figure comes from the desktop's
  // free_bytes, which FreeSpaceFailureShowsNoFigure resets to get "--".
  EXPECT_EQ(f.status_bar1.panel_text(), u"3 個のオブジェクト(空きディスク領域 58.0GB) 表示 3 履歴 0 Tmp 3");
  EXPECT_EQ(f.tick_state, 0);
  ASSERT_FALSE(desktop.free_space_asked.empty());
  // Free space is asked for the drive part of the record folder, its first two characters.
  EXPECT_EQ(desktop.free_space_asked.back(), record_folder().substr(0, 2));
}

TEST_F(Startup, StatusTimerIsHeldAtItsLongestInterval) {
  three_recordings();
  write_settings(u"intrpt=1\r\nwait100000\r\n");
  // The settings ask for 100000 ms, but the timer interval stays at 65535.
  EXPECT_EQ(start().timer1_interval, 65535);
}

TEST_F(Startup, FreeSpaceFailureShowsNoFigure) {
  three_recordings();
  desktop.free_bytes.reset();
  Form1& f = start();
  EXPECT_EQ(f.status_text(), u"3 個のオブジェクト(空きディスク領域 --GB) 表示 3 履歴 0 Tmp 3");
}

TEST(StatusText, FormatsCountsAndNetworkFolders) {
  // 58.31 GiB in bytes prints as 58.3GB. The shown and Tmp counts get thousands separators, but
  // the object count 1200 does not.
  StatusCounts c{u"D:\\TV", 1200, uint64_t(58.31 * 1073741824.0), 1234, 5, 1204};
  EXPECT_EQ(build_status_text(c), u"1200 個のオブジェクト(空きディスク領域 58.3GB) 表示 1,234 履歴 5 Tmp 1,204");
  // A UNC path, and on the next lines an empty folder, both give the network text and drop the
  // shown, history and Tmp counts.
  c.recordfolder = u"\\\\server\\tv";
  EXPECT_EQ(build_status_text(c), u"1200 個のオブジェクト(空きディスク領域 NetWorkドライブ計測不可)");
  c.recordfolder = u"";
  EXPECT_EQ(build_status_text(c), u"1200 個のオブジェクト(空きディスク領域 NetWorkドライブ計測不可)");
  EXPECT_EQ(group_thousands(0), u"0");
  EXPECT_EQ(group_thousands(999), u"999");
  EXPECT_EQ(group_thousands(1000000), u"1,000,000");
}

TEST_F(Startup, SecondCopyEndsWithoutTouchingTheFiles) {
  three_recordings();
  work.write(u"vostrel.tmp", "cache of the running copy\r\n");
  work.write(u"vostrel.ini2", "top=1500\r\n");
  // Both files are written beforehand so that any write by the second copy on close would show up
  // as changed content.
  desktop.copy_running = true;
  Form1& f = start();
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, u"重複起動");
  EXPECT_EQ(desktop.shown[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
  f.close_window();
  EXPECT_EQ(work.read(u"vostrel.tmp"), "cache of the running copy\r\n");
  EXPECT_EQ(work.read(u"vostrel.ini2"), "top=1500\r\n");
}

TEST_F(Startup, ClosingWritesTheCacheAndTheState) {
  three_recordings();
  Form1& f = start();
  f.close_window();
  const std::string cache = work.read(u"vostrel.tmp");
  EXPECT_NE(cache.find("12-03-05-10-43-00-News,Weekly"), std::string::npos);
  EXPECT_EQ(work.read(u"vostrel.ini2").substr(0, 4), "top=");
}

TEST_F(Startup, ShortcutsAreIgnoredWhileTheControlsAreDisabled) {
  three_recordings();
  Form1& f = start();
  // F5 arriving in the middle of a scan must not start a second one inside
  // it: that would leave duplicate lines.
  PostMessageW(f.list1.hwnd(), WM_KEYDOWN, VK_F5, 0);
  // The posted F5 waits in the queue until the scan inside refresh_command gives the event loop a
  // turn. At that point the controls are disabled, so the key is dropped and no second scan adds
  // lines.
  f.refresh_command();
  EXPECT_EQ(f.list1.count(), 3);

  // With the controls enabled, F5 refreshes.
  add_recording({u"12-03-08-10-43-00-News", u"Ban"});
  PostMessageW(f.list1.hwnd(), WM_KEYDOWN, VK_F5, 0);
  // Pumping events now delivers the F5 while the controls are enabled, so it rescans and finds
  // Ban.
  f.scan_view().pump_events();
  EXPECT_EQ(f.list1.count(), 4);
}

TEST_F(Startup, RegistryFallbackFailureShowsTheRegistryError) {
  add_recording({u"12-03-05-10-43-00-News", u"Weekly"});
  work.write(u"vostrel.ini", "Dir=\r\n");
  // An empty Dir= sends startup to the registry. Here the registry lookup fails, so the record
  // folder stays empty.
  desktop.registry = {u"", false};
  Form1& f = start();
  ASSERT_GE(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, u"レジストリ情報取得できませんでした。(RecordFolder)");
  EXPECT_EQ(desktop.shown[0].title, u"レジストリ取得エラー");
  EXPECT_EQ(desktop.shown[0].flags, UINT(MB_OK | MB_ICONERROR));
  EXPECT_TRUE(f.settings.recordfolder.empty());
}

TEST_F(Startup, RegistryFallbackGivesTheRecordFolder) {
  add_recording({u"12-03-05-10-43-00-News", u"Weekly"});
  // A settings file with no Dir line at all also falls back to the registry. This time the
  // registry gives the folder, so no message is shown.
  work.write(u"vostrel.ini", "");
  desktop.registry = {record_folder(), true};
  Form1& f = start();
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_EQ(f.list1.count(), 1);
}

}  // namespace
}  // namespace vostrel::test
