#pragma once
// What the probes share: a clock in milliseconds and the top-level windows of
// a process found by their class.
#include <windows.h>

#include <cwchar>

namespace vostrel::probe {

inline double now_ms() {
  static const double ticks_per_ms = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / ticks_per_ms;
}

struct WindowSearch {
  DWORD process;
  const wchar_t* window_class;
  bool visible_only;
  HWND found;
};

// A named function, not a lambda: the 32-bit build needs the callback's
// __stdcall, which a lambda's conversion to a function pointer does not give.
inline BOOL CALLBACK match_window(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  wchar_t name[64];
  if (owner == s->process && (!s->visible_only || IsWindowVisible(hwnd)) && GetClassNameW(hwnd, name, 64) &&
      std::wcscmp(name, s->window_class) == 0) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The first top-level window of the process with the class; with
// `visible_only`, the first that is shown.
inline HWND window_of(DWORD process, const wchar_t* window_class, bool visible_only = false) {
  WindowSearch search{process, window_class, visible_only, nullptr};
  EnumWindows(&match_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace vostrel::probe

namespace vostrel::probe {

// Memory in another process, for the messages whose answer goes through a
// pointer (a header item's rectangle, a status bar panel's text).
class RemoteMemory {
 public:
  RemoteMemory(HANDLE process, size_t bytes)
      : process_(process), address_(VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteMemory() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  LPARAM address() const { return reinterpret_cast<LPARAM>(address_); }
  bool ok() const { return address_ != nullptr; }
  bool write(const void* data, size_t bytes) const {
    return WriteProcessMemory(process_, address_, data, bytes, nullptr) != FALSE;
  }
  bool read(void* data, size_t bytes) const {
    return ReadProcessMemory(process_, address_, data, bytes, nullptr) != FALSE;
  }

 private:
  HANDLE process_;
  void* address_;
};

}  // namespace vostrel::probe
