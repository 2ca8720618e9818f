// Windows file access.
#include <windows.h>

#include "text/file_faults.h"
#include "text/file_io.h"
#include "text/wide.h"

namespace vostrel {
namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  bool close() {
    const bool ok = !valid() || CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

Text folder_of(const Text& path) {
  const auto slash = path.find_last_of(u"\\/");
  if (slash == Text::npos) return u".";
  if (slash == 0 || (slash == 2 && path[1] == u':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

bool write_all(HANDLE h, std::string_view bytes) {
  if (injected_file_fault() == FileFault::disk_full && !bytes.empty()) {
    SetLastError(ERROR_DISK_FULL);
    return false;
  }
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A program that holds the file without sharing its deletion (a player
// holding a recording's file) keeps it from being replaced. Found out before
// anything is written: Wine's ReplaceFileW would fail only after leaving a
// temporary file of its own beside the target.
bool held_by_another_program(const Text& path) {
  Handle file(CreateFileW(wide(path), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !file.valid() && GetLastError() == ERROR_SHARING_VIOLATION;
}

bool refuses_writing() {
  if (injected_file_fault() != FileFault::read_only) return false;
  SetLastError(ERROR_ACCESS_DENIED);
  return true;
}

// Every file the program reads is opened letting others read, write and
// delete it: a recording's file in the reader's hands never stands in the
// way of its deletion.
HANDLE open_for_reading(const Text& path) {
  return CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

}  // namespace

FileBytes read_file(const Text& path, size_t size_limit) {
  wait_while_read_blocked(path);
  FileBytes result;
  Handle file(open_for_reading(path));
  if (!file.valid()) {
    result.error = GetLastError();
    return result;
  }
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && static_cast<unsigned long long>(size.QuadPart) > size_limit) {
    result.status = ReadStatus::too_large;
    return result;
  }
  result.status = ReadStatus::ok;
  if (size.QuadPart > 0) result.bytes.reserve(detail::room_to_read(static_cast<unsigned long long>(size.QuadPart)));
  char buffer[16384];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
      result.status = ReadStatus::read_failed;
      result.error = GetLastError();
      break;
    }
    if (n == 0) break;
    // The file grew while it was read.
    if (n > size_limit - result.bytes.size()) {
      result.bytes.clear();
      result.status = ReadStatus::too_large;
      break;
    }
    result.bytes.append(buffer, n);
  }
  return result;
}

FileBytes read_file_start(const Text& path, size_t count) {
  FileBytes result;
  Handle file(open_for_reading(path));
  if (!file.valid()) {
    result.error = GetLastError();
    return result;
  }
  result.status = ReadStatus::ok;
  result.bytes.resize(count);
  size_t have = 0;
  while (have < count) {
    const DWORD chunk = count - have > 0x10000000 ? 0x10000000 : static_cast<DWORD>(count - have);
    DWORD n = 0;
    if (!ReadFile(file.get(), result.bytes.data() + have, chunk, &n, nullptr)) {
      result.status = ReadStatus::read_failed;
      result.error = GetLastError();
      break;
    }
    if (n == 0) break;
    have += n;
  }
  result.bytes.resize(have);
  return result;
}

bool replace_file(const Text& bare_path, std::string_view bytes) {
  if (refuses_writing()) return false;
  // Wine's ReplaceFileW fails with ERROR_DIRECTORY for a bare file name, and
  // the program opens its files by bare name: work with the full path.
  wchar_t full[MAX_PATH];
  const DWORD length = GetFullPathNameW(wide(bare_path), MAX_PATH, full, nullptr);
  const Text path = length > 0 && length < MAX_PATH ? from_wide(full, length) : bare_path;
  // A folder is never replaced by a file (Wine's ReplaceFileW would move it aside and do it).
  const DWORD target = GetFileAttributesW(wide(path));
  if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (held_by_another_program(path)) return false;
  wchar_t temp[MAX_PATH + 1];
  if (!GetTempFileNameW(wide(folder_of(path)), L"vos", 0, temp)) return false;
  bool ok;
  {
    Handle file(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ok = file.valid() && write_all(file.get(), bytes) && FlushFileBuffers(file.get());
    ok = file.close() && ok;
  }
  if (ok) {
    // ReplaceFileW keeps the old file's attributes and security; it needs an
    // existing target, so a first write is a plain move.
    if (GetFileAttributesW(wide(path)) != INVALID_FILE_ATTRIBUTES) {
      ok = ReplaceFileW(wide(path), temp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    } else {
      ok = MoveFileExW(temp, wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
  }
  if (!ok) DeleteFileW(temp);
  return ok;
}

bool append_file(const Text& path, std::string_view bytes) {
  if (refuses_writing()) return false;
  Handle file(CreateFileW(wide(path), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  const bool ok = write_all(file.get(), bytes);
  return file.close() && ok;
}

bool file_exists(const Text& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<unsigned long long> file_size(const Text& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(wide(path), GetFileExInfoStandard, &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

FileSize query_file_size(const Text& path) {
  if (size_query_fails(path)) return {std::nullopt, ERROR_ACCESS_DENIED};
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(wide(path), GetFileExInfoStandard, &data)) {
    const DWORD error = GetLastError();
    return {std::nullopt, error_means_missing(error) ? 0u : static_cast<uint32_t>(error)};
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {};
  return {(static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow, 0};
}

bool error_means_missing(uint32_t error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace vostrel
