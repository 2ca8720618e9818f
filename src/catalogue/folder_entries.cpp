// Linux: lstat and unlink never follow a symbolic link. A file counts as
// read-only, as on Windows, when its owner may not write it; root would
// ignore that in unlink, so it is checked here.
#include "catalogue/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "text/native_path.h"

namespace vostrel {
namespace {

std::optional<EntryKind> kind_of(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return EntryKind::link;
  if (S_ISDIR(st.st_mode)) return EntryKind::folder;
  return EntryKind::file;
}

}  // namespace

std::optional<std::vector<FolderEntry>> read_folder_entries(const Text& folder) {
  DIR* dir = ::opendir(native_path(folder).c_str());
  if (!dir) return std::nullopt;
  const int dir_fd = ::dirfd(dir);
  std::vector<FolderEntry> entries;
  bool ok = true;
  while (const dirent* e = ::readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    // The entry's type mostly comes with its name: a stat only where the
    // file system leaves it unknown (a folder of chapter pictures would
    // otherwise cost one per picture).
    if (e->d_type != DT_UNKNOWN) {
      const EntryKind kind = e->d_type == DT_LNK ? EntryKind::link : e->d_type == DT_DIR ? EntryKind::folder : EntryKind::file;
      entries.push_back({from_utf8(e->d_name), kind});
      continue;
    }
    struct stat st {};
    if (::fstatat(dir_fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      break;
    }
    entries.push_back({from_utf8(e->d_name), *kind_of(st)});
  }
  ::closedir(dir);
  if (!ok) return std::nullopt;
  return entries;
}

std::optional<EntryKind> entry_kind(const Text& path) {
  struct stat st {};
  if (::lstat(native_path(path).c_str(), &st) != 0) return std::nullopt;
  return kind_of(st);
}

bool file_deletable(const Text& path) {
  struct stat st {};
  return ::lstat(native_path(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) != 0;
}

bool delete_file(const Text& path) { return ::unlink(native_path(path).c_str()) == 0; }

bool delete_empty_folder(const Text& path) { return ::rmdir(native_path(path).c_str()) == 0; }

}  // namespace vostrel
