// Off Windows the program cannot run (but under Wine, whose mutexes a Linux
// process cannot see): it is taken as not running.
#include "tools/lister/program_running.h"

namespace vostrel::tools {

RunningAnswer vostrel_running() { return {Running::no}; }

}  // namespace vostrel::tools
