// Windows: a reparse point (symbolic link, junction, mount point) is
// reported as a link and never entered; the attribute functions and the
// removals act on the link itself.
#include <windows.h>

#include "catalogue/folder_entries.h"
#include "text/wide.h"

namespace vostrel {
namespace {

EntryKind kind_of(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::folder;
  return EntryKind::file;
}

bool is_dot_entry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

std::optional<std::vector<FolderEntry>> read_folder_entries(const Text& folder) {
  const Text pattern = folder + u"\\*";
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileExW(wide(pattern), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<FolderEntry> entries;
  do {
    if (!is_dot_entry(data.cFileName)) entries.push_back({from_wide(data.cFileName), kind_of(data.dwFileAttributes)});
  } while (FindNextFileW(find, &data));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(find);
  if (!complete) return std::nullopt;
  return entries;
}

std::optional<EntryKind> entry_kind(const Text& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return kind_of(attributes);
}

bool file_deletable(const Text& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
    return false;
  }
  // A player holding the video open without FILE_SHARE_DELETE makes this
  // open fail, as the deletion itself would.
  const HANDLE h = CreateFileW(wide(path), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool delete_file(const Text& path) { return DeleteFileW(wide(path)) != FALSE; }

bool delete_empty_folder(const Text& path) { return RemoveDirectoryW(wide(path)) != FALSE; }

}  // namespace vostrel
