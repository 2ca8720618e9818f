// Windows: the free space of the drive letter's root, as the status line shows it.
#include <windows.h>

#include "tools/lister/free_space.h"

namespace vostrel::tools {

std::optional<unsigned long long> record_folder_free_space(const Text& recordfolder) {
  if (recordfolder.size() < 2 || recordfolder[1] != u':') return std::nullopt;
  const Text root = recordfolder.substr(0, 2) + u"\\";
  ULARGE_INTEGER available{}, total{}, free{};
  // Without this a missing card reader shows a system dialog.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const BOOL ok = GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(root.c_str()), &available, &total, &free);
  SetErrorMode(old_mode);
  if (!ok) return std::nullopt;
  return available.QuadPart;
}

}  // namespace vostrel::tools
