/*
 * Starts make-recordings and vostrel-list through run_program in the fixture's working folder,
 * with the output captured in a second temporary folder, and splits what they print into lines.
 */
#include "tools/tool_runs.h"

#include <gtest/gtest.h>

namespace vostrel::test {

ProgramRun ToolRuns::make_recordings(const std::vector<Text>& arguments) const {
  return run_program(tool_path(u"make-recordings"), arguments, folder_.path(), capture_.path());
}

void ToolRuns::make_demo() const {
  const ProgramRun run = make_recordings({u"--demo", u"--settings", u".", u"rec"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
}

ProgramRun ToolRuns::list(const std::vector<Text>& arguments) const {
  return run_program(tool_path(u"vostrel-list"), arguments, folder_.path(), capture_.path());
}

std::vector<Text> split_at(TextView text, TextView line_end) {
  std::vector<Text> lines;
  size_t start = 0;
  // For example, "a\nb\n" split at "\n" gives "a" and "b".
  for (size_t end; (end = text.find(line_end, start)) != TextView::npos; start = end + line_end.size()) {
    lines.emplace_back(text.substr(start, end - start));
  }
  // A trailing "c" with no line end is dropped from the result, and this expectation fails.
  EXPECT_EQ(start, text.size()) << "output does not end with a line end";
  return lines;
}

}  // namespace vostrel::test
