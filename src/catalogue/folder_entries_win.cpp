// Windows: a reparse point (symbolic link, junction, mount point) is
// reported as a link and never entered; the attribute functions and the
// removals act on the link itself.
#include <windows.h>

#include "catalogue/folder_entries.h"
#include "catalogue/recording_folder.h"
#include "text/file_faults.h"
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

// Calls visit(data) for each entry of the folder but "." and "..". False
// when the folder cannot be read to its end.
template <class Visit>
bool for_each_entry(const Text& folder, Visit visit) {
  if (listing_fails(folder)) return false;
  const Text pattern = folder + u"\\*";
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileExW(wide(pattern), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    if (!is_dot_entry(data.cFileName)) visit(data);
  } while (FindNextFileW(find, &data));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(find);
  return complete;
}

}  // namespace

bool same_entry_name(TextView a, TextView b) {
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                              reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

std::optional<std::vector<FolderEntry>> read_subfolders_and_links(const Text& folder) {
  std::vector<FolderEntry> entries;
  const bool read = for_each_entry(folder, [&](const WIN32_FIND_DATAW& data) {
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
      entries.push_back({from_wide(data.cFileName), kind_of(data.dwFileAttributes)});
    }
  });
  if (!read) return std::nullopt;
  return entries;
}

std::optional<RecordingFolderListing> list_recording_folder(const Text& folder, TextView metadata_name,
                                                            TextView video_name, size_t metadata_size_limit,
                                                            bool read_metadata) {
  if (entry_kind(folder) != EntryKind::folder) return std::nullopt;
  const Text video(video_name);
  RecordingFolderListing listing;
  const bool read = for_each_entry(folder, [&](const WIN32_FIND_DATAW& data) {
    if (same_entry_name(reinterpret_cast<const char16_t*>(data.cFileName), metadata_name)) {
      listing.metadata_listed = true;
    }
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
      listing.subfolders_and_links.push_back({from_wide(data.cFileName), kind_of(data.dwFileAttributes)});
    } else if (same_entry_name(reinterpret_cast<const char16_t*>(data.cFileName), video)) {
      // The size as the folder's index records it. NTFS may update it late
      // while the file is still being written; Explorer shows the same.
      listing.video_bytes = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
  });
  if (!read) return std::nullopt;
  for (const FolderEntry& e : listing.subfolders_and_links) {
    if (e.kind == EntryKind::folder && e.name == kChapterPictureFolder) {
      listing.chapter_subfolders_and_links = read_subfolders_and_links(folder + u"\\" + e.name);
    }
  }
  // A video the listing did not name as a plain file (a link, or a short
  // name) is asked for by path; so is the metadata file, which is opened anyway.
  const Text prefix = folder + u"\\";
  if (size_query_fails(folder, video)) {
    listing.video_bytes.reset();
    listing.video_error = ERROR_ACCESS_DENIED;
  } else if (!listing.video_bytes) {
    const FileSize size = query_file_size(prefix + video);
    listing.video_bytes = size.bytes;
    listing.video_error = size.error;
  }
  if (read_metadata) {
    listing.metadata = read_file(prefix + Text(metadata_name), metadata_size_limit);
    // Read by a name the listing did not give (a short name): it is there.
    if (listing.metadata.ok()) listing.metadata_listed = true;
  }
  return listing;
}

std::optional<std::vector<FolderEntry>> read_folder_entries(const Text& folder) {
  if (listing_fails(folder)) {
    SetLastError(ERROR_READ_FAULT);
    return std::nullopt;
  }
  const Text pattern = folder + u"\\*";
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileExW(wide(pattern), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<FolderEntry> entries;
  do {
    if (!is_dot_entry(data.cFileName)) entries.push_back({from_wide(data.cFileName), kind_of(data.dwFileAttributes)});
  } while (FindNextFileW(find, &data));
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) {
    SetLastError(error);  // for last_entry_error
    return std::nullopt;
  }
  return entries;
}

std::optional<EntryKind> entry_kind(const Text& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return kind_of(attributes);
}

bool file_deletable(const Text& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);  // what the deletion itself would meet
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

uint32_t last_entry_error() { return GetLastError(); }

Text system_error_text(uint32_t error) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  Text text = n ? from_wide(buffer, n) : Text();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) text.pop_back();
  return text;
}

}  // namespace vostrel
