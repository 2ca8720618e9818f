// Windows: the program's single-instance mutex exists while a copy runs.
#include <windows.h>

#include "tools/program_running.h"

namespace vostrel::tools {

bool vostrel_is_running() {
  // Opened, never created: a mutex made here would make a vostrel started
  // meanwhile take itself for a second copy and end.
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\vostrel-single-instance");
  if (!mutex) return false;
  CloseHandle(mutex);
  return true;
}

}  // namespace vostrel::tools
