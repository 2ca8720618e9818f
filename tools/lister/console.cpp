// POSIX console.
#include "tools/lister/console.h"

#include <unistd.h>

#include <cerrno>

#include "tools/lister/list_output.h"

namespace vostrel::tools {
namespace {

// write may take only part of the bytes. Each pass drops what was taken, so the loop ends when
// everything is written or a write fails.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A write interrupted by a signal is retried instead of being reported as a failed output.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

// POSIX streams do no line-end translation, so there is nothing to switch off here.
void use_binary_output() {}

void set_stdout_encoding(bool) {}

bool write_stdout(std::string_view bytes) { return write_all(STDOUT_FILENO, bytes); }

void write_stderr(std::string_view bytes) { write_all(STDERR_FILENO, bytes); }

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

bool stdout_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

void write_message(TextView message, bool cp932) { write_stderr(message_bytes(message, cp932)); }

}  // namespace vostrel::tools
