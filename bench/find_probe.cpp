// find_probe: times find, select all and the deletion of many recordings in
// the real program under Wine, driving it from outside as a user's clicks
// and keys would (menu commands, characters typed into the find field,
// buttons, answers to its message boxes).
//
//   find_probe find PROGRAM.exe FOLDER
//     FOLDER holds vostrel.ini and a warm vostrel.tmp. Prints, in ms:
//       ctrl_a_cold  Ctrl+A to the panel's total, video sizes not yet read
//       ctrl_a_gap   the longest the window took to answer meanwhile
//       key_first    the first keystroke in the find field (the lines folded)
//       key_next     a later keystroke
//       select_all   "すべて選択" on every line to the panel's total
//   find_probe delete PROGRAM.exe FOLDER SINGLES
//     deletes SINGLES recordings one by one (F: Yes), then all the others
//     with one batch; prints single_each, batch_plan and batch_each in ms.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "probe_support.h"
#include "window/form1_ids.h"

namespace {

using vostrel::probe::now_ms;

// Shown windows only: a message box is looked for until it is up.
HWND window_of(DWORD process, const wchar_t* window_class) {
  return vostrel::probe::window_of(process, window_class, true);
}

constexpr DWORD kTimeoutMs = 300000;
constexpr wchar_t kFormClass[] = L"VostrelForm1";
constexpr int kFindEdit = 1;         // the find bar's own control ids
constexpr int kFindSelectAll = 5;

std::wstring box_text(HWND box) {
  wchar_t text[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 1024);
  return text;
}

class Program {
 public:
  Program(const std::wstring& program, const std::wstring& folder) {
    STARTUPINFOW startup{sizeof startup};
    std::wstring command = L"\"" + program + L"\"";
    ok_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                         &process_) != FALSE;
  }
  ~Program() {
    if (!ok_) return;
    for (int i = 0; i < 600 && WaitForSingleObject(process_.hProcess, 100) == WAIT_TIMEOUT; ++i) {
      if (HWND box = window_of(process_.dwProcessId, L"#32770")) PostMessageW(box, WM_COMMAND, IDOK, 0);
      if (form_) PostMessageW(form_, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  // Waits until the recording list is shown with its lines.
  bool wait_for_list() {
    const double start = now_ms();
    while (ok_ && now_ms() - start < kTimeoutMs) {
      if (!form_) form_ = window_of(process_.dwProcessId, kFormClass);
      if (form_) {
        const HWND list = GetDlgItem(form_, vostrel::kList1);
        if (list && IsWindowVisible(list) && SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) return true;
      }
      Sleep(2);
    }
    return false;
  }
  HWND form() const { return form_; }
  HWND item(int id) const { return GetDlgItem(form_, id); }
  int lines() const { return static_cast<int>(SendMessageW(item(vostrel::kList1), LB_GETCOUNT, 0, 0)); }
  // The text of a status bar panel, read from the program's memory.
  std::wstring panel(int index) const {
    const HWND bar = item(vostrel::kStatusBar1);
    const size_t length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, index, 0));
    void* remote = VirtualAllocEx(process_.hProcess, nullptr, (length + 1) * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    std::wstring text(length + 1, L'\0');
    if (remote) {
      SendMessageW(bar, SB_GETTEXTW, index, reinterpret_cast<LPARAM>(remote));
      ReadProcessMemory(process_.hProcess, remote, text.data(), (length + 1) * sizeof(wchar_t), nullptr);
      VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
    }
    text.resize(length);
    return text;
  }
  // The selection panel with its total ("選択 N 件 X.X GB", not "…").
  bool panel_total(size_t selected) const {
    std::wstring digits = std::to_wstring(selected), grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) grouped += L',';
      grouped += digits[i];
    }
    const std::wstring text = panel(1);
    const std::wstring begins = L"選択 " + grouped + L" 件 ";
    return text.rfind(begins, 0) == 0 && text.size() > begins.size() + 2 && text.compare(text.size() - 2, 2, L"GB") == 0;
  }
  // Waits for a message box, optionally one whose text begins so.
  HWND wait_for_box(const wchar_t* begins = nullptr) const {
    const double start = now_ms();
    while (now_ms() - start < kTimeoutMs) {
      if (HWND box = window_of(process_.dwProcessId, L"#32770")) {
        if (!begins || box_text(box).rfind(begins, 0) == 0) return box;
      }
      Sleep(1);
    }
    return nullptr;
  }
  bool ok() const { return ok_; }

 private:
  PROCESS_INFORMATION process_{};
  bool ok_ = false;
  HWND form_ = nullptr;
};

int find_run(const std::wstring& program, const std::wstring& folder) {
  Program p(program, folder);
  if (!p.wait_for_list()) return 1;
  const int n = p.lines();
  // Ctrl+A with every video size still to read; the window is asked to
  // answer meanwhile, and the longest wait is kept.
  double start = now_ms();
  SendMessageW(p.form(), WM_COMMAND, vostrel::kMnuSelectAll, 0);
  double gap = 0;
  while (!p.panel_total(static_cast<size_t>(n))) {
    const double asked = now_ms();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(p.form(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    if (now_ms() - asked > gap) gap = now_ms() - asked;
    if (now_ms() - start > kTimeoutMs) return 1;
    Sleep(1);
  }
  std::wprintf(L"ctrl_a_cold %.1f\nctrl_a_gap %.1f\n", now_ms() - start, gap);

  SendMessageW(p.form(), WM_COMMAND, vostrel::kMnuFind, 0);
  const HWND bar = p.item(vostrel::kFindBar);
  const HWND edit = GetDlgItem(bar, kFindEdit);
  // No line holds it: each keystroke looks at every line.
  start = now_ms();
  SendMessageW(edit, WM_CHAR, L'q', 0);
  std::wprintf(L"key_first %.1f\n", now_ms() - start);
  start = now_ms();
  SendMessageW(edit, WM_CHAR, L'z', 0);
  std::wprintf(L"key_next %.1f\n", now_ms() - start);

  // Every date column holds "/": every line matches.
  SetWindowTextW(edit, L"/");
  start = now_ms();
  SendMessageW(GetDlgItem(bar, kFindSelectAll), BM_CLICK, 0, 0);
  while (!p.panel_total(static_cast<size_t>(n))) {
    if (now_ms() - start > kTimeoutMs) return 1;
    Sleep(1);
  }
  std::wprintf(L"select_all %.1f\n", now_ms() - start);
  std::fflush(stdout);
  return 0;
}

int delete_run(const std::wstring& program, const std::wstring& folder, int singles) {
  Program p(program, folder);
  if (!p.wait_for_list()) return 1;
  double total = 0;
  for (int i = 0; i < singles; ++i) {
    const int before = p.lines();
    const double start = now_ms();
    PostMessageW(p.form(), WM_COMMAND, vostrel::kMnuDel, 0);
    const HWND box = p.wait_for_box();
    if (!box) return 1;
    PostMessageW(box, WM_COMMAND, IDYES, 0);
    while (p.lines() != before - 1) {
      if (now_ms() - start > kTimeoutMs) return 1;
      Sleep(1);
    }
    total += now_ms() - start;
  }
  std::wprintf(L"single_each %.2f\n", total / singles);

  const int n = p.lines();
  SendMessageW(p.form(), WM_COMMAND, vostrel::kMnuSelectAll, 0);
  double start = now_ms();
  PostMessageW(p.form(), WM_COMMAND, vostrel::kMnuDeleteSelected, 0);
  const HWND confirmation = p.wait_for_box(L"選択した");
  if (!confirmation) return 1;
  std::wprintf(L"batch_plan %.1f\n", now_ms() - start);
  start = now_ms();
  PostMessageW(confirmation, WM_COMMAND, IDYES, 0);
  const HWND summary = p.wait_for_box(L"削除 ");
  if (!summary) return 1;
  std::wprintf(L"batch_each %.2f\n", (now_ms() - start) / n);
  std::fflush(stdout);
  PostMessageW(summary, WM_COMMAND, IDOK, 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wcscmp(argv[1], L"find") == 0) return find_run(argv[2], argv[3]);
  if (argc == 5 && std::wcscmp(argv[1], L"delete") == 0) return delete_run(argv[2], argv[3], _wtoi(argv[4]));
  std::fputws(L"Usage: find_probe find PROGRAM.exe FOLDER\n       find_probe delete PROGRAM.exe FOLDER SINGLES\n",
              stderr);
  return 2;
}
