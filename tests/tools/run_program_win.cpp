// Windows: CreateProcess with the streams redirected to files.
#include <windows.h>

#include "text/file_io.h"
#include "text/wide.h"
#include "tools/run_program.h"

namespace vostrel::test {
namespace {

// Takes the full path of the running test executable and cuts it at the last separator, so
// "C:\t\tests.exe" gives "C:\t".
Text own_folder() {
  wchar_t buffer[MAX_PATH * 2];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
  Text path = from_wide(buffer, n);
  path.resize(path.find_last_of(u"\\/"));
  return path;
}

HANDLE inheritable_file(const Text& path, DWORD access, DWORD disposition) {
  // The handle is made inheritable because the child gets it through STARTUPINFO, and
  // CreateProcessW below passes TRUE for inheriting handles.
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  return CreateFileW(wide(path), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Quoted as the C runtime splits a command line (no argument here holds a quote).
void append_argument(Text& command_line, TextView argument) {
  // A space goes before every argument but the first, so "a" and "b c" become "\"a\" \"b c\"".
  if (!command_line.empty()) command_line += u' ';
  command_line += u'"';
  command_line += argument;
  command_line += u'"';
}

}  // namespace

std::filesystem::path file_system_path(const Text& path) { return to_wstring(path); }

Text tool_path(TextView name) {
  // VOSTREL_TOOLS_DIR is UTF-8 and may use "/". Turning it to "\\" keeps one separator style in
  // the path.
  Text dir = from_utf8(VOSTREL_TOOLS_DIR);
  for (char16_t& c : dir) {
    if (c == u'/') c = u'\\';
  }
  // For example, own folder "C:\t" with a tools folder "bin/tools" gives
  // "C:\t\bin\tools\make-recordings.exe".
  return own_folder() + u"\\" + dir + u"\\" + Text(name) + u".exe";
}

Text beside_test_program(TextView relative) {
  Text path = own_folder() + u"\\" + Text(relative);
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path;
}

ProgramRun run_program(const Text& program, const std::vector<Text>& arguments, const Text& working_folder,
                       const Text& capture_folder) {
  const Text out_path = capture_folder + u"\\stdout";
  const Text err_path = capture_folder + u"\\stderr";
  Text command_line;
  append_argument(command_line, program);
  for (const Text& a : arguments) append_argument(command_line, a);

  ProgramRun run;
  // CREATE_ALWAYS empties any capture left by an earlier run in the same capture folder.
  const HANDLE out = inheritable_file(out_path, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = inheritable_file(err_path, GENERIC_WRITE, CREATE_ALWAYS);
  // Standard input is NUL, so a tool that reads it gets end of file at once instead of waiting.
  const HANDLE in = inheritable_file(u"NUL", GENERIC_READ, OPEN_EXISTING);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = out;
  si.hStdError = err;
  si.hStdInput = in;
  PROCESS_INFORMATION pi{};
  std::wstring line = to_wstring(command_line);
  // With no application name, the program is the first quoted token of the command line. The line
  // must be a writable buffer, which is why this function makes its own wide copy.
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      wide(working_folder), &si, &pi);
  // The parent closes its copies whether or not the start succeeded. A started child keeps its own
  // inherited copies.
  CloseHandle(out);
  CloseHandle(err);
  CloseHandle(in);
  // If the start fails, exit_status stays -1 and both outputs stay empty.
  if (!started) return run;
  // The capture files are complete only once the child has ended, so they are read after this
  // wait.
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(pi.hProcess, &status);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  run.exit_status = static_cast<int>(status);
  run.out = read_file(out_path).bytes;
  run.err = read_file(err_path).bytes;
  return run;
}

}  // namespace vostrel::test
