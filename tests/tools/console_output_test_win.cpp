// Windows: what vostrel-list writes to a console. Its UTF-8 would show as
// mojibake in a console of code page 932, so a console gets the characters
// themselves; --cp932 still goes to it as bytes, and files and pipes (the
// other tests) keep their bytes.
//
// The console is that of a second run of this test program, started without
// a window (a console's window would take the focus from other tests): there
// a test otherwise left out runs vostrel-list with a screen buffer as its
// standard output and writes down what the buffer shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "text/file_io.h"
#include "text/wide.h"
#include "tools/space_folder.h"

namespace vostrel::test {
namespace {

constexpr const wchar_t* kFolderVariable = L"VOSTREL_CONSOLE_TEST_FOLDER";  // the working folder
constexpr const wchar_t* kArgumentsVariable = L"VOSTREL_CONSOLE_TEST_ARGUMENTS";  // vostrel-list's, one a line
constexpr const wchar_t* kShownVariable = L"VOSTREL_CONSOLE_TEST_SHOWN";  // the file for what the console shows
constexpr SHORT kWidth = 400;  // no line of these cases wraps
constexpr SHORT kHeight = 40;

Text variable(const wchar_t* name) {
  wchar_t buffer[4096];
  const DWORD n = GetEnvironmentVariableW(name, buffer, 4096);
  return n > 0 && n < 4096 ? from_wide(buffer, n) : Text();
}

// Every cell's character, row after row, each row without the blanks at its
// end and with a line end after it; a character beyond ASCII repeated in the
// cell after it once only (a console may give a double-width character in
// both of its cells).
Text shown_in(HANDLE buffer) {
  Text text;
  std::wstring row(kWidth, L' ');
  for (SHORT y = 0; y < kHeight; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(buffer, row.data(), kWidth, {0, y}, &read);
    Text cells = from_wide(row.data(), read);
    while (!cells.empty() && cells.back() == u' ') cells.pop_back();
    text += cells;
    text += u'\n';
  }
  const auto repeated_wide = [](char16_t a, char16_t b) { return a == b && a >= 0x80; };
  text.erase(std::unique(text.begin(), text.end(), repeated_wide), text.end());
  return text;
}

// Starts a program with the given standard handles and creation flags and
// waits for it; its exit status, -1 when it could not start.
int run_and_wait(const Text& command_line, const Text& folder, HANDLE out, DWORD flags) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                 OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = nul;
  si.hStdOutput = out ? out : nul;
  si.hStdError = nul;
  PROCESS_INFORMATION pi{};
  std::wstring line = to_wstring(command_line);
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                      folder.empty() ? nullptr : wide(folder), &si, &pi);
  CloseHandle(nul);
  if (!started) return -1;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(pi.hProcess, &status);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return static_cast<int>(status);
}

// The second run's part, in its own console: "STATUS\nSHOWN" in the file.
TEST(VostrelListConsole, DISABLED_ListsIntoThisConsole) {
  const Text shown_file = variable(kShownVariable);
  ASSERT_FALSE(shown_file.empty()) << "run by AConsoleIsGivenCharactersNotUtf8Bytes";
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  const HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  &sa, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(buffer, INVALID_HANDLE_VALUE);
  SetConsoleScreenBufferSize(buffer, {kWidth, kHeight});
  Text command_line = u"\"" + tool_path(u"vostrel-list") + u"\"";
  Text arguments = variable(kArgumentsVariable);
  for (size_t at = 0; at < arguments.size();) {
    const size_t end = std::min(arguments.find(u'\n', at), arguments.size());
    command_line += u" \"" + arguments.substr(at, end - at) + u"\"";
    at = end + 1;
  }
  const int status = run_and_wait(command_line, variable(kFolderVariable), buffer, 0);
  const Text shown = shown_in(buffer);
  CloseHandle(buffer);
  ASSERT_TRUE(replace_file(shown_file, to_utf8(from_utf8(std::to_string(status)) + u"\n" + shown)));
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
  wchar_t self[MAX_PATH * 2];
  const Text program = from_wide(self, GetModuleFileNameW(nullptr, self, MAX_PATH * 2));
  const Text shown_file = f.runs.folder() / u"shown.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text arguments;
    for (const Text& a : c.arguments) arguments += (arguments.empty() ? u"" : u"\n") + a;
    SetEnvironmentVariableW(kFolderVariable, wide(f.runs.folder().path()));
    SetEnvironmentVariableW(kArgumentsVariable, arguments.empty() ? nullptr : wide(arguments));
    SetEnvironmentVariableW(kShownVariable, wide(shown_file));
    const int helper = run_and_wait(u"\"" + program + u"\" --gtest_also_run_disabled_tests "
                                        u"--gtest_filter=VostrelListConsole.DISABLED_ListsIntoThisConsole",
                                    {}, nullptr, CREATE_NO_WINDOW);
    for (const wchar_t* name : {kFolderVariable, kArgumentsVariable, kShownVariable}) {
      SetEnvironmentVariableW(name, nullptr);
    }
    ASSERT_EQ(helper, 0);
    const Text written = from_utf8(read_file(shown_file).bytes);
    ASSERT_EQ(written.substr(0, 2), u"0\n") << "vostrel-list's exit status";
    const Text shown = written.substr(2);
    for (const Text& part : c.shows) EXPECT_NE(shown.find(part), Text::npos) << to_utf8(part) << "\n" << to_utf8(shown);
    EXPECT_EQ(shown.find(u'\uFEFF'), Text::npos);
  }
}

}  // namespace
}  // namespace vostrel::test
