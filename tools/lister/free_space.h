#pragma once
// The free space of the record folder's drive, for the check's summary.
#include <optional>

#include "text/text.h"

namespace vostrel::tools {

// Bytes free to the user; none on a network path (no drive letter, as the
// status line has it) or when it cannot be asked.
std::optional<unsigned long long> record_folder_free_space(const Text& recordfolder);

}  // namespace vostrel::tools
