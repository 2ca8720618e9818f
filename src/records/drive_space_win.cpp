// Windows: the volume's free space as the user may use it, and its recycle bin.
#include <windows.h>

#include <shellapi.h>

#include "records/drive_space.h"

namespace vostrel {
namespace {

// Without this a missing card reader shows a system dialog. For this thread
// only: the process's mode, set and restored from two threads at once (the
// window's status line and the record folder window's reading), could be
// left as the other one found it.
class NoCriticalErrorBoxes {
 public:
  NoCriticalErrorBoxes() {
    if (!SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode_)) restore_ = false;
  }
  ~NoCriticalErrorBoxes() {
    if (restore_) SetThreadErrorMode(old_mode_, nullptr);
  }
  NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
  NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

 private:
  DWORD old_mode_ = 0;
  bool restore_ = true;
};

// SHQueryRecycleBinW is loaded when asked for, so that the lister, which
// otherwise needs nothing of the shell, does not load shell32 at every start
// (it stays loaded for the rest of the run). It fails for a drive without a
// recycle bin, as a network drive is.
void add_recycle_bin(const wchar_t* root, DriveSpace& drive) {
  using QueryRecycleBin = HRESULT(WINAPI*)(LPCWSTR, LPSHQUERYRBINFO);
  const HMODULE shell = LoadLibraryW(L"shell32.dll");
  if (!shell) return;
  const auto query =
      reinterpret_cast<QueryRecycleBin>(reinterpret_cast<void*>(GetProcAddress(shell, "SHQueryRecycleBinW")));
  SHQUERYRBINFO info{};
  info.cbSize = sizeof info;
  if (query && SUCCEEDED(query(root, &info)) && info.i64Size >= 0 && info.i64NumItems >= 0) {
    drive.recycle_bin_bytes = static_cast<uint64_t>(info.i64Size);
    drive.recycle_bin_items = static_cast<uint64_t>(info.i64NumItems);
  }
}

}  // namespace

std::optional<uint64_t> drive_free_bytes(const Text& drive) {
  const Text root = drive + u"\\";
  ULARGE_INTEGER available{}, total{}, free{};
  const NoCriticalErrorBoxes quiet;
  if (!GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(root.c_str()), &available, &total, &free)) {
    return std::nullopt;
  }
  return available.QuadPart;
}

DriveSpace drive_space_of(const Text& folder) {
  DriveSpace drive;
  wchar_t root[MAX_PATH];
  const NoCriticalErrorBoxes quiet;
  if (!GetVolumePathNameW(reinterpret_cast<const wchar_t*>(folder.c_str()), root, MAX_PATH)) return drive;
  ULARGE_INTEGER available{}, total{}, free{};
  if (GetDiskFreeSpaceExW(root, &available, &total, &free)) {
    drive.total_bytes = total.QuadPart;
    drive.free_bytes = available.QuadPart;
  }
  add_recycle_bin(root, drive);
  return drive;
}

}  // namespace vostrel
