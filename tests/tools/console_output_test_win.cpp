// Windows: what vostrel-list writes to a console. Its UTF-8 would show as
// mojibake in a console of code page 932, so a console gets the characters
// themselves; --cp932 still goes to it as bytes, and files and pipes (the
// other tests) keep their bytes. A console here may have a window that takes
// the focus: these tests run apart, in their turn on Wine's desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "text/wide.h"
#include "tools/space_folder.h"

namespace vostrel::test {
namespace {

// A console screen buffer that a child process can be given as its
// standard output, and what it shows.
class ConsoleBuffer {
 public:
  static constexpr SHORT kWidth = 400;  // no line of these cases wraps
  static constexpr SHORT kHeight = 40;

  ConsoleBuffer() {
    buffer_ = new_buffer();
    if (!ok()) {
      // Wine starts a console program from a shell with a console of its
      // own that has no screen buffers: a new console, hidden, has. The
      // standard handles stay those of the test's output.
      const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
      const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
      const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
      FreeConsole();
      if (AllocConsole()) {
        if (const HWND window = GetConsoleWindow()) ShowWindow(window, SW_HIDE);
      }
      SetStdHandle(STD_INPUT_HANDLE, in);
      SetStdHandle(STD_OUTPUT_HANDLE, out);
      SetStdHandle(STD_ERROR_HANDLE, err);
      buffer_ = new_buffer();
    }
    if (ok()) SetConsoleScreenBufferSize(buffer_, {kWidth, kHeight});
  }
  ~ConsoleBuffer() {
    if (ok()) CloseHandle(buffer_);
  }
  bool ok() const { return buffer_ != INVALID_HANDLE_VALUE; }
  HANDLE handle() const { return buffer_; }

  // Every cell's character, row after row, each row without the blanks at
  // its end and with a line end after it;
  // a character beyond ASCII repeated in the cell after it once only (a
  // console may give a double-width character in both of its cells).
  Text shown() const {
    Text text;
    std::wstring row(kWidth, L' ');
    for (SHORT y = 0; y < kHeight; ++y) {
      DWORD read = 0;
      ReadConsoleOutputCharacterW(buffer_, row.data(), kWidth, {0, y}, &read);
      Text cells = from_wide(row.data(), read);
      while (!cells.empty() && cells.back() == u' ') cells.pop_back();
      text += cells;
      text += u'\n';
    }
    const auto repeated_wide = [](char16_t a, char16_t b) { return a == b && a >= 0x80; };
    text.erase(std::unique(text.begin(), text.end(), repeated_wide), text.end());
    return text;
  }

 private:
  static HANDLE new_buffer() {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
  }

  HANDLE buffer_ = INVALID_HANDLE_VALUE;
};

// Runs vostrel-list in the working folder, standard output to the console
// buffer, in this process's console; its exit status.
int list_to_console(const SpaceFolder& f, const ConsoleBuffer& console, const std::vector<Text>& arguments) {
  Text command_line = u"\"" + tool_path(u"vostrel-list") + u"\"";
  for (const Text& a : arguments) command_line += u" \"" + a + u"\"";
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
  const HANDLE in = CreateFileW(L"NUL", GENERIC_READ, kShare, &sa, OPEN_EXISTING, 0, nullptr);
  const HANDLE err = CreateFileW(L"NUL", GENERIC_WRITE, kShare, &sa, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = console.handle();
  si.hStdError = err;
  PROCESS_INFORMATION pi{};
  std::wstring line = to_wstring(command_line);
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      wide(f.runs.folder().path()), &si, &pi);
  CloseHandle(in);
  CloseHandle(err);
  if (!started) return -1;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(pi.hProcess, &status);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return static_cast<int>(status);
}

TEST(VostrelListConsole, AConsoleIsGivenCharactersNotUtf8Bytes) {
  SpaceFolder f;
  f.add(u"24-01-01-21-00-00-0-NHK総合", SpaceFolder::metadata(u"ニュース番組"), kGiB);
  struct Case {
    const char* what;
    std::vector<Text> arguments;
    std::vector<Text> shows;
  };
  const Case cases[] = {
      {"the recording lines", {}, {u"ニュース番組", u"24/01/01 21:00 0000 off"}},
      {"a report", {u"--largest"}, {u"NHK総合", u"ニュース番組", u"1.0 GB"}},
      {"CSV, without its byte-order mark", {u"--format", u"csv"}, {u"index,folder", u"NHK総合,ニュース番組"}},
      {"code page 932, as bytes as ever", {u"--cp932"}, {u"ニュース番組", u"24/01/01 21:00 0000 off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConsoleBuffer console;
    if (!console.ok()) GTEST_SKIP() << "no console can be had here";
    ASSERT_EQ(list_to_console(f, console, c.arguments), 0);
    const Text shown = console.shown();
    for (const Text& part : c.shows) EXPECT_NE(shown.find(part), Text::npos) << to_utf8(part) << "\n" << to_utf8(shown);
    EXPECT_EQ(shown.find(u'\uFEFF'), Text::npos);
  }
}

}  // namespace
}  // namespace vostrel::test
