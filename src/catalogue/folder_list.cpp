// Linux: one pass of readdir; the entry type comes with the name, so a
// folder costs no stat unless the file system leaves the type unknown (or
// the entry is a link, which counts when it leads to a folder).
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "catalogue/folder_list.h"
#include "text/file_faults.h"
#include "text/file_io.h"
#include "text/native_path.h"

namespace vostrel {
namespace {

// Recording folder names are mostly ASCII: those need no decoding. The
// text is reused from name to name.
void name_text(const char* name, Text& text) {
  const size_t length = std::strlen(name);
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(name[i]) >= 0x80) {
      text = from_utf8(std::string_view(name, length));
      return;
    }
  }
  text.assign(name, name + length);
}

}  // namespace

void FolderList::refresh() {
  names_.clear();
  omitted_ = 0;
  complete_ = false;
  longest_name_ = 0;
  reading_ = 0;
  if (folder_.empty()) return;
  DIR* dir = ::opendir(native_path(folder_).c_str());
  if (!dir) return;
  const int dir_fd = ::dirfd(dir);
  FolderNames names;
  // Room for a full list of lines, untouched until used: growing would copy the views.
  names.reserve(static_cast<size_t>(std::clamp(max_folders_, 0, kMaxFolders)));
  Text name_buffer;
  bool failed = false;
  for (;;) {
    // The end of the folder and a failure both give no entry; only errno
    // tells them apart.
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (!e) {
      if (errno != 0) failed = true;
      break;
    }
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    bool is_folder = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      // A link whose target is gone is no folder; an entry that cannot be
      // looked at may be one, which the list then lacks: it is not complete.
      struct stat st {};
      if (::fstatat(dir_fd, name, &st, 0) == 0) {
        is_folder = S_ISDIR(st.st_mode);
      } else if (!error_means_missing(static_cast<uint32_t>(errno))) {
        failed = true;
      }
    }
    if (!is_folder) continue;
    name_text(name, name_buffer);
    names.add(name_buffer);
    // A test's folder that fails part-way does so after its first folder.
    if (listing_fails(folder_)) {
      failed = true;
      break;
    }
  }
  ::closedir(dir);
  keep(std::move(names));
  complete_ = !failed;
}

}  // namespace vostrel
