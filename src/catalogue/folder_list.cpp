// Linux: one pass of readdir; the entry type comes with the name, so a
// folder costs no stat unless the file system leaves the type unknown (or
// the entry is a link, which counts when it leads to a folder).
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "catalogue/folder_list.h"
#include "text/native_path.h"

namespace vostrel {

void FolderList::refresh() {
  entries_.clear();
  omitted_ = 0;
  if (folder_.empty()) return;
  DIR* dir = ::opendir(native_path(folder_).c_str());
  if (!dir) return;
  const int dir_fd = ::dirfd(dir);
  std::vector<Text> names;
  while (const dirent* e = ::readdir(dir)) {
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    bool is_folder = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      is_folder = ::fstatat(dir_fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    if (is_folder) names.push_back(from_utf8(name));
  }
  ::closedir(dir);
  keep(names);
}

}  // namespace vostrel
