// Windows: one FindFirstFileExW enumeration. FindExInfoBasic skips the short
// names and FIND_FIRST_EX_LARGE_FETCH reads the folder in large batches,
// which matters on network shares with thousands of recordings.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "catalogue/folder_list.h"
#include "text/file_faults.h"
#include "text/wide.h"

namespace vostrel {
namespace {

bool is_dot_folder(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

bool is_listed(const WIN32_FIND_DATAW& data) {
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || is_dot_folder(data.cFileName)) return false;
  // "System Volume Information" and "$RECYCLE.BIN" of a record folder at a
  // drive's root are no recordings, and must never be offered for deletion.
  constexpr DWORD kProtectedSystemFolder = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return (data.dwFileAttributes & kProtectedSystemFolder) != kProtectedSystemFolder;
}

}  // namespace

void FolderList::refresh() {
  names_.clear();
  omitted_ = 0;
  complete_ = false;
  longest_name_ = 0;
  reading_ = 0;
  if (folder_.empty()) return;
  const Text pattern = folder_ + u"\\*";
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileExW(wide(pattern), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  FolderNames names;
  // Room for a full list of lines, untouched until used: growing would copy the views.
  names.reserve(static_cast<size_t>(std::clamp(max_folders_, 0, kMaxFolders)));
  bool failed = false;
  for (;;) {
    if (is_listed(data)) {
      names.add(TextView(reinterpret_cast<const char16_t*>(data.cFileName)));
      // A test's folder that fails part-way does so after its first folder.
      if (listing_fails(folder_)) {
        failed = true;
        break;
      }
    }
    // Only ERROR_NO_MORE_FILES is the end; any other error (a share or
    // drive that went away) leaves folders unread.
    if (!FindNextFileW(find, &data)) {
      failed = GetLastError() != ERROR_NO_MORE_FILES;
      break;
    }
  }
  FindClose(find);
  keep(std::move(names));
  complete_ = !failed;
}

}  // namespace vostrel
