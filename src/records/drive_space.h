#pragma once
// The drive that holds a folder, as the system tells it: its total and free
// bytes and what its recycle bin holds. The lister's reports and the record
// folder window both ask here.
#include <cstdint>
#include <optional>

#include "records/space.h"
#include "text/text.h"

namespace vostrel {

// The volume that holds the folder (a share's or a mounted folder's own,
// where the drive letter's would be another's). Each figure is empty where
// the system does not tell it: the recycle bin of a network drive, any
// recycle bin off Windows. Asking the bin can take long on a network drive.
DriveSpace drive_space_of(const Text& folder);

// Bytes free to the user on a drive given as "D:", as the status line shows
// them; empty when the drive cannot be asked (not ready, gone). Off Windows
// the file system that holds the path.
std::optional<uint64_t> drive_free_bytes(const Text& drive);

}  // namespace vostrel
