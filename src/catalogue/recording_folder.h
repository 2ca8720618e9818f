#pragma once
// The safety checks and the permanent deletion of a recording folder. A
// recording folder is the user's only copy of a broadcast: nothing here
// follows a link, so neither the check nor the deletion ever reaches past the
// folder the user chose, and a walk cannot loop.
#include <cstdint>

#include "text/text.h"

namespace vostrel {

// The one subfolder a recording folder is expected to hold: its chapter pictures.
inline constexpr TextView kChapterPictureFolder = u"ChpBmp0000";

struct ForeignSubfolders {
  // Subfolders at any depth whose name is not exactly "ChpBmp0000" (the walk
  // enters ChpBmp0000 too), and every link, which is counted and not
  // entered. A folder that is itself a link counts once.
  int count = 0;
  // False when the folder, or a folder below it, could not be read.
  bool walked = false;
};

ForeignSubfolders count_foreign_subfolders(const Text& folder);

// Deletes the folder and everything in it. Nothing is deleted unless all of
// it can be: a link, a read-only file or a file held open anywhere below
// stops the deletion before it starts. True only when the folder is gone.
bool delete_folder_for_good(const Text& folder);

// The same, saying what stopped it: the path that could not go and the
// system's error code (0 where no system call failed, as for a link).
struct FolderDeletion {
  bool gone = false;
  Text stuck_path;
  uint32_t error = 0;
};
FolderDeletion delete_folder_reporting(const Text& folder);

// Whether anything (folder, file or link) stands at the path.
bool path_exists(const Text& path);

}  // namespace vostrel
