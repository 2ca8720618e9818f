// Windows: the free space of the drive letter's root, as the status line
// shows it, and the recycle bin of that drive.
#include <windows.h>

#include <shellapi.h>

#include "tools/lister/free_space.h"

namespace vostrel::tools {
namespace {

// "D:\" of a path with a drive letter; none for a network path.
std::optional<Text> drive_root(const Text& recordfolder) {
  if (recordfolder.size() < 2 || recordfolder[1] != u':') return std::nullopt;
  return recordfolder.substr(0, 2) + u"\\";
}

// Without this a missing card reader shows a system dialog.
class NoCriticalErrorBoxes {
 public:
  NoCriticalErrorBoxes() : old_mode_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~NoCriticalErrorBoxes() { SetErrorMode(old_mode_); }
  NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
  NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

 private:
  UINT old_mode_;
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

std::optional<unsigned long long> record_folder_free_space(const Text& recordfolder) {
  const auto root = drive_root(recordfolder);
  if (!root) return std::nullopt;
  ULARGE_INTEGER available{}, total{}, free{};
  const NoCriticalErrorBoxes quiet;
  if (!GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(root->c_str()), &available, &total, &free)) {
    return std::nullopt;
  }
  return available.QuadPart;
}

DriveSpace record_folder_drive_space(const Text& recordfolder) {
  DriveSpace drive;
  // The volume that holds the folder, as the record folder window asks it:
  // a share's or a mounted folder's own, where the drive letter's would be
  // another's.
  wchar_t root[MAX_PATH];
  const NoCriticalErrorBoxes quiet;
  if (!GetVolumePathNameW(reinterpret_cast<const wchar_t*>(recordfolder.c_str()), root, MAX_PATH)) return drive;
  ULARGE_INTEGER available{}, total{}, free{};
  if (GetDiskFreeSpaceExW(root, &available, &total, &free)) {
    drive.total_bytes = total.QuadPart;
    drive.free_bytes = available.QuadPart;
  }
  add_recycle_bin(root, drive);
  return drive;
}

}  // namespace vostrel::tools
