#pragma once
// The status line's text.
#include <cstdint>
#include <optional>

#include "text/number_text.h"
#include "text/text.h"

namespace vostrel {

struct StatusCounts {
  Text recordfolder;
  int folders = 0;
  std::optional<uint64_t> free_bytes;  // empty when the drive could not be asked
  int lines = 0;
  int history = 0;
  int cache_lines = 0;
};

Text build_status_text(const StatusCounts& counts);

}  // namespace vostrel
