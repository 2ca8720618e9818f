// Windows: the block goes out in one WriteFile; when that fails part-way
// (a full disk), the end of the file is set back where it was.
#include <windows.h>

#include "text/append_block.h"
#include "text/wide.h"

namespace vostrel {

AppendOutcome append_block(const Text& path, std::string_view bytes) {
  // Write access, not append-only access: cutting back needs SetEndOfFile.
  const HANDLE file = CreateFileW(wide(path), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return AppendOutcome::cannot_open;
  LARGE_INTEGER old_end{};
  if (!SetFilePointerEx(file, LARGE_INTEGER{}, &old_end, FILE_END)) {
    CloseHandle(file);
    return AppendOutcome::cannot_open;
  }
  bool ok = true;
  for (std::string_view rest = bytes; ok && !rest.empty();) {
    const DWORD chunk = rest.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(rest.size());
    DWORD written = 0;
    ok = WriteFile(file, rest.data(), chunk, &written, nullptr) && written == chunk;
    rest.remove_prefix(written);
  }
  if (ok) return CloseHandle(file) ? AppendOutcome::appended : AppendOutcome::left_partial;
  const bool cut = SetFilePointerEx(file, old_end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return cut ? AppendOutcome::write_failed : AppendOutcome::left_partial;
}

}  // namespace vostrel
