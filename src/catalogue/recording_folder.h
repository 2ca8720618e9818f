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

// The same walk, also telling whether the folder's own listing names an
// entry `name`: a file that the listing names but that cannot be read is
// held by another program or damaged, never missing.
struct DeletionSurvey {
  ForeignSubfolders foreign;
  bool lists_name = false;
};
DeletionSurvey survey_for_deletion(const Text& folder, TextView name);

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

// What stands at a path, as far as the file system can tell. Gone only when
// it answers that there is no such file or folder; any other failure (access
// denied, a drive that stopped answering) is unknown, with the system's code.
enum class Presence { present, gone, unknown };
struct PathPresence {
  Presence presence = Presence::unknown;
  uint32_t error = 0;  // the system's code when not present
};
PathPresence path_presence(const Text& path);

// A recording folder is gone when the folder is and the record folder that
// held it is still there: a drive that dropped out answers "no such path"
// for everything on it, which says nothing about the recording.
PathPresence recording_folder_presence(const Text& folder);

}  // namespace vostrel
