// Linux file access, used by the native build of the core and its tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "text/file_io.h"
#include "text/native_path.h"

namespace vostrel {
namespace {

bool write_all(int fd, std::string_view bytes) {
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

}  // namespace

std::string native_path(TextView path) {
  std::string out = to_utf8(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

FileBytes read_file(const Text& path) {
  FileBytes result;
  const int fd = ::open(native_path(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;
  char buffer[16384];
  result.status = ReadStatus::ok;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // A folder opens but cannot be read: that is no file at all.
      result.status = errno == EISDIR ? ReadStatus::cannot_open : ReadStatus::read_failed;
      break;
    }
    result.bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return result;
}

bool replace_file(const Text& path, std::string_view bytes) {
  const std::string target = native_path(path);
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  struct stat old_state {};
  if (ok && ::stat(target.c_str(), &old_state) == 0) ::fchmod(fd, old_state.st_mode & 07777);
  else if (ok) ::fchmod(fd, 0644);
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool append_file(const Text& path, std::string_view bytes) {
  const int fd = ::open(native_path(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = write_all(fd, bytes);
  return (::close(fd) == 0) && ok;
}

bool file_exists(const Text& path) {
  struct stat st {};
  return ::stat(native_path(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace vostrel
