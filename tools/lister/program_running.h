#pragma once
// Whether vostrel or vostrela is running: the lister must not replace the
// cache file under a running window, which saves its own list over it on close.
#include <cstdint>

namespace vostrel::tools {

enum class Running { no, yes, cannot_tell };

struct RunningAnswer {
  Running running = Running::cannot_tell;
  uint32_t error = 0;  // the system's error code when it cannot tell
};

RunningAnswer vostrel_running();

}  // namespace vostrel::tools
