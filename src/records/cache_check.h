#pragma once
// The scan cache file checked against the record folder's folders, and the
// cut that removes its stale and broken lines from the file's own bytes.
// Loading and saving the cache list instead would change line ends,
// undecodable bytes and the order of the lines.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "records/finding.h"
#include "text/text.h"

namespace vostrel {

// A line of the cache file that the check reports, as the byte range of the
// file it stands in (line end included) so that pruning cuts exactly it.
struct CacheFinding {
  Finding finding;  // its line from 1
  size_t begin = 0;
  size_t end = 0;
  bool prunable() const { return finding.kind == FindingKind::stale_cache || finding.kind == FindingKind::bad_cache; }
};

// `folder_names`: every subfolder of the record folder, also those past the
// folder list's limit.
std::vector<CacheFinding> check_cache_bytes(std::string_view bytes, TextView recordfolder,
                                            const std::unordered_set<TextView>& folder_names);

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

}  // namespace vostrel
