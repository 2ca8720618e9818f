#pragma once
// vostrel-list --format json|csv: every recording's full record, read fresh.
#include "settings/settings.h"
#include "tools/lister/list_options.h"

namespace vostrel::tools {

// Prints the records; returns the exit status.
int print_records(const ListOptions& options, const Settings& settings, const Text& recordfolder);

}  // namespace vostrel::tools
