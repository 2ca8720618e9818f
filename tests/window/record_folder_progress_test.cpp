// The record folder window's progress while it reads: under Wine a new range
// repaints the bar at once, so it is set when a reading starts and not again
// for every folder read; and each progress message costs both threads a trip
// through the window system and a repaint, so they come at most every 25 ms.
// A progress message left waiting when the window closed does not keep the
// next reading's from coming.
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cwchar>

#include "text/number_text.h"
#include "window/main_window/form1_ids.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// The ranges given to the record folder window's progress bar, counted by a
// hook on the test's thread, where the window lives.
int bar_ranges = 0;

LRESULT CALLBACK count_bar_ranges(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  wchar_t name[64] = {};
  if (code == HC_ACTION && sent->message == PBM_SETRANGE32 && GetClassNameW(GetParent(sent->hwnd), name, 64) &&
      std::wcscmp(name, L"VostrelRecordFolder") == 0)
    ++bar_ranges;
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// The reading's progress messages, as the window's thread takes them.
int progress_messages = 0;

LRESULT CALLBACK count_progress_messages(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE && message->message == RecordFolderWindow::kReadProgressMessage)
    ++progress_messages;
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

class RecordFolderProgress : public WindowTest {};

TEST_F(RecordFolderProgress, AReadingSetsTheBarsRangeOnceNotForEveryFolder) {
  for (int i = 0; i < 40; ++i) {
    const Text name = u"20-03-01-21-" + Text(i < 10 ? u"0" : u"") + group_thousands(i) + u"-00-0-NHK";
    add_recording({name, u"ニュース"});
    write_video(name, 1 << 20);
  }
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  bar_ranges = 0;
  const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &count_bar_ranges, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  press_key(f.list1.hwnd(), 'I', false, true);
  RecordFolderWindow* w = f.record_folder_window();
  ASSERT_TRUE(w && w->is_open());
  for (int i = 0; i < 5000 && !w->showing_last_reading(); ++i) {
    f.scan_view().pump_events();
    Sleep(2);
  }
  f.scan_view().pump_events();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(w->report().records.size(), 40u);
  // Once as the bar is made, once as the reading starts.
  EXPECT_EQ(bar_ranges, 2);
}

TEST_F(RecordFolderProgress, AMessageEvery25msAtMostHoweverFastTheFoldersRead) {
  // Empty folders, each read in a fraction of a millisecond.
  RecordFolderSnapshot snapshot;
  snapshot.recordfolder = record_folder();
  for (int i = 0; i < 500; ++i) {
    snapshot.folder_names.push_back(u"empty " + group_thousands(i));
    work.make_folder(u"rec\\" + snapshot.folder_names.back());
  }
  RecordFolderWindow::Setup setup;
  setup.caption = u"録画フォルダ - vostrel";
  RecordFolderWindow w(desktop, setup);
  progress_messages = 0;
  const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &count_progress_messages, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(w.open(GetDesktopWindow(), snapshot));
  // The window's thread takes each message at once, as an idle window would.
  MSG message;
  while (!w.showing_last_reading() && std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  UnhookWindowsHookEx(hook);
  ASSERT_EQ(w.report().records.size(), 500u);
  // One as the reading starts, then one per 25 ms at most.
  EXPECT_GE(progress_messages, 1);
  EXPECT_LE(progress_messages, 1 + elapsed / std::chrono::milliseconds(25))
      << "in " << elapsed / std::chrono::milliseconds(1) << " ms";
  w.close();
}

TEST_F(RecordFolderProgress, AProgressMessageLeftWaitingAtTheCloseDoesNotStopTheNextOnes) {
  for (int i = 0; i < 40; ++i) {
    const Text name = u"20-03-01-21-" + Text(i < 10 ? u"0" : u"") + group_thousands(i) + u"-00-0-NHK";
    add_recording({name, u"ニュース"});
  }
  write_settings(u"");
  Form1& f = start_shown(vostrela_config());
  // Opened by the menu's command, which pumps no messages; closed while the
  // reading's first progress message waits.
  SendMessageW(f.hwnd(), WM_COMMAND, kMnuRecordFolder, 0);
  RecordFolderWindow* w = f.record_folder_window();
  ASSERT_TRUE(w && w->is_open());
  MSG message;
  bool waiting = false;
  for (int i = 0; i < 5000 && !waiting; ++i) {
    waiting = PeekMessageW(&message, w->hwnd(), RecordFolderWindow::kReadProgressMessage,
                           RecordFolderWindow::kReadProgressMessage, PM_NOREMOVE) != FALSE;
    if (!waiting) Sleep(1);
  }
  ASSERT_TRUE(waiting);
  w->close();
  // Opened again: its reading shows its progress.
  progress_messages = 0;
  const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &count_progress_messages, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  SendMessageW(f.hwnd(), WM_COMMAND, kMnuRecordFolder, 0);
  for (int i = 0; i < 5000 && !w->showing_last_reading(); ++i) {
    f.scan_view().pump_events();
    Sleep(2);
  }
  f.scan_view().pump_events();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(w->report().records.size(), 40u);
  EXPECT_GE(progress_messages, 1);
}

}  // namespace
}  // namespace vostrel::test
