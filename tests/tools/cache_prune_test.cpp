// Cutting the check's stale and bad lines out of the cache file's bytes, in
// the lister's own process.
#include "tools/lister/cache_prune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <unordered_set>

#include "support/temp_folder.h"
#include "text/lines.h"

namespace vostrel::tools {
namespace {

// The record folder "R" holds only "a": lines of R\z are stale, lines with
// fewer than two commas are bad, lines of Q (or that begin with a LF) are
// another record folder's and kept.
std::vector<CacheFinding> findings_of(std::string_view bytes) {
  static const std::unordered_set<TextView> kNames = {u"a"};
  return check_cache_bytes(bytes, u"R", kNames);
}

// The lines as the program reads them: they end at CR LF or a lone CR.
std::vector<Text> lines_of(std::string_view bytes) { return split_lines(Text(bytes.begin(), bytes.end())); }

TEST(PrunedCache, CutsNoLineWhoseCutWouldJoinALoneCrToALf) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<size_t> left_in_place;  // of the stale and bad lines; the others are cut
  };
  const Case cases[] = {
      {"a lone CR, a stale line, a kept line that begins with a LF",
       {"R\\a,t,off\r", "R\\z,t,off\r\n", "\nR\\a,t,off\r\n"},
       {2}},
      {"CR LF before the stale line", {"R\\a,t,off\r\n", "R\\z,t,off\r\n", "\nR\\a,t,off\r\n"}, {}},
      {"no LF after the stale line", {"R\\a,t,off\r", "R\\z,t,off\r", "R\\a,t,off"}, {}},
      {"the stale line last", {"R\\a,t,off\r", "R\\z,t,off\r\n"}, {}},
      {"the stale line first", {"R\\z,t,off\r\n", "\nR\\a,t,off"}, {}},
      {"a run whose second line begins with a LF: both stay",
       {"R\\a,t,off\r", "R\\z,t,off\r\n", "\nx\r\n", "\nR\\a,t,off"},
       {2, 3}},
      {"a run whose last line alone must stay", {"R\\a,t,off\r", "R\\z,t,off\r", "x\r\n", "\nR\\a,t,off"}, {3}},
      {"two runs, one of them held", {"R\\a,t,off\r", "x\r\n", "\nR\\a,t,off\r\n", "x\r\n", "\nR\\a,t,off\r\n"}, {2}},
      {"empty lines", {"\r", "\r\n", "R\\a,t,off"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    for (const std::string& line : c.lines) bytes += line;
    const std::vector<CacheFinding> findings = findings_of(bytes);
    std::string expected;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const size_t number = i + 1;
      const bool prunable = std::any_of(findings.begin(), findings.end(),
                                        [&](const CacheFinding& f) { return f.finding.line == number && f.prunable(); });
      const bool left = std::count(c.left_in_place.begin(), c.left_in_place.end(), number) > 0;
      if (!prunable || left) expected += c.lines[i];
    }
    const PrunedCache pruned = pruned_cache_bytes(bytes, findings);
    EXPECT_EQ(pruned.bytes, expected);
    EXPECT_EQ(pruned.left_in_place, c.left_in_place);
  }
}

// Small files of every shape: whatever is cut, the rest reads back as the
// lines that were not cut, in order, and every prunable line is either cut
// or named as left in place.
TEST(PrunedCache, ReadsBackAsExactlyTheLinesNotCut) {
  std::mt19937 random(19);
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  const std::string_view kContents[] = {"R\\a,t,off", "R\\z,t,off", "x", "Q\\a,t,off", "", "R\\a,,"};
  const std::string_view kEnds[] = {"\r", "\r\n", "\r\n", "\n\r", "\r\r\n"};
  const char kBytes[] = {'\r', '\n', 'x', ',', 'R', '\\', 'z'};
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    if (round % 4 == 0) {
      // Any bytes at all around the line ends.
      for (size_t n = pick(14); n > 0; --n) bytes += kBytes[pick(sizeof kBytes)];
    } else {
      for (size_t n = pick(7); n > 0; --n) {
        if (pick(3) == 0) bytes += '\n';
        bytes += kContents[pick(std::size(kContents))];
        bytes += kEnds[pick(std::size(kEnds))];
      }
      if (pick(2) == 0) bytes += kContents[pick(std::size(kContents))];
    }
    SCOPED_TRACE(testing::PrintToString(bytes));
    const std::vector<CacheFinding> findings = findings_of(bytes);
    const PrunedCache pruned = pruned_cache_bytes(bytes, findings);

    std::vector<bool> cut(lines_of(bytes).size() + 1, false);
    size_t prunable = 0;
    for (const CacheFinding& f : findings) {
      if (!f.prunable()) continue;
      ++prunable;
      cut[f.finding.line] = std::count(pruned.left_in_place.begin(), pruned.left_in_place.end(), f.finding.line) == 0;
    }
    ASSERT_EQ(pruned.removed + pruned.left_in_place.size(), prunable);
    std::vector<Text> kept;
    const std::vector<Text> lines = lines_of(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!cut[i + 1]) kept.push_back(lines[i]);
    }
    ASSERT_EQ(lines_of(pruned.bytes), kept);
  }
}

struct PruneFile : testing::Test {
  test::TempFolder folder;
  const Text path = folder / u"vostrel.tmp";
  const std::string checked = "R\\a,t,off\r\nR\\z,t,off\r\n";
};

TEST_F(PruneFile, CutsTheCheckedLinesWhenTheFileStillHoldsThem) {
  folder.write(u"vostrel.tmp", checked);
  const PruneOutcome outcome = prune_cache_file(path, checked, findings_of(checked), {Running::no});
  EXPECT_FALSE(outcome.refused_or_failed);
  EXPECT_EQ(outcome.messages, std::vector<Text>{u"vostrel-list: removed 1 lines from vostrel.tmp"});
  EXPECT_EQ(folder.read(u"vostrel.tmp"), "R\\a,t,off\r\n");
}

TEST_F(PruneFile, RefusesAFileThatChangedOrAWindowThatMayRun) {
  struct Case {
    const char* what;
    std::string on_disk;
    RunningAnswer running;
    Text message_holds;
  };
  const Case cases[] = {
      {"a line added since the check", checked + "R\\a,u,off\r\n", {Running::no}, u"changed after it was checked"},
      {"another line in the place of the checked one", "R\\a,t,off\r\nR\\y,u,off\r\n", {Running::no}, u"changed"},
      {"a shorter file", "R\\a,t,off\r\n", {Running::no}, u"changed after it was checked"},
      {"vostrel running", checked, {Running::yes}, u"vostrel is running"},
      {"no answer whether it runs", checked, {Running::cannot_tell, 5}, u"whether vostrel is running cannot be told"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write(u"vostrel.tmp", c.on_disk);
    const PruneOutcome outcome = prune_cache_file(path, checked, findings_of(checked), c.running);
    EXPECT_TRUE(outcome.refused_or_failed);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_NE(outcome.messages[0].find(c.message_holds), Text::npos) << to_utf8(outcome.messages[0]);
    EXPECT_NE(outcome.messages[0].find(u"Nothing was removed."), Text::npos);
    EXPECT_EQ(folder.read(u"vostrel.tmp"), c.on_disk);
  }
  // Gone since the check.
  std::filesystem::remove(test::fs_path(path));
  EXPECT_TRUE(prune_cache_file(path, checked, findings_of(checked), {Running::no}).refused_or_failed);
  EXPECT_EQ(folder.entries(), std::vector<Text>{});
}

}  // namespace
}  // namespace vostrel::tools
