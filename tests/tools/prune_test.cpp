// vostrel-list --prune-cache as a script runs it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "text/codepage.h"
#include "tools/check_folder.h"

namespace vostrel::test {
namespace {

// The cache's first line ends in a lone CR, its second names Z, a recording that does not exist,
// and its third is a lone LF. Z is found stale but kept, so each of the two rounds gives the same
// finding, the same warning and exit status 3, and the file stays byte for byte as written.
TEST(VostrelListPrune, LeavesAStaleLineWhoseCutWouldJoinALoneCrToALf) {
  CheckFolder f;
  f.add(u"A", CheckFolder::metadata(u"A"));
  f.add(u"Y", CheckFolder::metadata(u"Y"));
  const std::string rec = encode_cp932(f.runs.record_folder());
  // Cut, line 2 would leave "\r" "\n" next to each other: read as one CR LF,
  // the third line would lose its LF, and a second prune would cut it.
  const std::string cache = rec + "\\A,t,off\r" + rec + "\\Z,t,off\r\n" + "\n" + rec + "\\Y,t,off\r\n";
  f.runs.folder().write(u"vostrel.tmp", cache);
  for (int round = 0; round < 2; ++round) {
    const ProgramRun run = f.runs.list({u"--prune-cache"});
    EXPECT_EQ(run.exit_status, 3) << run.err;
    EXPECT_NE(run.out.find("stale-cache\tZ\tline 2 of vostrel.tmp"), std::string::npos) << run.out;
    EXPECT_EQ(run.err,
              "vostrel-list: line 2 of vostrel.tmp is left in place: the line before it ends in a lone CR and the "
              "line after it begins with a LF, which would join into one CR LF\n");
    EXPECT_EQ(f.runs.folder().read(u"vostrel.tmp"), cache);
  }
}

// A missing cache file is no fault: status 0, and no file is made. A folder named vostrel.tmp is
// one: --check reports it as bad-cache with status 3, while --prune-cache refuses with status 1
// and removes nothing.
TEST(VostrelListPrune, AMissingCacheFileIsNothingToPruneAnUnreadableOneIsRefused) {
  CheckFolder f;
  f.add(u"20-01-01-10-00-00-0-clean", CheckFolder::metadata(u"Fine"));
  const ProgramRun missing = f.runs.list({u"--prune-cache"});
  EXPECT_EQ(missing.exit_status, 0) << missing.err;
  EXPECT_EQ(missing.err, "vostrel-list: there is no vostrel.tmp, so there is nothing to remove\n");
  EXPECT_EQ(f.runs.folder().entries(), (std::vector<Text>{u"rec", u"vostrel.ini"}));

  // A folder by the cache file's name exists, but no file can be read from it.
  f.runs.folder().make_folder(u"vostrel.tmp");
  const ProgramRun check = f.runs.list({u"--check"});
  EXPECT_EQ(check.exit_status, 3) << check.err;
  EXPECT_NE(check.out.find("bad-cache\tvostrel.tmp\tit cannot be opened"), std::string::npos) << check.out;
  const ProgramRun prune = f.runs.list({u"--prune-cache"});
  EXPECT_EQ(prune.exit_status, 1);
  EXPECT_EQ(prune.err,
            "vostrel-list: vostrel.tmp cannot be read, so its lines are not checked. Nothing was removed.\n");
  // The refused prune wrote nothing into the folder that stands where the cache file should be.
  EXPECT_EQ(f.runs.folder().entries(u"vostrel.tmp"), std::vector<Text>{});
}

TEST(VostrelListPrune, WithJsonTheFindingsGoToStandardOutputAndWhatWasRemovedToStandardError) {
  CheckFolder f;
  f.add(u"20-01-01-10-00-00-0-kept", CheckFolder::metadata(u"Kept"));
  const std::string rec = encode_cp932(f.runs.record_folder());
  const std::string kept = rec + "\\20-01-01-10-00-00-0-kept,Kept 20/01/01 10:00 ,off\r\n";
  f.runs.folder().write(u"vostrel.tmp", kept + rec + "\\20-01-01-10-00-00-0-gone,Gone 20/01/01 10:00 ,off\r\n");
  // With JSON, standard output holds only the report, which must parse whole, so the count of
  // removed lines goes to standard error instead.
  const ProgramRun run = f.runs.list({u"--prune-cache", u"--format", u"json"});
  EXPECT_EQ(run.exit_status, 3) << run.err;
  const auto report = nlohmann::json::parse(run.out);
  ASSERT_EQ(report["findings"].size(), 1u);
  EXPECT_EQ(report["findings"][0]["kind"], "stale-cache");
  EXPECT_EQ(run.err, "vostrel-list: removed 1 lines from vostrel.tmp\n");
  // Only the line of the missing recording goes; the kept line stays with its CR LF.
  EXPECT_EQ(f.runs.folder().read(u"vostrel.tmp"), kept);
}

}  // namespace
}  // namespace vostrel::test
