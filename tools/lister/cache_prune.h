#pragma once
// --prune-cache: vostrel.tmp replaced by its checked bytes less the stale and
// bad lines, unless anything says that this would lose a good line.
#include <string>
#include <string_view>
#include <vector>

#include "records/cache_check.h"
#include "text/text.h"
#include "tools/lister/program_running.h"

namespace vostrel::tools {

struct PruneOutcome {
  bool refused_or_failed = false;
  std::vector<Text> messages;  // each one line, for standard error
};

// Replaces the cache file with the checked bytes less the prunable lines,
// unless a window may be running (`running`), or the file no longer holds
// exactly the checked bytes.
PruneOutcome prune_cache_file(const Text& path, std::string_view checked, const std::vector<CacheFinding>& findings,
                              RunningAnswer running);

}  // namespace vostrel::tools
