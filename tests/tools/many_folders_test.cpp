#include <gtest/gtest.h>

#include "catalogue/scan.h"
#include "text/lines.h"
#include "tools/tool_runs.h"

namespace vostrel::test {
namespace {

TEST(VostrelList, FoldersPastTheTenThousandthAreLeftOutWithAMessage) {
  ToolRuns runs;
  const int count = 10001;
  for (int i = 0; i < count; ++i) {
    const std::string name = "f" + std::to_string(100000 + i);
    runs.folder().make_folder(u"rec\\" + from_utf8(name));
  }
  ASSERT_TRUE(write_lines(runs.folder() / u"vostrel.ini", {u"Dir=" + runs.record_folder(), u"列長10"}));
  const ProgramRun run = runs.list();
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  ASSERT_EQ(lines.size(), 10000u);
  EXPECT_EQ(lines.back(), u"." + Text(9, u' ') + u"--/--/-- --:-- 9999 gno");
  Text message = folders_left_out_message(10000, 1);
  for (char16_t& c : message) {
    if (c == u'\r') c = u'\n';
  }
  EXPECT_EQ(from_utf8(run.err), message + u"\n");
}

}  // namespace
}  // namespace vostrel::test
