// Linux: lstat and unlink never follow a symbolic link. A file counts as
// read-only, as on Windows, when its owner may not write it; root would
// ignore that in unlink, so it is checked here.
#include "catalogue/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "catalogue/recording_folder.h"
#include "text/file_at.h"
#include "text/file_faults.h"
#include "text/native_path.h"

namespace vostrel {
namespace {

std::optional<EntryKind> kind_of(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return EntryKind::link;
  if (S_ISDIR(st.st_mode)) return EntryKind::folder;
  return EntryKind::file;
}

class FolderDescriptor {
 public:
  FolderDescriptor(const std::string& path, int flags)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags)) {}
  FolderDescriptor(int folder, const char* name)
      : fd_(::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW)) {}
  ~FolderDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderDescriptor(const FolderDescriptor&) = delete;
  FolderDescriptor& operator=(const FolderDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Calls visit(name, kind) for each entry but "." and "..". getdents64 on
// the descriptor itself: opendir would add a stat of the folder and a buffer
// of its own, which ten thousand recording folders pay for twice each. The
// kind comes with the name; a stat only where the file system leaves it
// unknown. False when the folder cannot be read to its end.
template <class Visit>
bool for_each_entry(int folder, Visit visit) {
  alignas(dirent64) char buffer[32768];
  for (;;) {
    const ssize_t n = ::getdents64(folder, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
      at += e->d_reclen;
      const char* name = e->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      EntryKind kind = e->d_type == DT_LNK ? EntryKind::link : e->d_type == DT_DIR ? EntryKind::folder : EntryKind::file;
      if (e->d_type == DT_UNKNOWN) {
        struct stat st {};
        if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        kind = *kind_of(st);
      }
      visit(std::string_view(name), kind);
    }
  }
}

std::optional<std::vector<FolderEntry>> subfolders_and_links(int folder) {
  std::vector<FolderEntry> entries;
  const bool read = for_each_entry(folder, [&](std::string_view name, EntryKind kind) {
    if (kind != EntryKind::file) entries.push_back({from_utf8(name), kind});
  });
  if (!read) return std::nullopt;
  return entries;
}

}  // namespace

std::optional<std::vector<FolderEntry>> read_subfolders_and_links(const Text& folder) {
  if (listing_fails(folder)) return std::nullopt;
  const FolderDescriptor dir(native_path(folder), 0);
  if (dir.get() < 0) return std::nullopt;
  return subfolders_and_links(dir.get());
}

std::optional<RecordingFolderListing> list_recording_folder(const Text& folder, TextView metadata_name,
                                                            TextView video_name, size_t metadata_size_limit,
                                                            bool read_metadata) {
  if (listing_fails(folder)) return std::nullopt;
  // O_NOFOLLOW: a folder that is a link is left to the caller.
  const FolderDescriptor dir(native_path(folder), O_NOFOLLOW);
  if (dir.get() < 0) return std::nullopt;
  const std::string metadata = to_utf8(metadata_name);
  const std::string video = to_utf8(video_name);
  RecordingFolderListing listing;
  bool has_metadata = false;
  bool has_video = false;
  bool has_chapters = false;
  const bool read = for_each_entry(dir.get(), [&](std::string_view name, EntryKind kind) {
    // Whatever stands there under the name is opened as by its path, a
    // link followed: the reads below decide what it is.
    if (name == metadata) has_metadata = true;
    else if (name == video) has_video = true;
    if (kind == EntryKind::file) return;
    listing.subfolders_and_links.push_back({from_utf8(name), kind});
    if (kind == EntryKind::folder && listing.subfolders_and_links.back().name == kChapterPictureFolder) {
      has_chapters = true;
    }
  });
  if (!read) return std::nullopt;
  if (has_chapters) {
    const FolderDescriptor chapters(dir.get(), "ChpBmp0000");
    if (chapters.get() >= 0 && !listing_fails(folder + u"\\" + Text(kChapterPictureFolder))) {
      listing.chapter_subfolders_and_links = subfolders_and_links(chapters.get());
    }
  }
  listing.metadata_listed = has_metadata;
  if (has_metadata && read_metadata) listing.metadata = read_file_at(dir.get(), metadata.c_str(), metadata_size_limit);
  if (has_video) {
    // Named by the listing, so a failed look is no missing video (a link
    // whose target is gone is one).
    struct stat st {};
    if (size_query_fails(folder, video_name)) {
      listing.video_error = EACCES;
    } else if (::fstatat(dir.get(), video.c_str(), &st, 0) != 0) {
      const auto error = static_cast<uint32_t>(errno);
      if (!error_means_missing(error)) listing.video_error = error;
    } else if (S_ISREG(st.st_mode)) {
      listing.video_bytes = static_cast<unsigned long long>(st.st_size);
    }
  }
  return listing;
}

std::optional<std::vector<FolderEntry>> read_folder_entries(const Text& folder) {
  if (listing_fails(folder)) {
    errno = EIO;
    return std::nullopt;
  }
  DIR* dir = ::opendir(native_path(folder).c_str());
  if (!dir) return std::nullopt;
  const int dir_fd = ::dirfd(dir);
  std::vector<FolderEntry> entries;
  bool ok = true;
  // readdir ends a listing that fails part-way as it ends a complete one,
  // telling them apart only by errno.
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (!e) {
      ok = errno == 0;
      break;
    }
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
  const int error = errno;
  ::closedir(dir);
  if (!ok) {
    errno = error;  // for last_entry_error
    return std::nullopt;
  }
  return entries;
}

std::optional<EntryKind> entry_kind(const Text& path) {
  struct stat st {};
  if (::lstat(native_path(path).c_str(), &st) != 0) return std::nullopt;
  return kind_of(st);
}

bool file_deletable(const Text& path) {
  struct stat st {};
  if (::lstat(native_path(path).c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0) {
    errno = EACCES;
    return false;
  }
  return true;
}

bool delete_file(const Text& path) { return ::unlink(native_path(path).c_str()) == 0; }

bool delete_empty_folder(const Text& path) { return ::rmdir(native_path(path).c_str()) == 0; }

uint32_t last_entry_error() { return static_cast<uint32_t>(errno); }

Text system_error_text(uint32_t error) { return from_utf8(std::strerror(static_cast<int>(error))); }

bool same_entry_name(TextView a, TextView b) { return a == b; }

}  // namespace vostrel
