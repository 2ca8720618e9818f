#pragma once
// vostrel-list --largest [N]: the recordings whose videos take the most space.
#include "settings/settings.h"
#include "tools/lister/list_options.h"

namespace vostrel::tools {

// Prints the report; returns the exit status (1 when the record folder has
// nothing to report or could not be read whole, or the output failed).
int print_largest_report(const ListOptions& options, const Settings& settings, const Text& recordfolder);

}  // namespace vostrel::tools
