#pragma once
// One level of a folder as the deletion of a recording sees it, and the
// removals it is built from. Nothing here follows a link: what stands at a
// path is the link itself.
#include <cstdint>
#include <optional>
#include <vector>

#include "text/file_io.h"
#include "text/text.h"

namespace vostrel {

// A link is a symbolic link, a junction or any other reparse point.
enum class EntryKind { file, folder, link };

struct FolderEntry {
  Text name;
  EntryKind kind = EntryKind::file;
};

// The entries of a folder without "." and ".."; empty when it cannot be read
// to its end, with last_entry_error telling why.
std::optional<std::vector<FolderEntry>> read_folder_entries(const Text& folder);
// Only the subfolders and links of a folder, in listing order: plain files
// are passed over without their names being converted. Empty when the
// folder cannot be read.
std::optional<std::vector<FolderEntry>> read_subfolders_and_links(const Text& folder);

// What one listing of a recording folder answers: its metadata file, read
// as read_file would with the limit given; its video's size, as file_size
// gives it; and its subfolders and links in listing order, with those of the
// chapter-picture folder when it holds one. Files of those names that the
// listing does not hold are missing.
struct RecordingFolderListing {
  FileBytes metadata;
  // The listing names the metadata file: one that then cannot be read is
  // held by another program or damaged, not missing.
  bool metadata_listed = false;
  std::optional<unsigned long long> video_bytes;
  // Without a size: the system's error when the listing names the video but
  // its size cannot be had (query_file_size's), 0 when there is no video.
  uint32_t video_error = 0;
  std::vector<FolderEntry> subfolders_and_links;
  // Empty when there is no such folder, or it cannot be read.
  std::optional<std::vector<FolderEntry>> chapter_subfolders_and_links;
};
// Empty when the folder is itself a link, or no folder that can be listed:
// the caller then asks path by path, for which this only stands in. Without
// `read_metadata` the metadata file is left unread, for a caller that has
// just read it.
std::optional<RecordingFolderListing> list_recording_folder(const Text& folder, TextView metadata_name,
                                                            TextView video_name, size_t metadata_size_limit,
                                                            bool read_metadata = true);

// What stands at a path; empty when nothing does.
std::optional<EntryKind> entry_kind(const Text& path);
// Whether the file could be deleted now: it is not read-only, and no program
// holds it open without letting others delete it.
bool file_deletable(const Text& path);
bool delete_file(const Text& path);
bool delete_empty_folder(const Text& path);

// The system's error code of the last of these calls that failed, and its
// text in the system's language.
uint32_t last_entry_error();
Text system_error_text(uint32_t error);
// (Whether such an error says that nothing stands at the path is
// error_means_missing, in text/file_io.h.)

// Whether two names in one folder name the same entry, as the file system
// compares them (on Windows, case does not count).
bool same_entry_name(TextView a, TextView b);

}  // namespace vostrel
