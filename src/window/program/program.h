#pragma once
// The body of wWinMain shared by the two programs.
#include <windows.h>

#include "window/main_window/program_config.h"

namespace vostrel {

int run_program(const ProgramConfig& config, int show_command);

}  // namespace vostrel
