#include "catalogue/recording_folder.h"

#include <vector>

#include "catalogue/folder_entries.h"

namespace vostrel {
namespace {

Text child_path(const Text& folder, const Text& name) { return folder + u"\\" + name; }

// Everything below a folder, found without following links: folders in the
// order they were entered (each after its parent), and the files.
struct FolderTree {
  std::vector<Text> folders;
  std::vector<Text> files;
  int links = 0;
  Text first_link;
  bool walked = true;  // false when a folder could not be read: the tree is incomplete
  Text unread;         // the folder that could not be read
};

// An explicit stack, so that a deep tree cannot exhaust the call stack.
FolderTree walk(const Text& root) {
  FolderTree tree;
  std::vector<Text> pending{root};
  while (!pending.empty()) {
    const Text folder = std::move(pending.back());
    pending.pop_back();
    const auto entries = read_folder_entries(folder);
    if (!entries) {
      tree.walked = false;
      tree.unread = folder;
      return tree;
    }
    tree.folders.push_back(folder);
    for (const FolderEntry& e : *entries) {
      Text path = child_path(folder, e.name);
      switch (e.kind) {
        case EntryKind::link:
          if (tree.links++ == 0) tree.first_link = path;
          break;
        case EntryKind::folder: pending.push_back(std::move(path)); break;
        case EntryKind::file: tree.files.push_back(std::move(path)); break;
      }
    }
  }
  return tree;
}

}  // namespace

bool delete_folder_for_good(const Text& folder) { return delete_folder_reporting(folder).gone; }

FolderDeletion delete_folder_reporting(const Text& folder) {
  const auto stuck = [](const Text& path, bool system_call_failed) {
    return FolderDeletion{false, path, system_call_failed ? last_entry_error() : 0};
  };
  const auto kind = entry_kind(folder);
  if (kind != EntryKind::folder) return stuck(folder, !kind.has_value());
  const FolderTree tree = walk(folder);
  if (!tree.walked) return stuck(tree.unread, true);
  if (tree.links > 0) return stuck(tree.first_link, false);
  for (const Text& file : tree.files) {
    if (!file_deletable(file)) return stuck(file, true);
  }
  for (const Text& file : tree.files) {
    if (!delete_file(file)) return stuck(file, true);
  }
  // Each folder was entered after its parent: the reverse order empties
  // children before their parents.
  for (auto it = tree.folders.rbegin(); it != tree.folders.rend(); ++it) {
    if (!delete_empty_folder(*it)) return stuck(*it, true);
  }
  const PathPresence after = path_presence(folder);
  if (after.presence != Presence::gone) return {false, folder, after.error};
  return {true, {}, 0};
}

PathPresence path_presence(const Text& path) {
  if (entry_kind(path)) return {Presence::present, 0};
  const uint32_t error = last_entry_error();
  return {error_means_missing(error) ? Presence::gone : Presence::unknown, error};
}

PathPresence recording_folder_presence(const Text& folder) {
  const PathPresence presence = path_presence(folder);
  if (presence.presence != Presence::gone) return presence;
  const size_t slash = folder.find_last_of(u'\\');
  if (slash == Text::npos || slash == 0) return presence;
  const PathPresence parent = path_presence(folder.substr(0, slash));
  if (parent.presence == Presence::present) return presence;
  // The record folder itself is not there: the drive, not the recording, is what went.
  return {Presence::unknown, parent.error};
}

}  // namespace vostrel
