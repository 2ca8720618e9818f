// Windows: the file is marked sparse before its end is set, so that NTFS
// allocates nothing for it (Wine extends a file with a hole either way). The
// C library's _chsize, which std::filesystem::resize_file uses, would write
// every zero byte.
#include <windows.h>

#include <winioctl.h>

#include <stdexcept>

#include "tools/make-recordings/sparse_file.h"
#include "tools/make-recordings/tool_paths.h"

namespace vostrel::tools {

void write_sparse_file(const std::filesystem::path& path, uint64_t bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + display_path(path));
  DWORD returned = 0;
  // A file system without sparse files (FAT) still takes the size.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(bytes);
  const bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  if (!CloseHandle(file) || !ok) throw std::runtime_error("cannot write " + display_path(path));
}

}  // namespace vostrel::tools
