/*
 * Runs vostrel-list with --check or --prune-cache against a CheckFolder's record folder and its
 * vostrel.tmp cache file, and checks what it reports. Each test adds recording folders whose
 * metadata and video are chosen to raise, or not raise, one kind of finding. It then reads the
 * output as finding lines of kind, folder and reason split by TABs, followed by one summary line
 * that finding_lines sets apart. JSON output, the exit status and the files left afterwards are
 * checked too: in the cases shown, 3 with findings, 2 for a bad option or combination, 1 for an
 * empty record folder and 0 otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "text/codepage.h"
#include "tools/check_folder.h"

namespace vostrel::test {
namespace {

// One expected finding line: its kind, its folder as printed, and some text that its reason must
// contain.
struct Expected {
  const char* kind;
  Text folder;
  Text reason_holds;
};

// The output's finding lines without the summary, which is returned apart.
std::vector<Text> finding_lines(const ProgramRun& run, Text* summary) {
  std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  EXPECT_FALSE(lines.empty());
  // On empty output the test has already failed, and summary is left as the caller set it.
  if (lines.empty()) return lines;
  *summary = lines.back();
  lines.pop_back();
  return lines;
}

TEST(VostrelListCheck, ReportsEachKindInFolderOrderThenTheCacheFile) {
  CheckFolder f;
  f.add(u"20-01-01-10-00-00-0-clean", CheckFolder::metadata(u"Fine"));
  f.add(u"20-01-02-10-00-00-0-nometa", std::nullopt);
  // The expected reason names byte 8: "<title>" takes bytes 0 to 6 and "a" byte 7, so the byte
  // pair after it begins at byte 8.
  f.add(u"20-01-03-10-00-00-0-badbyte", "<title>a\x81\x7F</title><supplement></supplement><protect>0</protect>");
  f.add(u"20-01-04-10-00-00-0-nosupplement", encode_cp932(u"<title>t</title><protect>0</protect>"));
  // 40000 spaces put every element past position 32767, which the reason names.
  f.add(u"20-01-05-10-00-00-0-farmarker",
        std::string(40000, ' ') + "<title>t</title><supplement></supplement><protect>0</protect>");
  // A third argument of nullopt leaves the video out; 0 makes a video of 0 bytes.
  f.add(u"20-01-06-10-00-00-0-novideo", CheckFolder::metadata(u"A"), std::nullopt);
  f.add(u"20-01-07-10-00-00-0-emptyvideo", CheckFolder::metadata(u"B"), 0);
  // --now is 2020-01-09T00:00: this one started 38 hours before, the next 1 hour.
  f.add(u"20-01-07-10-00-00-1-stuck", CheckFolder::metadata(u"C", u"65535"));
  // Only one hour in, a recording in progress raises nothing, so it has no expected line.
  f.add(u"20-01-08-23-00-00-1-recording", CheckFolder::metadata(u"D", u"65535"));
  // An extra subfolder makes the folder undeletable, and the reason names that subfolder.
  f.runs.folder().make_folder(u"rec\\20-01-09-10-00-00-0-foreign\\編集");
  f.add(u"20-01-09-10-00-00-0-foreign", CheckFolder::metadata(u"E"));
  // A folder nested under ChpBmp0000 is undeletable too, and the reason gives its path below the
  // recording folder.
  f.runs.folder().make_folder(u"rec\\20-01-09-10-00-00-1-deep\\ChpBmp0000\\sub");
  f.add(u"20-01-09-10-00-00-1-deep", CheckFolder::metadata(u"F"));
  // The same full title and date column; a title cut to the same column is no duplicate.
  f.add(u"20-01-10-10-00-00-0-twin", CheckFolder::metadata(u"同じ番組の長いタイトル　第１回"));
  // Only the first of the pair carries the duplicate line, and it names the second.
  f.add(u"20-01-10-10-00-00-1-twin", CheckFolder::metadata(u"同じ番組の長いタイトル　第１回"));
  f.add(u"20-01-10-10-00-00-2-twin", CheckFolder::metadata(u"同じ番組の長いタイトル　第２回"));
  const Text rec = f.runs.record_folder();
  f.runs.folder().write(u"vostrel.tmp",
                        encode_cp932(rec + u"\\20-01-01-10-00-00-0-clean,Fine 20/01/01 10:00 ,off\r\n" + rec +
                                     u"\\20-01-01-10-00-00-0-gone,Gone 20/01/01 10:00 ,off\r\n" +
                                     u"X:\\TV\\20-01-01-10-00-00-0-away,Away 20/01/01 10:00 ,off\r\n" + rec +
                                     u"\\20-01-02-10-00-00-0-nometa,one comma\r\n"));

  // Folder findings come in folder order, then cache findings in line order.
  const std::vector<Expected> expected = {
      {"no-metadata", u"20-01-02-10-00-00-0-nometa", u"-0.gno"},
      {"bad-metadata", u"20-01-03-10-00-00-0-badbyte", u"byte 8"},
      {"bad-metadata", u"20-01-04-10-00-00-0-nosupplement", u"no supplement element"},
      {"bad-metadata", u"20-01-05-10-00-00-0-farmarker", u"beyond position 32767"},
      {"no-video", u"20-01-06-10-00-00-0-novideo", u".mpg"},
      {"empty-video", u"20-01-07-10-00-00-0-emptyvideo", u"0 bytes"},
      {"stuck-recording", u"20-01-07-10-00-00-1-stuck", u"since 2020-01-07T10:00, 1 day ago"},
      {"undeletable", u"20-01-09-10-00-00-0-foreign", u"編集"},
      {"undeletable", u"20-01-09-10-00-00-1-deep", u"ChpBmp0000\\sub"},
      {"duplicate", u"20-01-10-10-00-00-0-twin", u"20-01-10-10-00-00-1-twin"},
      {"stale-cache", u"20-01-01-10-00-00-0-gone", u"line 2 of vostrel.tmp"},
      {"other-folder", u"X:\\TV\\20-01-01-10-00-00-0-away", u"line 3"},
      {"bad-cache", rec + u"\\20-01-02-10-00-00-0-nometa", u"line 4"},
  };
  // --now fixes the clock that the age of a stuck recording is taken from.
  const ProgramRun run = f.runs.list({u"--check", u"--now", u"2020-01-09T00:00"});
  EXPECT_EQ(run.exit_status, 3) << run.err;
  Text summary;
  const std::vector<Text> lines = finding_lines(run, &summary);
  ASSERT_EQ(lines.size(), expected.size()) << run.out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each line starts with kind TAB folder TAB; the reason is searched for only after that
    // prefix.
    const Text prefix = from_utf8(expected[i].kind) + u"\t" + expected[i].folder + u"\t";
    EXPECT_EQ(lines[i].substr(0, prefix.size()), prefix) << to_utf8(lines[i]);
    EXPECT_NE(lines[i].find(expected[i].reason_holds, prefix.size()), Text::npos) << to_utf8(lines[i]);
  }
  // Only the counts part is compared. beyond-limit has no finding here and is absent from this
  // line, while JSON gives it as 0.
  EXPECT_EQ(summary.substr(0, summary.find(u"\tvideo")),
            u"summary\t13 findings: no-metadata 1, bad-metadata 3, no-video 1, empty-video 1, stuck-recording 1, "
            u"undeletable 2, duplicate 1, stale-cache 1, other-folder 1, bad-cache 1");
  // --check leaves the working folder as it was: no file is added, and vostrel.tmp is still there.
  EXPECT_EQ(f.runs.folder().entries(), (std::vector<Text>{u"rec", u"vostrel.ini", u"vostrel.tmp"}));

  // The same findings as JSON, with exact sizes.
  const ProgramRun json_run = f.runs.list({u"--check", u"--format", u"json", u"--now", u"2020-01-09T00:00"});
  EXPECT_EQ(json_run.exit_status, 3);
  const auto report = nlohmann::json::parse(json_run.out);
  ASSERT_EQ(report["findings"].size(), expected.size());
  // Index 9 is the tenth entry of expected, the duplicate.
  EXPECT_EQ(report["findings"][9]["kind"], "duplicate");
  EXPECT_EQ(report["findings"][9]["folder"], "20-01-10-10-00-00-0-twin");
  EXPECT_EQ(report["summary"]["counts"]["bad-metadata"], 3);
  EXPECT_EQ(report["summary"]["counts"]["beyond-limit"], 0);
  // Twelve of the fourteen folders keep a video, so 48 bytes means 4 bytes each.
  EXPECT_EQ(report["summary"]["video_bytes"], 4 * 12);  // every video but the missing and the empty one
}

#ifndef _WIN32
// A link inside ChpBmp0000 makes inner undeletable. A folder that is itself a link to target is
// listed under its own name, so it lacks the metadata file and video named after that name, and it
// is undeletable as well. The target raises nothing.
TEST(VostrelListCheck, ALinkInsideOrAsTheFolderIsUndeletable) {
  CheckFolder f;
  const Text inner = f.add(u"20-01-01-10-00-00-0-inner", CheckFolder::metadata(u"A"));
  std::filesystem::create_directory_symlink("/tmp", file_system_path(inner + u"\\ChpBmp0000\\tmp"));
  const Text target = f.add(u"20-01-02-10-00-00-0-target", CheckFolder::metadata(u"B"));
  std::filesystem::create_directory_symlink(file_system_path(target),
                                            file_system_path(f.runs.record_folder() + u"\\20-01-03-10-00-00-0-link"));
  const ProgramRun run = f.runs.list({u"--check"});
  Text summary;
  const std::vector<Text> lines = finding_lines(run, &summary);
  // The linked folder holds the target's files, named after the target: by
  // its own name it has no metadata file and no video either.
  std::vector<Text> kinds;
  // Keeps the kind and the folder: everything before the second TAB.
  for (const Text& line : lines) kinds.push_back(line.substr(0, line.find(u'\t', line.find(u'\t') + 1)));
  EXPECT_EQ(kinds, (std::vector<Text>{u"undeletable\t20-01-01-10-00-00-0-inner", u"no-metadata\t20-01-03-10-00-00-0-link",
                                      u"no-video\t20-01-03-10-00-00-0-link", u"undeletable\t20-01-03-10-00-00-0-link"}));
}
#endif

// A recording still in progress (65535) raises no-video or empty-video only once it is a day old,
// with stuck-recording after it; a finished one (0) is reported at once.
TEST(VostrelListCheck, ARecordingInProgressHasNoVideoFindingsInItsFirstDay) {
  CheckFolder f;
  // --now is 2020-01-09T00:00: started an hour before, or 25 hours before.
  f.add(u"20-01-07-23-00-00-0-old-empty", CheckFolder::metadata(u"A", u"65535"), 0);
  f.add(u"20-01-07-23-00-00-1-old-none", CheckFolder::metadata(u"B", u"65535"), std::nullopt);
  f.add(u"20-01-08-23-00-00-0-new-empty", CheckFolder::metadata(u"C", u"65535"), 0);
  f.add(u"20-01-08-23-00-00-1-new-none", CheckFolder::metadata(u"D", u"65535"), std::nullopt);
  f.add(u"20-01-08-23-00-00-2-finished", CheckFolder::metadata(u"E", u"0"), 0);
  const ProgramRun run = f.runs.list({u"--check", u"--now", u"2020-01-09T00:00"});
  EXPECT_EQ(run.exit_status, 3) << run.err;
  Text summary;
  std::vector<Text> kinds;
  for (const Text& line : finding_lines(run, &summary)) {
    kinds.push_back(line.substr(0, line.find(u'\t', line.find(u'\t') + 1)));
  }
  EXPECT_EQ(kinds, (std::vector<Text>{
                       u"empty-video\t20-01-07-23-00-00-0-old-empty", u"stuck-recording\t20-01-07-23-00-00-0-old-empty",
                       u"no-video\t20-01-07-23-00-00-1-old-none", u"stuck-recording\t20-01-07-23-00-00-1-old-none",
                       u"empty-video\t20-01-08-23-00-00-2-finished"}));
}

// A duplicate's reason as before, then the copy to keep: the pair on
// two channels is no duplicate at all.
TEST(VostrelListCheck, ADuplicateNamesTheCopyToKeep) {
  // All copies in a case share the title ニュース; the first copy's duplicate line carries the
  // expected reason.
  const struct {
    const char* what;
    std::vector<std::pair<Text, std::optional<size_t>>> copies;  // folder names and videos, all titled ニュース
    Text reason;  // of the duplicate line; empty: none
  } cases[] = {
      {"two channels", {{u"24-11-02-21-00-00-0-NHK総合", 0}, {u"24-11-02-21-00-00-1-BS1", 3000}}, u""},
      {"one channel: the good copy is kept",
       {{u"24-11-02-21-00-00-0-BS1", 0}, {u"24-11-02-21-00-00-1-BS1", 3000}},
       u"the same title and date column as 24-11-02-21-00-00-1-BS1; keep: 24-11-02-21-00-00-1-BS1"},
      {"the largest is kept",
       {{u"24-11-02-21-00-00-0-BS1", 3000}, {u"24-11-02-21-00-00-1-BS1", 1000}, {u"24-11-02-21-00-00-2-BS1", 2000}},
       u"the same title and date column as 24-11-02-21-00-00-1-BS1, 24-11-02-21-00-00-2-BS1; keep: "
       u"24-11-02-21-00-00-0-BS1"},
      {"a tie",
       {{u"24-11-02-21-00-00-0-BS1", 3000}, {u"24-11-02-21-00-00-1-BS1", 3000}},
       u"the same title and date column as 24-11-02-21-00-00-1-BS1; keep: none chosen, the largest videos are of "
       u"one size: 24-11-02-21-00-00-0-BS1, 24-11-02-21-00-00-1-BS1"},
      {"no video", {{u"24-11-02-21-00-00-0-BS1", 0}, {u"24-11-02-21-00-00-1-BS1", std::nullopt}},
       u"the same title and date column as 24-11-02-21-00-00-1-BS1; keep: none chosen, no copy has a video of known "
       u"size above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh CheckFolder for each case keeps one case's copies apart from the next.
    CheckFolder f;
    for (const auto& [name, video] : c.copies) f.add(name, CheckFolder::metadata(u"ニュース"), video);
    const ProgramRun run = f.runs.list({u"--check"});
    Text summary;
    std::vector<Text> reasons;
    for (const Text& line : finding_lines(run, &summary)) {
      // "duplicate\t" is 10 characters; the reason follows the TAB after the folder.
      if (line.substr(0, 10) == u"duplicate\t") reasons.push_back(line.substr(line.find(u'\t', 10) + 1));
    }
    EXPECT_EQ(reasons, c.reason.empty() ? std::vector<Text>{} : std::vector<Text>{c.reason});
    // JSON gives the same reason.
    if (c.reason.empty()) continue;
    const auto report = nlohmann::json::parse(f.runs.list({u"--check", u"--format", u"json"}).out);
    for (const auto& finding : report["findings"]) {
      if (finding["kind"] == "duplicate") {
        EXPECT_EQ(from_utf8(finding["reason"].get<std::string>()), c.reason);
      }
    }
  }
}

// A usage error gives 2 whatever the folder holds, and then nothing on standard output. With good
// options, findings give 3 and an empty record folder gives 1.
TEST(VostrelListCheck, ExitStatusByPrecedence) {
  CheckFolder f;
  f.add(u"20-01-01-10-00-00-0-clean", CheckFolder::metadata(u"Fine"));
  struct Case {
    const char* what;
    std::vector<Text> arguments;
    int status;
  };
  const auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const ProgramRun run = f.runs.list(c.arguments);
      EXPECT_EQ(run.exit_status, c.status) << run.err;
      if (c.status == 2) {
        EXPECT_EQ(run.out, "");
      }
    }
  };
  check({
      {"a clean folder", {u"--check"}, 0},
      {"clean, as JSON", {u"--check", u"--format", u"json"}, 0},
      {"--prune-cache with nothing to prune", {u"--prune-cache"}, 0},
      {"--format csv with --check", {u"--check", u"--format", u"csv"}, 2},
      {"--prune-cache with --format json", {u"--prune-cache", u"--format", u"json"}, 0},
      {"--prune-cache with --format csv", {u"--prune-cache", u"--format", u"csv"}, 2},
      {"--save-cache with --check", {u"--check", u"--save-cache"}, 2},
      {"--save-cache with --format", {u"--format", u"json", u"--save-cache"}, 2},
      {"--cp932 with --format json", {u"--format", u"json", u"--cp932"}, 2},
      {"an unknown format", {u"--format", u"xml"}, 2},
      {"a bad --now", {u"--check", u"--now", u"yesterday"}, 2},
  });
  // A folder without metadata adds a finding, but an unknown option still gives 2.
  f.add(u"20-01-02-10-00-00-0-nometa", std::nullopt);
  check({{"a finding", {u"--check"}, 3}, {"a finding and a bad option", {u"--check", u"--bogus"}, 2}});
  // With Dir pointing at an empty folder the check has nothing to list and gives 1, yet a bad pair
  // of options still gives 2.
  ASSERT_TRUE(write_lines(f.runs.folder() / u"vostrel.ini", {u"Dir=" + f.runs.folder().make_folder(u"empty")}));
  check({{"an empty record folder", {u"--check"}, 1}, {"empty, and a bad option", {u"--check", u"--cp932", u"--format", u"json"}, 2}});
}

// --prune-cache removes only stale and bad lines by cutting their bytes out, leaving every other
// byte of the file as it was, so odd line ends and undecodable bytes survive.
TEST(VostrelListCheck, PruneCutsOnlyStaleAndBadLinesOutOfTheFilesOwnBytes) {
  CheckFolder f;
  f.add(u"20-01-01-10-00-00-0-kept", CheckFolder::metadata(u"Kept"));
  const std::string rec = encode_cp932(f.runs.record_folder());
  // Lone CR and CR LF line ends, a LF inside a line, a byte that does not
  // decode and a line of another record folder all stay as they are; the
  // last line has no line end.
  const std::string kept_a = rec + "\\20-01-01-10-00-00-0-kept,Kept\n 20/01/01 10:00 ,off\r";
  const std::string stale = rec + "\\20-01-01-10-00-00-0-gone,Gone 20/01/01 10:00 ,off\r\n";
  const std::string other = "Y:\\TV\\x,\x85\x40 bytes,off\r";
  const std::string bad = rec + "\\20-01-01-10-00-00-0-kept no commas\r\n";
  // A folder under the record folder that does not exist, so the line is stale; it has no line
  // end.
  const std::string stale_last = rec + "\\old,Old,off";
  f.runs.folder().write(u"vostrel.tmp", kept_a + stale + other + bad + other + stale_last);
  const ProgramRun run = f.runs.list({u"--prune-cache"});
  EXPECT_EQ(run.exit_status, 3) << run.err;
  // stale, bad and stale_last make 3 lines; both copies of other stay, and they still count as
  // findings, hence the 3.
  EXPECT_NE(run.err.find("removed 3 lines"), std::string::npos) << run.err;
  EXPECT_EQ(f.runs.folder().read(u"vostrel.tmp"), kept_a + other + other);
  // Only other-folder lines are left: reported, never pruned.
  const ProgramRun again = f.runs.list({u"--prune-cache"});
  // A second run finds nothing to prune and keeps the file, yet still gives 3 for the other-folder
  // lines.
  EXPECT_EQ(again.exit_status, 3);
  EXPECT_EQ(f.runs.folder().read(u"vostrel.tmp"), kept_a + other + other);
}

}  // namespace
}  // namespace vostrel::test
