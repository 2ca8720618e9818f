#pragma once
// Linux only: the file-system name of one of the program's Windows paths.
#include <string>

#include "text/text.h"

namespace vostrel {

// Backslashes become "/"; the rest is UTF-8.
std::string native_path(TextView path);

}  // namespace vostrel
