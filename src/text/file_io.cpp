// Linux file access, used by the native build of the core and its tests.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "text/file_faults.h"
#include "text/file_at.h"
#include "text/file_io.h"
#include "text/native_path.h"

namespace vostrel {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens without waiting: a FIFO would otherwise block open() until a peer
// comes. The program's files are regular files, and nothing else is used: a
// FIFO or a device (/dev/zero never ends) is no file of ours. False with the
// descriptor closed otherwise; the descriptor blocks again when it is kept.
bool open_regular_file(FileDescriptor& file, struct stat& state) {
  if (file.get() < 0) return false;
  const bool stated = ::fstat(file.get(), &state) == 0;
  if (!stated || !S_ISREG(state.st_mode)) {
    // What the caller reports: a folder is said to be one, anything else
    // that is no file (a FIFO, a device) is no valid argument.
    const int error = !stated ? errno : S_ISDIR(state.st_mode) ? EISDIR : EINVAL;
    file.close();
    errno = error;
    return false;
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags != -1) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

bool write_all(int fd, std::string_view bytes) {
  if (injected_file_fault() == FileFault::disk_full && !bytes.empty()) {
    errno = ENOSPC;
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool refuses_writing() {
  if (injected_file_fault() != FileFault::read_only) return false;
  errno = EROFS;
  return true;
}

}  // namespace

std::string native_path(TextView path) {
  std::string out = to_utf8(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

namespace {

// Maps the pages of a large buffer about to be written in one call: the
// first write to each page would otherwise fault, and a fault costs tens of
// times more than the page's share of the call, the more so in a virtual
// machine. Kernels before 5.14 refuse it, and the pages fault as before.
void prefault(char* begin, size_t bytes) {
  constexpr size_t kWorthIt = 256 * 1024;
  if (bytes < kWorthIt) return;
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(begin) + bytes) & ~(page - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

// Reads an open regular file of `size` bytes (as fstat gave it) to its end,
// or nothing when that is more than the limit. The bytes go straight into
// the result: room for the size and one byte more, so that a file that did
// not change is read with no copy, and the byte to spare lets the next read
// find its end. A file that grew is read on, in more room as
// needed. With short_read_ends, a read that returns less than it was asked
// for is taken as the end, as it is for a regular file.
void read_to_end(int fd, size_t size, size_t size_limit, bool short_read_ends, FileBytes& result) {
  if (size > size_limit) {
    result.status = ReadStatus::too_large;
    return;
  }
  result.status = ReadStatus::ok;
  std::string& bytes = result.bytes;
  bytes.reserve(detail::room_to_read(size) + 1);
  prefault(bytes.data(), bytes.capacity());
  for (;;) {
    if (bytes.size() == bytes.capacity()) bytes.reserve(bytes.capacity() + std::max(bytes.capacity(), size_t{65536}));
    const size_t had = bytes.size();
    const size_t room = bytes.capacity() - had;
    bytes.resize(had + room);
    const ssize_t n = ::read(fd, bytes.data() + had, room);
    bytes.resize(had + static_cast<size_t>(n < 0 ? 0 : n));
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::read_failed;
      result.error = static_cast<uint32_t>(errno);
      return;
    }
    if (bytes.size() > size_limit) {
      bytes.clear();
      result.status = ReadStatus::too_large;
      return;
    }
    if (n == 0 || (short_read_ends && static_cast<size_t>(n) < room)) return;
  }
}

// The whole of an open file, within the caller's limit.
FileBytes read_open_file(FileDescriptor& file, size_t size_limit) {
  FileBytes result;
  struct stat state {};
  if (!open_regular_file(file, state)) {
    result.error = static_cast<uint32_t>(errno);
    return result;
  }
  read_to_end(file.get(), static_cast<size_t>(state.st_size), size_limit, false, result);
  return result;
}

FileDescriptor open_for_reading(const Text& path) {
  return FileDescriptor(::open(native_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
}

}  // namespace

FileBytes read_file(const Text& path, size_t size_limit) {
  wait_while_read_blocked(path);
  FileDescriptor file = open_for_reading(path);
  return read_open_file(file, size_limit);
}

FileBytes read_file_start(const Text& path, size_t count) {
  FileBytes result;
  FileDescriptor file = open_for_reading(path);
  struct stat state {};
  if (!open_regular_file(file, state)) {
    result.error = static_cast<uint32_t>(errno);
    return result;
  }
  result.status = ReadStatus::ok;
  result.bytes.resize(count);
  size_t have = 0;
  while (have < count) {
    const ssize_t n = ::read(file.get(), result.bytes.data() + have, count - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = ReadStatus::read_failed;
      result.error = static_cast<uint32_t>(errno);
    }
    if (n <= 0) break;
    have += static_cast<size_t>(n);
  }
  result.bytes.resize(have);
  return result;
}

FileBytes read_file_at(int folder, const char* name, size_t size_limit) {
  // Made for many small files in a row, each read whole and closed here: the
  // descriptor may stay non-blocking (reading a regular file never waits on
  // it), and a read that returns less than it was asked for has met the end
  // of a regular file, which spares the read that would return nothing.
  FileBytes result;
  FileDescriptor file(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat state {};
  if (file.get() < 0 || ::fstat(file.get(), &state) != 0) {
    result.error = static_cast<uint32_t>(errno);
    return result;
  }
  if (!S_ISREG(state.st_mode)) {
    result.error = S_ISDIR(state.st_mode) ? EISDIR : EINVAL;
    return result;
  }
  read_to_end(file.get(), static_cast<size_t>(state.st_size), size_limit, true, result);
  return result;
}

bool replace_file(const Text& path, std::string_view bytes) {
  if (refuses_writing()) return false;
  const std::string target = native_path(path);
  std::string temp = target + ".XXXXXX";
  FileDescriptor file(::mkstemp(temp.data()));
  if (file.get() < 0) return false;
  bool ok = write_all(file.get(), bytes) && ::fsync(file.get()) == 0;
  struct stat old_state {};
  if (ok && ::stat(target.c_str(), &old_state) == 0) ::fchmod(file.get(), old_state.st_mode & 07777);
  else if (ok) ::fchmod(file.get(), 0644);
  ok = file.close() && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool append_file(const Text& path, std::string_view bytes) {
  if (refuses_writing()) return false;
  FileDescriptor file(
      ::open(native_path(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
  struct stat state {};
  if (!open_regular_file(file, state)) return false;
  const bool ok = write_all(file.get(), bytes);
  return file.close() && ok;
}

bool file_exists(const Text& path) {
  struct stat st {};
  return ::stat(native_path(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<unsigned long long> file_size(const Text& path) {
  struct stat st {};
  if (::stat(native_path(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<unsigned long long>(st.st_size);
}

FileSize query_file_size(const Text& path) {
  if (size_query_fails(path)) return {std::nullopt, EACCES};
  struct stat st {};
  if (::stat(native_path(path).c_str(), &st) != 0) {
    const int error = errno;
    return {std::nullopt, error_means_missing(static_cast<uint32_t>(error)) ? 0u : static_cast<uint32_t>(error)};
  }
  if (!S_ISREG(st.st_mode)) return {};
  return {static_cast<unsigned long long>(st.st_size), 0};
}

bool error_means_missing(uint32_t error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace vostrel
