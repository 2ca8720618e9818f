// window_probe: times the window from its start to the moment the user has
// what they waited for. Starts a program in a working folder, waits until its
// recording list is shown with all its lines (or, for a record folder with no
// recordings, until the "nothing to process" message box is up), then closes
// it as a user would and waits for its end. The cases given run in turn, one
// of each per round, so that a slow spell of this machine hits them alike.
//
//   window_probe PROGRAM.exe ROUNDS NAME LINES FOLDER [NAME LINES FOLDER]...
//
// LINES 0 expects the message box. Prints "NAME MILLISECONDS" per run.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "probe_support.h"
#include "window/main_window/form1_ids.h"

namespace {

using vostrel::probe::now_ms;
using vostrel::probe::window_of;

constexpr DWORD kRunTimeoutMs = 120000;
constexpr DWORD kPollMs = 2;
constexpr wchar_t kFormClass[] = L"VostrelForm1";
constexpr wchar_t kNothingToProcess[] = L"処理対象が見つかりません";

struct Case {
  std::wstring name;
  long lines;
  std::wstring folder;
};

// The message box that says the record folder has nothing to process.
HWND nothing_to_process_box(DWORD process) {
  const HWND box = window_of(process, L"#32770");
  if (!box || !IsWindowVisible(box)) return nullptr;
  wchar_t text[256] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 256);  // the message's static control
  return wcsstr(text, kNothingToProcess) ? box : nullptr;
}

// True when the form's recording list is shown with `lines` lines. The list
// is shown only after the scan has added every line, so the count is asked
// (a message the busy window answers late) only once it is visible.
bool list_filled(HWND form, long lines) {
  const HWND list = GetDlgItem(form, vostrel::kList1);
  if (!list || !IsWindowVisible(list)) return false;
  DWORD_PTR count = 0;
  return SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 1000, &count) &&
         static_cast<long>(count) == lines;
}

// Milliseconds from the start to what the case waits for; negative on failure.
double run_case(const std::wstring& program, const Case& c) {
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION process{};
  std::wstring command = L"\"" + program + L"\"";
  const double start = now_ms();
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, c.folder.c_str(), &startup,
                      &process)) {
    std::fwprintf(stderr, L"window_probe: cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
    return -1;
  }
  double elapsed = -1;
  HWND form = nullptr;
  while (now_ms() - start < kRunTimeoutMs) {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
    if (!form) form = window_of(process.dwProcessId, kFormClass);
    if (c.lines == 0) {
      if (const HWND box = nothing_to_process_box(process.dwProcessId)) {
        elapsed = now_ms() - start;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        break;
      }
    } else if (form && list_filled(form, c.lines)) {
      elapsed = now_ms() - start;
      break;
    }
    Sleep(kPollMs);
  }
  if (elapsed < 0) std::fwprintf(stderr, L"window_probe: %ls: nothing seen in time\n", c.name.c_str());
  // Closed as a user would, so that it saves its files and the next run
  // finds no copy still running.
  for (int i = 0; i < 600 && WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT; ++i) {
    if (!form) form = window_of(process.dwProcessId, kFormClass);
    if (form) PostMessageW(form, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
    std::fwprintf(stderr, L"window_probe: %ls: the program did not end; stopping it\n", c.name.c_str());
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    elapsed = -1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return elapsed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6 || (argc - 3) % 3 != 0) {
    std::fputws(L"Usage: window_probe PROGRAM.exe ROUNDS NAME LINES FOLDER [NAME LINES FOLDER]...\n", stderr);
    return 2;
  }
  const std::wstring program = argv[1];
  const long rounds = std::wcstol(argv[2], nullptr, 10);
  std::vector<Case> cases;
  for (int i = 3; i + 2 < argc; i += 3) cases.push_back({argv[i], std::wcstol(argv[i + 1], nullptr, 10), argv[i + 2]});
  for (long round = 0; round < rounds; ++round) {
    for (const Case& c : cases) {
      const double ms = run_case(program, c);
      if (ms < 0) return 1;
      std::wprintf(L"%ls %.1f\n", c.name.c_str(), ms);
      std::fflush(stdout);
    }
  }
  return 0;
}
