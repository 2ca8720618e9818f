// Windows: the program's single-instance mutex exists while a copy runs.
#include <windows.h>

#include "settings/single_instance.h"
#include "text/wide.h"
#include "tools/lister/program_running.h"

namespace vostrel::tools {

RunningAnswer vostrel_running() {
  // Opened, never created: a mutex made here would make a vostrel started
  // meanwhile take itself for a second copy and end.
  const Text name(kSingleInstanceMutexName);
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, wide(name));
  if (mutex) {
    CloseHandle(mutex);
    return {Running::yes};
  }
  // Only "no such object" says that no copy runs. Access denied, say, is
  // what a copy started as administrator gives.
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) return {Running::no};
  return {Running::cannot_tell, error};
}

}  // namespace vostrel::tools
