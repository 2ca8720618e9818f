#pragma once
// A working folder for the console tools: the settings file, the cache file
// and the record folder "rec" live in it, as they do beside the program.
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/run_program.h"

namespace vostrel::test {

class ToolRuns {
 public:
  const TempFolder& folder() const { return folder_; }
  Text record_folder() const { return folder_ / u"rec"; }

  // make-recordings with the arguments, in the working folder (give relative paths).
  ProgramRun make_recordings(const std::vector<Text>& arguments) const;
  // The demo record folder "rec" and the settings file that names it.
  void make_demo() const;
  // vostrel-list in the working folder.
  ProgramRun list(const std::vector<Text>& arguments = {}) const;

 private:
  TempFolder folder_;
  TempFolder capture_;
};

// Output split at a line end; the text after the last line end must be empty.
std::vector<Text> split_at(TextView text, TextView line_end);

}  // namespace vostrel::test
