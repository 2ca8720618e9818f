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

#include "probe_program.h"
#include "probe_support.h"
#include "window/main_window/form1_ids.h"

namespace {

using vostrel::probe::kProgramTimeoutMs;
using vostrel::probe::now_ms;
using vostrel::probe::Program;
using vostrel::probe::RemoteMemory;

constexpr int kFindEdit = 1;         // the find bar's own control ids
constexpr int kFindSelectAll = 5;

// The text of a status bar panel, read from the program's memory.
std::wstring panel(const Program& p, int index) {
  const HWND bar = p.item(vostrel::kStatusBar1);
  const size_t length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, index, 0));
  std::wstring text(length + 1, L'\0');
  const RemoteMemory remote(p.process(), (length + 1) * sizeof(wchar_t));
  if (remote.ok()) {
    SendMessageW(bar, SB_GETTEXTW, index, remote.address());
    remote.read(text.data(), (length + 1) * sizeof(wchar_t));
  }
  text.resize(length);
  return text;
}

// The selection panel with its total ("選択 N 件 X.X GB", not "…").
bool panel_total(const Program& p, size_t selected) {
  std::wstring digits = std::to_wstring(selected), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += L',';
    grouped += digits[i];
  }
  const std::wstring text = panel(p, 1);
  const std::wstring begins = L"選択 " + grouped + L" 件 ";
  return text.rfind(begins, 0) == 0 && text.size() > begins.size() + 2 && text.compare(text.size() - 2, 2, L"GB") == 0;
}

int find_run(const std::wstring& program, const std::wstring& folder) {
  Program p(program, folder);
  if (!p.wait_for_list()) return 1;
  const int n = p.lines();
  // Ctrl+A with every video size still to read; the window is asked to
  // answer meanwhile, and the longest wait is kept.
  double start = now_ms();
  SendMessageW(p.form(), WM_COMMAND, vostrel::kMnuSelectAll, 0);
  double gap = 0;
  while (!panel_total(p, static_cast<size_t>(n))) {
    const double asked = now_ms();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(p.form(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    if (now_ms() - asked > gap) gap = now_ms() - asked;
    if (now_ms() - start > kProgramTimeoutMs) return 1;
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
  while (!panel_total(p, static_cast<size_t>(n))) {
    if (now_ms() - start > kProgramTimeoutMs) return 1;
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
      if (now_ms() - start > kProgramTimeoutMs) return 1;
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
