// The window during a long scan: the event loop gets its turns (paced by a
// clock the test drives), the bar advances, and what the user does in the
// meantime is handled as while the controls are disabled.
#include "window_fixture.h"

#include <algorithm>
#include <filesystem>

#include "window/main_window/form1_ids.h"

namespace vostrel::test {
namespace {

using namespace std::chrono_literals;

constexpr int kRecordings = 60;

class ScanTurns : public WindowTest {
 protected:
  ScanTurns() {
    for (int i = 0; i < kRecordings; ++i) add_recording({name(i), u"Title" + number(i)});
  }
  Form1& start_paced(const Text& settings = u"") {
    write_settings(settings);
    Form1& f = start_shown();
    // Every call moves the clock on by a millisecond, so the scan gets a
    // turn about every tenth folder. `during` runs at each call with the
    // number of lines reached so far; `stopped` holds the clock still.
    f.scan_view().clock = [this] {
      if (during) during(form().scan_view().line_count());  // the lines the scan has reached
      if (!stopped) now += 1ms;
      return now;
    };
    return f;
  }
  static Text number(int i) {
    const std::string digits = std::to_string(i);
    return Text(digits.begin(), digits.end());
  }
  static Text name(int i) { return u"12-03-05-10-" + Text(i < 10 ? u"0" : u"") + number(i) + u"-00-News"; }
  // A real click of the left button at the middle of a control.
  static void click(const Control& control) {
    // Above the windows of other test programs, so that the click lands here.
    SetWindowPos(GetAncestor(control.hwnd(), GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT r{};
    GetWindowRect(control.hwnd(), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
  }

  std::function<void(int lines)> during;
  bool stopped = false;
  std::chrono::steady_clock::time_point now{};
};

TEST_F(ScanTurns, TheWindowAnswersAndTheBarAdvancesDuringTheScan) {
  Form1& f = start_paced(u"intrpt=1\r\nwait5000\r\n");
  ASSERT_EQ(f.list1.count(), kRecordings);
  std::vector<int> bar;
  bool ticked = false;
  during = [&](int lines) {
    bar.push_back(f.progress_bar1.value());
    // A status tick arriving a third of the way through.
    if (lines == kRecordings / 3 && !ticked) {
      ticked = true;
      PostMessageW(f.hwnd(), WM_TIMER, kTimer1, 0);
    }
  };
  f.refresh_command();
  during = nullptr;
  // The tick ran in a turn of the scan: the status line counts the lines
  // reached then, not all of them.
  const Text status = f.status_bar1.panel_text();
  const size_t at = status.find(u" 表示 ");
  ASSERT_NE(at, Text::npos) << "no status line";
  const int shown = std::stoi(std::string(status.begin() + at + 4, status.begin() + status.find(u' ', at + 4)));
  EXPECT_GE(shown, kRecordings / 3);
  EXPECT_LT(shown, kRecordings);
  // The bar moved forward in steps while the scan ran.
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar.front(), 0);
  EXPECT_GT(bar.back(), kRecordings / 2);
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_FALSE(f.progress_bar1.visible());
}

TEST_F(ScanTurns, AClickOnRefreshDuringTheScanIsIgnored) {
  const struct {
    const char* name;
    int at_lines;
    bool clock_stops;  // no paced turn follows the click: only the scan's last turn sees it
  } cases[] = {
      {"in the middle", kRecordings / 2, false},
      {"after the last paced turn", kRecordings - 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_paced();
    bool clicked = false;
    during = [&](int lines) {
      if (lines != c.at_lines || clicked) return;
      clicked = true;
      // A recording appears as the user clicks: a second scan would list it.
      add_recording({u"12-03-06-10-43-00-News", u"Late"});
      click(f.command4);
      stopped = c.clock_stops;
    };
    f.refresh_command();
    during = nullptr;
    stopped = false;
    ASSERT_TRUE(clicked);
    f.scan_view().pump_events();
    EXPECT_EQ(f.list1.count(), kRecordings);
    EXPECT_EQ(line_of(u"Late"), -1);
    // With the controls enabled, the same click refreshes.
    click(f.command4);
    f.scan_view().pump_events();
    EXPECT_EQ(f.list1.count(), kRecordings + 1);
    end_form();
    std::filesystem::remove_all(fs_path(work / u"rec\\12-03-06-10-43-00-News"));
  }
}

TEST_F(ScanTurns, ClosingDuringTheScanWaitsUntilItHasEnded) {
  Form1& f = start_paced();
  int posted_at = -1;
  int taken_at = -1;  // lines added when a turn of the scan had taken the close in
  during = [&](int lines) {
    MSG queued;
    if (posted_at < 0 && lines == kRecordings / 3) {
      posted_at = lines;
      PostMessageW(f.hwnd(), WM_CLOSE, 0, 0);
    } else if (posted_at >= 0 && taken_at < 0 && !PeekMessageW(&queued, f.hwnd(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE)) {
      taken_at = lines;
    }
    EXPECT_NE(f.hwnd(), nullptr) << "closed at " << lines << " lines";
  };
  f.refresh_command();
  during = nullptr;
  EXPECT_GE(taken_at, posted_at);
  EXPECT_LT(taken_at, kRecordings);
  // The scan went on to the end; the window closes after it.
  ASSERT_NE(f.hwnd(), nullptr);
  EXPECT_EQ(f.list1.count(), kRecordings);
  f.scan_view().pump_events();
  EXPECT_EQ(f.hwnd(), nullptr);
  // Saved after the scan: the cache holds every recording.
  const std::string cache = work.read(u"vostrel.tmp");
  EXPECT_EQ(std::count(cache.begin(), cache.end(), '\n'), kRecordings);
}

}  // namespace
}  // namespace vostrel::test
