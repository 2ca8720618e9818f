#pragma once
// The free space of the record folder's drive, for the check's summary, and
// the drive's figures for the report of what fills it.
#include <optional>

#include "records/space.h"
#include "text/text.h"

namespace vostrel::tools {

// Bytes free to the user; none on a network path (no drive letter, as the
// status line has it) or when it cannot be asked.
std::optional<unsigned long long> record_folder_free_space(const Text& recordfolder);

// The total bytes and the bytes free to the user of the volume that holds
// the folder (a share's too, on Windows) and, on Windows, what its recycle
// bin holds: each empty where the system does not tell it (the recycle bin
// of a network drive, the recycle bin off Windows).
DriveSpace record_folder_drive_space(const Text& recordfolder);

}  // namespace vostrel::tools
