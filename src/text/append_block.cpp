// Linux: one descriptor both appends and, on failure, truncates.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/append_block.h"
#include "text/native_path.h"

namespace vostrel {

AppendOutcome append_block(const Text& path, std::string_view bytes) {
  const int fd = ::open(native_path(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return AppendOutcome::cannot_open;
  // The length before any write (say 100 bytes) is what a failed block is cut back to; anything
  // but a regular file is closed unwritten.
  struct stat before {};
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
    ::close(fd);
    return AppendOutcome::cannot_open;
  }
  bool ok = true;
  for (std::string_view rest = bytes; ok && !rest.empty();) {
    // A short write goes on from where it stopped; zero bytes, or an error other than EINTR, ends
    // the loop with ok false.
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n > 0) rest.remove_prefix(static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else ok = false;
  }
  // A close that fails after every byte was written reports left_partial.
  if (ok) return ::close(fd) == 0 ? AppendOutcome::appended : AppendOutcome::left_partial;
  const bool cut = ::ftruncate(fd, before.st_size) == 0;
  ::close(fd);
  return cut ? AppendOutcome::write_failed : AppendOutcome::left_partial;
}

}  // namespace vostrel
