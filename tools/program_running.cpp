// Off Windows the program cannot run (but under Wine, whose mutexes a Linux
// process cannot see): it is taken as not running.
#include "tools/program_running.h"

namespace vostrel::tools {

bool vostrel_is_running() { return false; }

}  // namespace vostrel::tools
