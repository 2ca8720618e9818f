#pragma once
// Linux only: reading a file relative to an open folder, which spares the
// walk of the whole path when many files of one folder are read.
#include <cstddef>

#include "text/file_io.h"

namespace vostrel {

// As read_file, for the file `name` (UTF-8, no slash) in the open folder.
FileBytes read_file_at(int folder, const char* name, size_t size_limit = kNoSizeLimit);

}  // namespace vostrel
