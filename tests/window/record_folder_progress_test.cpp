// The record folder window's progress bar while it reads: under Wine a new
// range repaints the bar at once, so it is set when a reading starts and
// not again for every folder read.
#include <windows.h>

#include <commctrl.h>

#include <cwchar>

#include "text/number_text.h"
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
    f.pump_events();
    Sleep(2);
  }
  f.pump_events();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(w->report().records.size(), 40u);
  // Once as the bar is made, once as the reading starts.
  EXPECT_EQ(bar_ranges, 2);
}

}  // namespace
}  // namespace vostrel::test
