// Windows: the free space of the drive letter's root, as the status line
// shows it.
#include "tools/lister/free_space.h"

#include "records/drive_space.h"

namespace vostrel::tools {

std::optional<unsigned long long> record_folder_free_space(const Text& recordfolder) {
  if (recordfolder.size() < 2 || recordfolder[1] != u':') return std::nullopt;  // a network path
  return drive_free_bytes(recordfolder.substr(0, 2));
}

}  // namespace vostrel::tools
