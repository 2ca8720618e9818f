#pragma once
// The fixed demo record folder, which shows every case a user meets, and the
// demo settings file that points at a record folder.
#include <filesystem>
#include <vector>

#include "tools/make-recordings/recording_files.h"

namespace vostrel::tools {

std::vector<Recording> demo_recordings();

// Writes vostrel.ini into the folder, naming the record folder, with folders
// of related files for its keywords below the settings folder.
void write_demo_settings(const std::filesystem::path& settings_folder, const std::filesystem::path& record_folder);

}  // namespace vostrel::tools
