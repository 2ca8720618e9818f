// POSIX: the file system that holds the folder. A path of the form
// \\server\share stands for a network path here too.
#include "tools/lister/free_space.h"

#include <sys/statvfs.h>

#include "text/native_path.h"

namespace vostrel::tools {
namespace {

std::optional<struct statvfs> file_system_of(const Text& recordfolder) {
  if (recordfolder.size() >= 2 && recordfolder[0] == u'\\' && recordfolder[1] == u'\\') return std::nullopt;
  struct statvfs st {};
  if (::statvfs(native_path(recordfolder).c_str(), &st) != 0) return std::nullopt;
  return st;
}

}  // namespace

std::optional<unsigned long long> record_folder_free_space(const Text& recordfolder) {
  const auto st = file_system_of(recordfolder);
  if (!st) return std::nullopt;
  return static_cast<unsigned long long>(st->f_bavail) * st->f_frsize;
}

}  // namespace vostrel::tools
