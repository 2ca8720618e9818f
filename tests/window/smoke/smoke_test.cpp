// Starts the real programs in a temporary working folder with a record folder
// and settings, waits for the recording list, closes the window as a user
// would and checks the files written on close.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/wide.h"

namespace vostrel::test {
void set_program(int index, const std::wstring& path);
void set_unzipped(const std::wstring& folder, int recordings);
namespace {

std::wstring g_programs[2];
// The release unzipped by tests/package/check-unzipped.sh, and how many
// recordings its record folder holds.
std::wstring g_unzipped;
int g_unzipped_recordings = 0;
// Control ids of the window: the recording list, the guide bar over the end
// of its first column, and the status bar.
constexpr int kList1Id = 109;
constexpr int kFirstGuideBarId = 102;
constexpr int kGuideBarCount = 3;
constexpr int kStatusBarId = 108;

struct Found {
  DWORD process;
  HWND window = nullptr;
};

BOOL CALLBACK find_form(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<Found*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  wchar_t name[64];
  if (process == found->process && GetClassNameW(hwnd, name, 64) && std::wstring(name) == L"VostrelForm1") {
    found->window = hwnd;
    return FALSE;
  }
  return TRUE;
}

void write_recording(const TempFolder& work, const Text& name, const Text& title) {
  work.make_folder(u"rec\\" + name + u"\\ChpBmp0000");
  work.write(u"rec\\" + name + u"\\" + name + u"-0.gno",
             encode_cp932(u"<title>" + title + u"</title>\r\n<supplement></supplement>\r\n<protect>0</protect>\r\n"
                          u"<filename>x.mpg</filename>\r\n"));
}

// The program started in its working folder, its window showing the recordings.
struct Running {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
  HWND list = nullptr;
};

void start_and_wait_for_list(const std::wstring& program, const std::wstring& folder, LRESULT recordings,
                             Running& running) {
  STARTUPINFOW startup{sizeof startup};
  std::wstring command = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                             &startup, &running.process));
  Found found{running.process.dwProcessId};
  for (int i = 0; i < 300; ++i) {  // up to 30 s
    if (!found.window) EnumWindows(&find_form, reinterpret_cast<LPARAM>(&found));
    if (found.window) {
      running.list = GetDlgItem(found.window, kList1Id);
      if (running.list && IsWindowVisible(running.list) &&
          SendMessageW(running.list, LB_GETCOUNT, 0, 0) == recordings) {
        break;
      }
    }
    Sleep(100);
  }
  running.window = found.window;
  ASSERT_TRUE(running.window) << "no window";
  EXPECT_EQ(SendMessageW(running.list, LB_GETCOUNT, 0, 0), recordings);
}

void close_and_wait(Running& running) {
  if (running.window) PostMessageW(running.window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(running.process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exit_code = 1;
  GetExitCodeProcess(running.process.hProcess, &exit_code);
  EXPECT_EQ(exit_code, 0u);
  CloseHandle(running.process.hThread);
  CloseHandle(running.process.hProcess);
  running.process = {};
}

// A test that stops part-way must not leave its program running: the
// program's single-instance mutex would make every later start a second copy.
struct EndsTheProgram {
  Running& running;
  ~EndsTheProgram() {
    if (!running.process.hProcess) return;
    if (WaitForSingleObject(running.process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(running.process.hProcess, 1);
      WaitForSingleObject(running.process.hProcess, 10000);
    }
    CloseHandle(running.process.hThread);
    CloseHandle(running.process.hProcess);
  }
};

void run_and_close(const std::wstring& program, const std::wstring& folder, LRESULT recordings) {
  Running running;
  start_and_wait_for_list(program, folder, recordings, running);
  if (running.process.hProcess) close_and_wait(running);
}

class Smoke : public ::testing::TestWithParam<int> {};

TEST_P(Smoke, StartsListsAndWritesCacheAndStateOnClose) {
  TempFolder work;
  write_recording(work, u"12-03-05-10-43-00-News", u"Weekly");
  write_recording(work, u"12-03-06-10-43-00-News", u"ニュース");
  work.write(u"vostrel.ini", encode_cp932(u"Dir=" + work.path() + u"\\rec\r\n列長20\r\n"));
  run_and_close(g_programs[GetParam()], wide(work.path()), 2);
  const std::string cache = work.read(u"vostrel.tmp");
  EXPECT_NE(cache.find(to_utf8(u"News,Weekly")), std::string::npos) << cache;
  EXPECT_NE(cache.find(encode_cp932(u"News,ニュース")), std::string::npos);
  const std::string state = work.read(u"vostrel.ini2");
  EXPECT_EQ(state.substr(0, 4), "top=");
  EXPECT_NE(state.find("\r\nheig="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Smoke, ::testing::Values(0, 1));

Text line_of(HWND list, int index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return from_wide(buffer.c_str());
}

// The list's font as designed, at the screen's DPI.
HFONT create_list_font(int dots_per_inch) {
  return CreateFontW(-MulDiv(9, dots_per_inch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                     L"ＭＳ ゴシック");
}

// A list box draws an item's text a pixel or two in from the item's left edge.
constexpr int kTextInset = 2;

// Every line must show whole, its status code included: from its item's left
// edge to its column's right edge or, nearer, a guide bar standing over the
// column's end.
void expect_whole_lines(HWND window, HWND list) {
  HDC screen = GetDC(nullptr);
  const int dots_per_inch = GetDeviceCaps(screen, LOGPIXELSX);
  HFONT font = create_list_font(dots_per_inch);
  HGDIOBJ old_font = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  // The list sizes its items by its font: the same height says it is this font.
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight);
  SIZE cell{};
  GetTextExtentPoint32W(screen, L"0", 1, &cell);

  std::vector<RECT> bars;
  for (int i = 0; i < kGuideBarCount; ++i) {
    HWND bar = GetDlgItem(window, kFirstGuideBarId + i);
    RECT r{};
    if (!bar || !IsWindowVisible(bar) || !GetWindowRect(bar, &r)) continue;
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&r), 2);
    bars.push_back(r);
  }
  int tightest_room = INT_MAX, widest = 0, column = 0;
  const int lines = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < lines; ++i) {
    const Text line = line_of(list, i);
    SIZE extent{};
    GetTextExtentPoint32W(screen, wide(line), static_cast<int>(line.size()), &extent);
    RECT item{};
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
      ADD_FAILURE() << "no place for line " << i;
      continue;
    }
    column = static_cast<int>(item.right - item.left);
    LONG end = item.right;
    for (const RECT& bar : bars) {
      if (bar.left > item.left && bar.left < end) end = bar.left;
    }
    const int room = static_cast<int>(end - item.left) - kTextInset;
    EXPECT_LE(extent.cx, room) << "line " << i << " runs past its column: " << to_utf8(line);
    tightest_room = std::min(tightest_room, room);
    widest = std::max(widest, static_cast<int>(extent.cx));
  }
  // The figures that say how much room is left, for choosing the sample's values.
  std::printf("%d dpi: a cell %ld px, the widest line %d px, the room in its column %d px (column %d px)\n",
              dots_per_inch, cell.cx, widest, tightest_room, column);
  SelectObject(screen, old_font);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
}

Text status_line_of(HWND window) {
  HWND status_bar = GetDlgItem(window, kStatusBarId);
  const LRESULT length = LOWORD(SendMessageW(status_bar, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(status_bar, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return from_wide(buffer.c_str());
}

// The shipped vostrel.exe started in its unzipped folder with the sample
// settings as they ship, but for the record folder: it shows each line whole
// at its first size, fills the status line one interval after the start and
// closes. The script checks which files it wrote.
TEST(Unzipped, ShowsWholeLinesFillsTheStatusLineAndCloses) {
  if (g_unzipped.empty()) GTEST_SKIP() << "no --unzipped folder given";
  const Settings sample = read_settings(from_wide(g_unzipped.c_str()) + u"\\vostrel.ini");
  Running running;
  start_and_wait_for_list(g_unzipped + L"\\vostrel.exe", g_unzipped, g_unzipped_recordings, running);
  if (running.window) {
    expect_whole_lines(running.window, running.list);
    // The startup ends by emptying the status line; the next one comes a `wait` later.
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(std::max(0, sample.status_interval)) + 10000;
    Text status;
    while ((status = status_line_of(running.window)).empty() && GetTickCount() < deadline) Sleep(100);
    EXPECT_NE(status.find(u"個のオブジェクト"), Text::npos) << "status line: " << to_utf8(status);
  }
  if (running.process.hProcess) close_and_wait(running);
}

// The real program driven by keys alone, as a user without a mouse drives
// it: after each command the keyboard focus (read from outside, as another
// program sees it) is on a control that takes the next key. Among the
// commands, Ctrl+A and Ctrl+Del with the metadata file of a protected
// recording held open by another program (this test), with the recycle bin
// off: that recording must stay.
class Keys {
 public:
  explicit Keys(Running& running) : running_(running) { SetForegroundWindow(running.window); }

  void press(WORD key, bool shift = false, bool ctrl = false) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD vk, bool up) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = vk;
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      inputs.push_back(input);
    };
    if (ctrl) add(VK_CONTROL, false);
    if (shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift) add(VK_SHIFT, true);
    if (ctrl) add(VK_CONTROL, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    settle();
  }
  // The window's thread has handled what came before.
  void settle() {
    Sleep(200);
    SendMessageTimeoutW(running_.window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, nullptr);
  }
  HWND focus() const {
    GUITHREADINFO info{sizeof info};
    return GetGUIThreadInfo(running_.process.dwThreadId, &info) ? info.hwndFocus : nullptr;
  }
  // The program's message box, once it is up.
  HWND box() const {
    for (int i = 0; i < 100; ++i) {
      for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
        if (GetWindow(w, GW_OWNER) == running_.window) return w;
      }
      Sleep(100);
    }
    return nullptr;
  }
  static Text text_of_box(HWND box) {
    wchar_t text[4096] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 4096);  // the box's message
    return from_wide(text);
  }

 private:
  Running& running_;
};

TEST(Keys, TheKeyboardWorksAfterEveryCommand) {
  TempFolder work;
  for (const Text& name : {Text(u"12-03-01-10-00-00-A"), Text(u"12-03-02-10-00-00-B"), Text(u"12-03-03-10-00-00-C")}) {
    write_recording(work, name, u"T" + name.substr(name.size() - 1));
  }
  const Text held_name = u"12-03-04-10-00-00-P";
  work.make_folder(u"rec\\" + held_name + u"\\ChpBmp0000");
  const Text held_path =
      work.write(u"rec\\" + held_name + u"\\" + held_name + u"-0.gno",
                 "<title>TP</title>\r\n<supplement></supplement>\r\n<protect>1</protect>\r\n<filename>x.mpg</filename>\r\n");
  work.write(u"vostrel.ini", encode_cp932(u"Dir=" + work.path() + u"\\rec\r\n列長20\r\nゴミ箱=0\r\n"));
  Running running;
  const EndsTheProgram ends{running};
  start_and_wait_for_list(g_programs[1], wide(work.path()), 4, running);
  if (!running.window) return;
  Keys keys(running);
  keys.settle();
  const HWND list = running.list;
  const auto caret = [&] { return SendMessageW(list, LB_GETCARETINDEX, 0, 0); };
  EXPECT_EQ(keys.focus(), list) << "after the start";

  keys.press(VK_F5);
  EXPECT_EQ(keys.focus(), list) << "after F5";
  keys.press(VK_DOWN);
  EXPECT_EQ(caret(), 1) << "Down after F5";

  keys.press(VK_DELETE, true);
  if (HWND box = keys.box()) {
    keys.press(VK_ESCAPE);  // キャンセル
    EXPECT_FALSE(IsWindow(box));
  }
  EXPECT_EQ(keys.focus(), list) << "after Shift+Del, Cancel";

  keys.press(VK_F4);
  EXPECT_EQ(keys.focus(), list) << "after F4";
  keys.press(VK_UP);
  EXPECT_EQ(caret(), 0) << "Up after F4";

  keys.press('F', false, true);
  EXPECT_NE(keys.focus(), list) << "Ctrl+F puts the focus in the find field";
  keys.press(VK_ESCAPE);
  EXPECT_EQ(keys.focus(), list) << "after Escape in the find bar";

  keys.press('A', false, true);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 4) << "Ctrl+A";
  const HANDLE held = CreateFileW(wide(held_path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  keys.press(VK_DELETE, false, true);
  HWND confirmation = keys.box();
  ASSERT_TRUE(confirmation) << "no confirmation of Ctrl+Del";
  EXPECT_NE(Keys::text_of_box(confirmation).find(u"選択した 3 件"), Text::npos) << to_utf8(Keys::text_of_box(confirmation));
  keys.press('Y');  // はい
  HWND summary = keys.box();
  ASSERT_TRUE(summary) << "no summary";
  const Text said = Keys::text_of_box(summary);
  EXPECT_NE(said.find(held_name + u": メタデータを読めません"), Text::npos) << to_utf8(said);
  keys.press(VK_RETURN);
  CloseHandle(held);
  EXPECT_EQ(keys.focus(), list) << "after Ctrl+Del and its summary";
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_NE(work.read(u"rec\\" + held_name + u"\\" + held_name + u"-0.gno").find("<protect>1"), std::string::npos)
      << "the protected recording is still there";
  close_and_wait(running);
}

}  // namespace

void set_program(int index, const std::wstring& path) { g_programs[index] = path; }
void set_unzipped(const std::wstring& folder, int recordings) {
  g_unzipped = folder;
  g_unzipped_recordings = recordings;
}

}  // namespace vostrel::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--unzipped") {
    // Measures the window in its own pixels, at whatever DPI the screen has.
    SetProcessDPIAware();
    const std::string folder = argv[2];
    vostrel::test::set_unzipped(std::wstring(folder.begin(), folder.end()), std::atoi(argv[3]));
    return RUN_ALL_TESTS();
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: smoke_tests VOSTREL.EXE VOSTRELA.EXE | smoke_tests --unzipped FOLDER RECORDINGS\n");
    return 2;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string path = argv[i + 1];
    // ctest passes Linux paths; Wine maps "/" to drive Z:.
    std::wstring w(path.begin(), path.end());
    if (!w.empty() && w[0] == L'/') w = L"Z:" + w;
    for (wchar_t& c : w) {
      if (c == L'/') c = L'\\';
    }
    vostrel::test::set_program(i, w);
  }
  return RUN_ALL_TESTS();
}
