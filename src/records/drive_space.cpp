// POSIX: the file system that holds the folder. A path of the form
// \\server\share stands for a network path here too. There is no recycle
// bin to ask.
#include "records/drive_space.h"

#include <sys/statvfs.h>

#include "text/native_path.h"

namespace vostrel {

std::optional<uint64_t> drive_free_bytes(const Text& drive) { return drive_space_of(drive).free_bytes; }

DriveSpace drive_space_of(const Text& folder) {
  DriveSpace drive;
  if (folder.size() >= 2 && folder[0] == u'\\' && folder[1] == u'\\') return drive;
  struct statvfs st {};
  if (::statvfs(native_path(folder).c_str(), &st) != 0) return drive;
  drive.total_bytes = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
  drive.free_bytes = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
  return drive;
}

}  // namespace vostrel
