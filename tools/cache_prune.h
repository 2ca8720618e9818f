#pragma once
// --prune-cache: the check's stale and bad lines cut out of vostrel.tmp's own
// bytes. Loading and saving the cache list instead would change line ends,
// undecodable bytes and the order of the lines.
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"
#include "tools/health_check.h"
#include "tools/program_running.h"

namespace vostrel::tools {

struct PrunedCache {
  std::string bytes;  // every byte but the lines cut, as it was
  size_t removed = 0;
  // Prunable lines left in place, by line number: cutting them would put a
  // lone CR before them next to a LF after them, and the two would then read
  // as one CR LF, changing the kept line that begins with that LF.
  std::vector<size_t> left_in_place;
};

// Read back, the result is exactly the lines that were not cut, in order.
PrunedCache pruned_cache_bytes(std::string_view bytes, const std::vector<CacheFinding>& findings);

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
