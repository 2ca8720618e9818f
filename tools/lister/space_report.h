#pragma once
// vostrel-list --space: what fills the record folder's drive, and the series
// of recordings by the space they take.
#include "settings/settings.h"
#include "tools/lister/list_options.h"

namespace vostrel::tools {

// Prints the report; returns the exit status (1 when the record folder has
// nothing to report or could not be read whole, or the output failed).
int print_space_report(const ListOptions& options, const Settings& settings, const Text& recordfolder);

}  // namespace vostrel::tools
