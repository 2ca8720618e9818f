#pragma once
// The permanent deletion of a recording folder, and whether it is gone. A
// recording folder is the user's only copy of a broadcast: nothing here
// follows a link, so the deletion never reaches past the folder the user
// chose, and a walk cannot loop. What deletion refuses is deletion_rule.h's.
#include <cstdint>

#include "text/text.h"

namespace vostrel {

// The one subfolder a recording folder is expected to hold: its chapter pictures.
inline constexpr TextView kChapterPictureFolder = u"ChpBmp0000";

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
