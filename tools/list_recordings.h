#pragma once
// What vostrel-list does in the current folder, as the window does at startup.
#include "tools/list_options.h"

namespace vostrel::tools {

// Prints the recording lines and the messages; returns the exit status.
int list_recordings(const ListOptions& options);

// The whole program, from its UTF-8 arguments to its exit status.
int list_main(int argc, const char* const* argv);

}  // namespace vostrel::tools
