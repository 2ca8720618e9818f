#pragma once
// One level of a folder as the deletion of a recording sees it, and the
// removals it is built from. Nothing here follows a link: what stands at a
// path is the link itself.
#include <cstdint>
#include <optional>
#include <vector>

#include "text/text.h"

namespace vostrel {

// A link is a symbolic link, a junction or any other reparse point.
enum class EntryKind { file, folder, link };

struct FolderEntry {
  Text name;
  EntryKind kind = EntryKind::file;
};

// The entries of a folder without "." and ".."; empty when it cannot be read.
std::optional<std::vector<FolderEntry>> read_folder_entries(const Text& folder);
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

}  // namespace vostrel
