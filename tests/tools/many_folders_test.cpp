/*
 * Makes 10,001 empty record folders and checks that the listing prints only the first 10,000 and
 * reports the rest on its error output. It then checks that the --check run reports the left-out
 * folder as beyond-limit and ends with a summary of every finding.
 */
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
    // Every name has six digits, so sorting by name keeps the order they were made in; the
    // 10,001st is f110000.
    const std::string name = "f" + std::to_string(100000 + i);
    runs.folder().make_folder(u"rec\\" + from_utf8(name));
  }
  ASSERT_TRUE(write_lines(runs.folder() / u"vostrel.ini", {u"Dir=" + runs.record_folder(), u"列長10"}));
  const ProgramRun run = runs.list();
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  ASSERT_EQ(lines.size(), 10000u);
  // Index 9999, the last listed, has no metadata, so its title is "." padded to ten cells and its
  // date is dashes.
  EXPECT_EQ(lines.back(), u"." + Text(9, u' ') + u"--/--/-- --:-- 9999 gno");
  Text message = folders_left_out_message(10000, 1);
  // The message's \r breaks are compared as \n, the form the run's error output carries.
  for (char16_t& c : message) {
    if (c == u'\r') c = u'\n';
  }
  EXPECT_EQ(from_utf8(run.err), message + u"\n");

  // The check reports the folder left out; the 10,000 empty folders before
  // it are no-metadata and no-video each.
  const ProgramRun check = runs.list({u"--check"});
  EXPECT_EQ(check.exit_status, 3);
  const std::vector<Text> findings = split_at(from_utf8(check.out), u"\n");
  // Each of the 10,000 folders gives two findings, plus one beyond-limit line and one summary
  // line.
  ASSERT_EQ(findings.size(), 20002u);
  // Cut at the first tab found from index 13, just past "beyond-limit\t", so only the kind and
  // folder name are compared.
  EXPECT_EQ(findings[20000].substr(0, findings[20000].find(u'\t', 13)), u"beyond-limit\tf110000");
  EXPECT_EQ(findings[20001].rfind(u"summary\t20001 findings: no-metadata 10000, no-video 10000, beyond-limit 1\t", 0), 0u)
      << to_utf8(findings[20001]);
}

}  // namespace
}  // namespace vostrel::test
