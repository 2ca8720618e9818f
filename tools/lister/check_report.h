#pragma once
// vostrel-list --check and --prune-cache: the health check of the record
// folder and the cache file, printed as findings and a summary.
#include "settings/settings.h"
#include "tools/lister/list_options.h"

namespace vostrel::tools {

// Prints the findings (and prunes the cache for --prune-cache); returns the
// exit status: 1 for a refused or failed prune, 3 for findings, else 0.
int check_record_folder(const ListOptions& options, const Settings& settings, const Text& recordfolder);

}  // namespace vostrel::tools
