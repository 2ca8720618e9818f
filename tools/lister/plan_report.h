#pragma once
// vostrel-list --plan-free SIZE [--keep-newest N]: which recordings could go
// to make room, and what that would leave free. It only proposes.
#include "settings/settings.h"
#include "tools/lister/list_options.h"

namespace vostrel::tools {

// Prints the plan; returns the exit status: 1 when the record folder has
// nothing to plan with or could not be read whole, or the output failed; 4
// when the plan falls short of the size; else 0.
int print_plan_report(const ListOptions& options, const Settings& settings, const Text& recordfolder);

}  // namespace vostrel::tools
