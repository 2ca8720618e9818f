#pragma once
// What vostrel-list does in the current folder, as the window does at startup.
#include <optional>

#include "settings/settings.h"
#include "tools/lister/list_options.h"

namespace vostrel::tools {

// The record folder of the settings, else mAgicTV's registry value; none,
// with the message printed, when the registry cannot be read.
std::optional<Text> record_folder_to_list(const Settings& settings, bool cp932);

// Prints the recording lines and the messages; returns the exit status.
int list_recordings(const ListOptions& options);

// The whole program, from its UTF-8 arguments to its exit status.
int list_main(int argc, const char* const* argv);

}  // namespace vostrel::tools
