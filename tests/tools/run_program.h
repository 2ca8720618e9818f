#pragma once
// Runs one of the console tools as a separate process, the way a script does,
// and captures what it printed.
#include <filesystem>
#include <string>
#include <vector>

#include "text/text.h"

namespace vostrel::test {

struct ProgramRun {
  int exit_status = -1;
  std::string out;  // standard output, bytes as written
  std::string err;  // standard error
};

std::filesystem::path file_system_path(const Text& path);

// A tool built beside this test program: `name` without ".exe".
Text tool_path(TextView name);

// A path relative to the folder of this test program ("/" or "\\" between names).
Text beside_test_program(TextView relative);

// Runs the program in the working folder; its output goes through files in
// the capture folder, so neither stream can block the other.
ProgramRun run_program(const Text& program, const std::vector<Text>& arguments, const Text& working_folder,
                       const Text& capture_folder);

}  // namespace vostrel::test
