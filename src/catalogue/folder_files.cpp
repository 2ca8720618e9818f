// Linux: the regular files of a folder (and links to them); names starting
// with a dot are hidden files, and a file list shows those too.
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "catalogue/related_files.h"
#include "text/native_path.h"

namespace vostrel {

std::vector<Text> file_names_in_folder(const Text& folder) {
  std::vector<Text> names;
  if (folder.empty()) return names;
  DIR* dir = ::opendir(native_path(folder).c_str());
  if (!dir) return names;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    bool is_file = e->d_type == DT_REG;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      is_file = ::fstatat(dir_fd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (is_file) names.push_back(from_utf8(e->d_name));
  }
  ::closedir(dir);
  return names;
}

}  // namespace vostrel
