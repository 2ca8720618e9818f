#pragma once
// Paths of the console tools: the program's paths (Text, backslashes) and the
// file system's (std::filesystem) for the folders and files a tool creates.
#include <filesystem>
#include <string>

#include "text/text.h"

namespace vostrel::tools {

std::filesystem::path to_fs_path(TextView path);

// The absolute, normalised form of a path as the program writes it in its
// settings: backslashes, no trailing backslash ("Z:\..." under Wine).
Text program_path(const std::filesystem::path& path);

// A path given on a tool's command line, in the C library's encoding.
std::filesystem::path path_argument(const char* argument);

// A path in UTF-8 for a message.
std::string display_path(const std::filesystem::path& path);

}  // namespace vostrel::tools
