#include "catalogue/deletion_rule.h"

#include <optional>
#include <utility>
#include <vector>

#include "catalogue/recording_folder.h"

namespace vostrel {
namespace {

DeletionRefusal refusal(DeletionRefusalKind kind, Text path = {}, uint32_t error = 0) {
  return {kind, std::move(path), error};
}

// The walk below the folder's own entries: only subfolders and links count,
// the pictures' names are never looked at. An explicit stack, so a deep tree
// cannot exhaust the call stack; links are never entered, so it cannot loop.
// `chapter_entries`: those of the folder's ChpBmp0000, when already listed.
DeletionRefusal walk(const Text& folder, const std::vector<FolderEntry>& entries,
                     std::optional<std::vector<FolderEntry>> chapter_entries) {
  std::vector<Text> pending;  // relative paths of ChpBmp0000 folders to enter
  const auto look_at = [&](const Text& relative_folder, const std::vector<FolderEntry>& listed) {
    for (const FolderEntry& e : listed) {
      if (e.kind == EntryKind::file) continue;
      Text relative = relative_folder.empty() ? e.name : relative_folder + u"\\" + e.name;
      if (e.kind == EntryKind::link) return refusal(DeletionRefusalKind::link, std::move(relative));
      if (e.name != kChapterPictureFolder) return refusal(DeletionRefusalKind::foreign_subfolder, std::move(relative));
      pending.push_back(std::move(relative));
    }
    return DeletionRefusal{};
  };
  if (DeletionRefusal r = look_at({}, entries); r.refused()) return r;
  while (!pending.empty()) {
    const Text relative = std::move(pending.back());
    pending.pop_back();
    const auto inner = chapter_entries ? std::exchange(chapter_entries, std::nullopt)
                                       : read_subfolders_and_links(folder + u"\\" + relative);
    if (!inner) return refusal(DeletionRefusalKind::subfolder_unreadable, relative, last_entry_error());
    if (DeletionRefusal r = look_at(relative, *inner); r.refused()) return r;
  }
  return {};
}

}  // namespace

DeletionRefusal deletion_refusal(const Text& folder) {
  const auto kind = entry_kind(folder);
  if (kind == EntryKind::link) return refusal(DeletionRefusalKind::folder_is_link);
  if (kind != EntryKind::folder) return refusal(DeletionRefusalKind::folder_unreadable, {}, kind ? 0 : last_entry_error());
  const auto entries = read_subfolders_and_links(folder);
  if (!entries) return refusal(DeletionRefusalKind::folder_unreadable, {}, last_entry_error());
  return walk(folder, *entries, std::nullopt);
}

DeletionRefusal deletion_refusal(const Text& folder, const RecordingFolderListing& listing) {
  // The listing found its ChpBmp0000's entries, or could not read them.
  std::optional<std::vector<FolderEntry>> chapter_entries = listing.chapter_subfolders_and_links;
  bool has_chapters = false;
  for (const FolderEntry& e : listing.subfolders_and_links) {
    has_chapters = has_chapters || (e.kind == EntryKind::folder && e.name == kChapterPictureFolder);
  }
  if (has_chapters && !chapter_entries) {
    return refusal(DeletionRefusalKind::subfolder_unreadable, Text(kChapterPictureFolder));
  }
  return walk(folder, listing.subfolders_and_links, std::move(chapter_entries));
}

}  // namespace vostrel
