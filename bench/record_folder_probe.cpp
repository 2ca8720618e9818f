// record_folder_probe: times the record folder window in the real program
// under Wine, each against what it is measured by, driving the program from
// outside as a user's keys and clicks would. Every case runs in a fresh
// program (or lister); the cases run in turn, one of each per round, their
// order turning from round to round, so that a slow spell of this machine
// hits them alike.
//
//   record_folder_probe PROGRAM.exe LISTER.exe FOLDER ROUNDS
//
// FOLDER holds vostrel.ini and a warm vostrel.tmp. Prints "NAME MILLISECONDS"
// per measure:
//   body             the find bar's first body search: "本文も検索" ticked and
//                    a letter no line holds typed, until the search has read
//                    every metadata file and looked at every line
//   pages            Ctrl+I until "シリーズ" and "大きい順" are filled (the
//                    reading's first round)
//   window           Ctrl+I until "点検" is filled too and the progress bar
//                    is gone
//   window_gap       the longest the main window took to answer meanwhile
//   f5_gap           the same over a reading during which F5 is pressed six
//                    times within a second, each starting the reading anew,
//                    from the first press to the last reading's end
//   sort_start_up    on "大きい順", a click on the 開始 header until the list
//   sort_start_down  has repainted; a second click (the other way); a click
//   sort_status      on 状態
//   check            vostrel-list --check over FOLDER, to its end
//   list_start       vostrel-list --help: the lister's own start under Wine
// and rows_series, rows_largest, rows_check: the rows each page was filled with.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "probe_program.h"
#include "probe_support.h"
#include "window/main_window/form1_ids.h"

namespace {

using vostrel::probe::kProgramTimeoutMs;
using vostrel::probe::now_ms;
using vostrel::probe::Program;
using vostrel::probe::RemoteMemory;

constexpr DWORD kAskEveryMs = 5;
constexpr wchar_t kRecordFolderClass[] = L"VostrelRecordFolder";
constexpr int kFindEdit = 1;  // the find bar's own control ids
constexpr int kFindBody = 2;
constexpr int kFindResult = 7;
constexpr int kSeriesList = 100;  // the record folder window's lists, by page
constexpr int kLargestList = 101;
constexpr int kCheckList = 103;
constexpr int kStartColumn = 1;  // of "大きい順"
constexpr int kStatusColumn = 3;
// No title, supplement or date of the generated recordings holds it.
constexpr wchar_t kLetterNoLineHolds = L'q';

// Repeats `step` until `done`, `pause_ms` apart; false after the time-out.
bool repeat_until(const std::function<void()>& step, const std::function<bool()>& done, DWORD pause_ms = 1) {
  const double start = now_ms();
  for (;;) {
    step();
    if (done()) return true;
    if (now_ms() - start > kProgramTimeoutMs) return false;
    Sleep(pause_ms);
  }
}

long item_count(HWND list) {
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 10000, &count)) return -1;
  return static_cast<long>(count);
}

// Waits until the window has painted what was invalidated.
bool wait_painted(HWND window) {
  return repeat_until([] {}, [&] { return !GetUpdateRect(window, nullptr, FALSE); });
}

void print(const wchar_t* name, double value) {
  std::wprintf(L"%ls %.1f\n", name, value);
  std::fflush(stdout);
}

void print_count(const wchar_t* name, long count) {
  std::wprintf(L"%ls %ld\n", name, count);
  std::fflush(stdout);
}

bool body_case(const std::wstring& program, const std::wstring& folder) {
  Program p(program, folder);
  if (!p.wait_for_list()) return false;
  const HWND bar = GetDlgItem(p.form(), vostrel::kFindBar);
  const HWND edit = GetDlgItem(bar, kFindEdit);
  const HWND body = GetDlgItem(bar, kFindBody);
  // Ctrl+F until the bar is up with its controls enabled: the start has ended.
  if (!repeat_until([&] { SendMessageW(p.form(), WM_COMMAND, vostrel::kMnuFind, 0); },
                    [&] { return IsWindowVisible(bar) && IsWindowEnabled(body); })) {
    std::fputws(L"record_folder_probe: the find bar did not come up\n", stderr);
    return false;
  }
  SendMessageW(body, BM_SETCHECK, BST_CHECKED, 0);
  // The keystroke's handler reads every body, then looks at every line.
  const double start = now_ms();
  SendMessageW(edit, WM_CHAR, kLetterNoLineHolds, 0);
  const double elapsed = now_ms() - start;
  wchar_t result[64] = {};
  GetWindowTextW(GetDlgItem(bar, kFindResult), result, 64);
  if (std::wcscmp(result, L"見つかりません") != 0) {
    std::fwprintf(stderr, L"record_folder_probe: the body search said \"%ls\", not that nothing matched\n", result);
    return false;
  }
  print(L"body", elapsed);
  return true;
}

// A click on a column's header, until the list has repainted; negative when
// the header's arrow does not then show the sort asked for.
double click_header(const Program& p, HWND list, int column, int arrow) {
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RemoteMemory memory(p.process(), sizeof(HDITEMW));
  RECT place{};
  if (!memory.ok() || !SendMessageW(header, HDM_GETITEMRECT, column, memory.address()) ||
      !memory.read(&place, sizeof place))
    return -1;
  const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  const double start = now_ms();
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
  if (!wait_painted(list) || !wait_painted(header)) return -1;
  const double elapsed = now_ms() - start;
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!memory.write(&item, sizeof item) || !SendMessageW(header, HDM_GETITEMW, column, memory.address()) ||
      !memory.read(&item, sizeof item) || (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != arrow)
    return -1;
  return elapsed;
}

bool window_case(const std::wstring& program, const std::wstring& folder) {
  Program p(program, folder);
  if (!p.wait_for_list()) return false;
  // Ctrl+I until the window is there (a command waits for the start to end);
  // the clock starts at the Ctrl+I that opened it.
  HWND window = nullptr;
  double start = 0;
  if (!repeat_until(
          [&] {
            start = now_ms();
            SendMessageW(p.form(), WM_COMMAND, vostrel::kMnuRecordFolder, 0);
          },
          [&] { return (window = p.shown_window(kRecordFolderClass)) != nullptr; })) {
    std::fputws(L"record_folder_probe: the record folder window did not open\n", stderr);
    return false;
  }
  const HWND series = GetDlgItem(window, kSeriesList);
  const HWND largest = GetDlgItem(window, kLargestList);
  const HWND progress = FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr);
  // While it reads, the main window is asked to answer again and again, every
  // 5 ms: a wait shows, less those 5 ms at most, while asking every 1 ms made
  // the reading a tenth slower on one processor.
  double gap = 0;
  double pages = -1;
  const bool filled = repeat_until(
      [&] {
        const double asked = now_ms();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(p.form(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
        gap = std::max(gap, now_ms() - asked);
        if (pages < 0 && item_count(series) > 0 && item_count(largest) > 0) pages = now_ms() - start;
      },
      [&] { return !IsWindowVisible(progress) && item_count(series) > 0; }, kAskEveryMs);
  const double elapsed = now_ms() - start;
  if (!filled) {
    std::fputws(L"record_folder_probe: the pages were not filled in time\n", stderr);
    return false;
  }
  print(L"pages", pages);
  print(L"window", elapsed);
  print(L"window_gap", gap);
  print_count(L"rows_series", item_count(series));
  print_count(L"rows_largest", item_count(largest));
  print_count(L"rows_check", item_count(GetDlgItem(window, kCheckList)));

  // "大きい順" by its access key, shown and painted before the clicks.
  PostMessageW(window, WM_SYSCHAR, L'o', 1 << 29);
  if (!repeat_until([] {}, [&] { return IsWindowVisible(largest) != FALSE; }) || !wait_painted(largest)) return false;
  Sleep(100);
  const struct {
    const wchar_t* name;
    int column;
    int arrow;
  } clicks[] = {{L"sort_start_up", kStartColumn, HDF_SORTUP},
                {L"sort_start_down", kStartColumn, HDF_SORTDOWN},
                {L"sort_status", kStatusColumn, HDF_SORTUP}};
  for (const auto& click : clicks) {
    const double ms = click_header(p, largest, click.column, click.arrow);
    if (ms < 0) {
      std::fwprintf(stderr, L"record_folder_probe: %ls: the click did not sort the list\n", click.name);
      return false;
    }
    print(click.name, ms);
  }
  return true;
}

// F5 pressed six times within a second while the window reads: each press
// lets the reading go and starts another; the main window must go on answering.
bool f5_case(const std::wstring& program, const std::wstring& folder) {
  Program p(program, folder);
  if (!p.wait_for_list()) return false;
  HWND window = nullptr;
  if (!repeat_until([&] { SendMessageW(p.form(), WM_COMMAND, vostrel::kMnuRecordFolder, 0); },
                    [&] { return (window = p.shown_window(kRecordFolderClass)) != nullptr; })) {
    std::fputws(L"record_folder_probe: the record folder window did not open\n", stderr);
    return false;
  }
  const HWND series = GetDlgItem(window, kSeriesList);
  const HWND progress = FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr);
  if (!repeat_until([] {}, [&] { return IsWindowVisible(progress) != FALSE; })) return false;
  constexpr int kPresses = 6;
  constexpr double kPressEveryMs = 150;
  double gap = 0;
  int pressed = 0;
  const double start = now_ms();
  const bool done = repeat_until(
      [&] {
        if (pressed < kPresses && now_ms() - start >= pressed * kPressEveryMs) {
          // Through the window's message loop, as a key from the keyboard comes.
          PostMessageW(series, WM_KEYDOWN, VK_F5, 1);
          PostMessageW(series, WM_KEYUP, VK_F5, 1 | (1u << 30) | (1u << 31));
          ++pressed;
        }
        const double asked = now_ms();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(p.form(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
        gap = std::max(gap, now_ms() - asked);
      },
      [&] { return pressed == kPresses && !IsWindowVisible(progress) && item_count(series) > 0; }, kAskEveryMs);
  if (!done) {
    std::fwprintf(stderr,
                  L"record_folder_probe: the reading after F5 did not end in time (%d presses; the main window's "
                  L"longest wait meanwhile %.1f ms)\n",
                  pressed, gap);
    return false;
  }
  print(L"f5_gap", gap);
  return true;
}

// Runs the lister in FOLDER with its output thrown away; milliseconds to its
// end, negative when it fails (--check's exit status 3 says it found something).
double run_lister(const std::wstring& lister, const std::wstring& arguments, const std::wstring& folder) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE nul =
      CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  if (nul == INVALID_HANDLE_VALUE) return -1;
  STARTUPINFOW startup{sizeof startup};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  std::wstring command = L"\"" + lister + L"\" " + arguments;
  PROCESS_INFORMATION process{};
  const double start = now_ms();
  const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                                      &startup, &process) != FALSE;
  CloseHandle(nul);
  if (!started) return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  const double elapsed = now_ms() - start;
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status == 0 || status == 3 ? elapsed : -1;
}

bool lister_case(const wchar_t* name, const std::wstring& lister, const std::wstring& arguments,
                 const std::wstring& folder) {
  const double ms = run_lister(lister, arguments, folder);
  if (ms < 0) {
    std::fwprintf(stderr, L"record_folder_probe: vostrel-list %ls failed\n", arguments.c_str());
    return false;
  }
  print(name, ms);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5) {
    std::fputws(L"Usage: record_folder_probe PROGRAM.exe LISTER.exe FOLDER ROUNDS\n", stderr);
    return 2;
  }
  const std::wstring program = argv[1];
  const std::wstring lister = argv[2];
  const std::wstring folder = argv[3];
  const int rounds = _wtoi(argv[4]);
  const std::vector<std::function<bool()>> cases = {
      [&] { return body_case(program, folder); },
      [&] { return window_case(program, folder); },
      [&] { return f5_case(program, folder); },
      [&] { return lister_case(L"check", lister, L"--check", folder); },
      [&] { return lister_case(L"list_start", lister, L"--help", folder); },
  };
  for (int round = 0; round < rounds; ++round) {
    for (size_t k = 0; k < cases.size(); ++k) {
      if (!cases[(k + static_cast<size_t>(round)) % cases.size()]()) return 1;
    }
  }
  return 0;
}
