#pragma once
// The program under test as the probes run it: started in a folder, waited
// for until its list is shown, its message boxes found, and ended with the
// probe (its boxes answered, its window closed, stopped if it will not end).
#include <windows.h>

#include <cstdio>
#include <string>

#include "probe_support.h"
#include "window/main_window/form1_ids.h"

namespace vostrel::probe {

inline constexpr double kProgramTimeoutMs = 300000;
inline constexpr wchar_t kFormClass[] = L"VostrelForm1";

inline std::wstring box_text(HWND box) {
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
      if (HWND box = shown_window(L"#32770")) PostMessageW(box, WM_COMMAND, IDOK, 0);
      if (form_) PostMessageW(form_, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      std::fputws(L"probe: the program did not end; stopping it\n", stderr);
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, INFINITE);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Waits until the recording list is shown with its lines.
  bool wait_for_list() {
    const double start = now_ms();
    while (ok_ && now_ms() - start < kProgramTimeoutMs) {
      if (!form_) form_ = shown_window(kFormClass);
      if (form_ && IsWindowVisible(item(kList1)) && lines() > 0) return true;
      Sleep(2);
    }
    std::fputws(L"probe: the list was not shown in time\n", stderr);
    return false;
  }
  // Waits for a message box, optionally one whose text begins so.
  HWND wait_for_box(const wchar_t* begins = nullptr) const {
    const double start = now_ms();
    while (now_ms() - start < kProgramTimeoutMs) {
      if (HWND box = shown_window(L"#32770")) {
        if (!begins || box_text(box).rfind(begins, 0) == 0) return box;
      }
      Sleep(1);
    }
    return nullptr;
  }
  // The first shown top-level window of the program with the class.
  HWND shown_window(const wchar_t* window_class) const { return window_of(id(), window_class, true); }

  bool ok() const { return ok_; }
  HWND form() const { return form_; }
  HWND item(int control_id) const { return GetDlgItem(form_, control_id); }
  // -1 when the program does not answer.
  int lines() const {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(item(kList1), LB_GETCOUNT, 0, 0, SMTO_NORMAL, 10000, &count)) return -1;
    return static_cast<int>(count);
  }
  HANDLE process() const { return process_.hProcess; }
  DWORD id() const { return process_.dwProcessId; }

 private:
  PROCESS_INFORMATION process_{};
  bool ok_ = false;
  HWND form_ = nullptr;
};

}  // namespace vostrel::probe
