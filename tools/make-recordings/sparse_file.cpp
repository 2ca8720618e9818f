// Linux: ftruncate extends a file with a hole, which reads as zeros.
#include "tools/make-recordings/sparse_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "tools/make-recordings/tool_paths.h"

namespace vostrel::tools {

void write_sparse_file(const std::filesystem::path& path, uint64_t bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + display_path(path));
  const bool ok = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
  if (::close(fd) != 0 || !ok) throw std::runtime_error("cannot write " + display_path(path));
}

}  // namespace vostrel::tools
