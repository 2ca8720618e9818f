// vostrel-list --plan-free SIZE [--keep-newest N]: which recordings could go,
// oldest first, and what the plan says of the space it makes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "text/codepage.h"
#include "tools/csv_reader.h"
#include "tools/drive_figures.h"
#include "tools/space_folder.h"

namespace vostrel::test {
namespace {

using nlohmann::json;

// 1 TiB in all, 100 GiB free, 3 GiB in 7 items in the recycle bin.
const char* const kDrive = "1099511627776,107374182400,3221225472,7";

// Four episodes of one series (the second protected) and a programme of the
// same start as the first; recordings the plan never proposes; a programme
// whose folder name is no date but whose metadata file starts it before all
// others; one without a start at all.
class PlanCase {
 public:
  PlanCase() : f(true) {
    const auto add = [&](TextView name, TextView title, TextView protect, uint64_t gib) {
      return f.add(name, SpaceFolder::metadata(title, protect), gib * kGiB);
    };
    add(u"23-01-01-20-00-00-0-A", u"ドラマＡ 第1話", u"0", 1);          // 0
    add(u"23-01-01-20-00-00-1-X", u"別番組", u"0", 1);                  // 1
    add(u"23-01-02-20-00-00-0-A", u"ドラマＡ 第2話", u"1", 1);          // 2: protected
    add(u"23-01-03-20-00-00-0-A", u"【再】ドラマＡ　第３話", u"0", 1);  // 3
    add(u"23-01-04-20-00-00-0-A", u"ドラマＡ #4", u"0", 1);             // 4
    add(u"23-01-05-20-00-00-0-B", u"映画「X」", u"65535", 3);           // 5: stuck recording
    add(u"23-01-06-20-00-00-0-B", u"特番", u"0", 3);                    // 6: a foreign subfolder
    f.runs.folder().make_folder(u"rec\\23-01-06-20-00-00-0-B\\編集");
    const Text linked = add(u"23-01-07-20-00-00-0-B", u"特番２", u"0", 3);  // 7: a link
    EXPECT_TRUE(make_link(linked + u"\\elsewhere", f.runs.folder().make_folder(u"elsewhere")));
    f.add(u"23-01-08-20-00-00-0-B", std::nullopt, 3 * kGiB);                              // 8: no metadata file
    f.add(u"23-01-09-20-00-00-0-B", encode_cp932(u"<title>保護なし</title>"), 3 * kGiB);  // 9: no protect
    // 10: protected since the cache line was written, which says "off".
    add(u"23-01-10-20-00-00-0-B", u"番組Ｐ", u"1", 3);
    f.runs.folder().write(u"vostrel.tmp", encode_cp932(f.runs.record_folder() +
                                                       u"\\23-01-10-20-00-00-0-B,番組Ｐ 23/01/10 20:00 ,off\r\n"));
    f.add(u"23-01-11-20-00-00-0-B", SpaceFolder::metadata(u"番組Ｑ"), std::nullopt);  // 11: no video
    f.add(u"23-01-11-21-00-00-0-B", SpaceFolder::metadata(u"番組Ｒ"), 0);             // 12: an empty video
    add(u"23-01-12-20-00-00-0-C", u"ニュース", u"0", 2);                              // 13
    // 14: 30 February: the start of the metadata file, before every other.
    f.add(u"23-02-30-20-00-00-0-D",
          encode_cp932(u"<start_date>20221231</start_date><start_hhmmss>200000</start_hhmmss>"
                       u"<title>年末特番</title><protect>0</protect>"),
          1 * kGiB);
    // 15: month 13 and no start in its metadata file: after every dated one.
    add(u"23-13-01-20-00-00-0-C", u"番組Ｚ", u"0", 1);
  }
  SpaceFolder f;
};

Text plan_line(int index, TextView name, TextView title, TextView start, uint64_t gib, TextView series) {
  return u"plan\t" + from_utf8(std::to_string(index)) + u"\t" + Text(name) + u"\t" + Text(title) + u"\t" + Text(start) +
         u"\t" + from_utf8(std::to_string(gib * kGiB)) + u"\t" + from_utf8(std::to_string(gib)) + u".0 GB\t" +
         Text(series);
}

const Text kBin =
    u" With ゴミ箱=1 deleted recordings go to the recycle bin, whose space returns only when it is emptied; it "
    u"holds 3.0 GB already.";

TEST(VostrelListPlan, OldestFirstNeverWhatMustStayAndTheSummaryInWords) {
  PlanCase c;
  const Text p14 = plan_line(14, u"23-02-30-20-00-00-0-D", u"年末特番", u"2022-12-31T20:00", 1, u"年末特番");
  const Text p0 = plan_line(0, u"23-01-01-20-00-00-0-A", u"ドラマＡ 第1話", u"2023-01-01T20:00", 1, u"ドラマＡ");
  const Text p1 = plan_line(1, u"23-01-01-20-00-00-1-X", u"別番組", u"2023-01-01T20:00", 1, u"別番組");
  const Text p3 =
      plan_line(3, u"23-01-03-20-00-00-0-A", u"【再】ドラマＡ　第３話", u"2023-01-03T20:00", 1, u"ドラマＡ");
  const Text p4 = plan_line(4, u"23-01-04-20-00-00-0-A", u"ドラマＡ #4", u"2023-01-04T20:00", 1, u"ドラマＡ");
  const Text p13 = plan_line(13, u"23-01-12-20-00-00-0-C", u"ニュース", u"2023-01-12T20:00", 2, u"ニュース");
  const Text p15 = plan_line(15, u"23-13-01-20-00-00-0-C", u"番組Ｚ", u"", 1, u"番組Ｚ");
  struct Case {
    const char* what;
    std::vector<Text> arguments;
    std::vector<Text> plan;
    Text summary;
    int status;
  };
  const Case cases[] = {
      {"all that may go falls short",
       {u"--plan-free", u"100G"},
       {p14, p0, p1, p3, p4, p13, p15},
       u"To free 100.0 GB: 7 recordings, 8.0 GB, all that may go, 92.0 GB short. Free space now 100.0 GB; 108.0 GB "
       u"once they are gone.",
       4},
      {"reached exactly",
       {u"--plan-free", u"2G"},
       {p14, p0},
       u"To free 2.0 GB: 2 recordings, 2.0 GB. Free space now 100.0 GB; 102.0 GB once they are gone.",
       0},
      {"passed",
       {u"--plan-free", u"2049M"},
       {p14, p0, p1},
       u"To free 2.0 GB: 3 recordings, 3.0 GB. Free space now 100.0 GB; 103.0 GB once they are gone.",
       0},
      {"nothing to free",
       {u"--plan-free", u"0G"},
       {},
       u"To free 0.0 GB: nothing needs to go. Free space now 100.0 GB.",
       0},
      // A series of one is its own newest; a recording without a start
      // cannot be ranked and stays.
      {"the newest of each series stays",
       {u"--plan-free", u"100G", u"--keep-newest", u"1"},
       {p0, p3},
       u"To free 100.0 GB: 2 recordings, 2.0 GB, all that may go, 98.0 GB short. Free space now 100.0 GB; 102.0 GB "
       u"once they are gone.",
       4},
      {"the two newest",
       {u"--plan-free", u"100G", u"--keep-newest", u"2"},
       {p0},
       u"To free 100.0 GB: 1 recording, 1.0 GB, all that may go, 99.0 GB short. Free space now 100.0 GB; 101.0 GB "
       u"once they are gone.",
       4},
      {"a protected episode counts among the newest",
       {u"--plan-free", u"100G", u"--keep-newest", u"3"},
       {p0},
       u"To free 100.0 GB: 1 recording, 1.0 GB, all that may go, 99.0 GB short. Free space now 100.0 GB; 101.0 GB "
       u"once they are gone.",
       4},
      {"every episode stays",
       {u"--plan-free", u"1G", u"--keep-newest", u"4"},
       {},
       u"To free 1.0 GB: no recording may go, 1.0 GB short. Free space now 100.0 GB.",
       4},
  };
  const FixedDrive drive(kDrive);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const ProgramRun run = c.f.runs.list(k.arguments);
    EXPECT_EQ(run.exit_status, k.status) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<Text> expected = k.plan;
    expected.push_back(u"summary\t" + k.summary + kBin);
    EXPECT_EQ(split_at(from_utf8(run.out), u"\n"), expected);
  }
  EXPECT_EQ(c.f.runs.folder().entries(u"rec").size(), 16u) << "nothing is deleted";
}

TEST(VostrelListPlan, TheSummaryWithoutTheRecycleBinOrTheFreeSpace) {
  PlanCase c;
  c.f.write_settings(false);
  struct Case {
    std::string drive;
    Text summary;
  };
  const Case cases[] = {
      {kDrive, u"To free 1.0 GB: 1 recording, 1.0 GB. Free space now 100.0 GB; 101.0 GB once they are gone."},
      {",,,", u"To free 1.0 GB: 1 recording, 1.0 GB. The free space of the drive is not known."},
  };
  for (const Case& k : cases) {
    const FixedDrive drive(k.drive);
    const ProgramRun run = c.f.runs.list({u"--plan-free", u"1G"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], u"summary\t" + k.summary);
  }
}

TEST(VostrelListPlan, JsonAndCsvHoldTheRecordsWithTheirSeries) {
  PlanCase c;
  const FixedDrive drive(kDrive);
  const json records = json::parse(c.f.runs.list({u"--format", u"json"}).out);
  const auto with_series = [&](int index, const char* series) {
    json r = records[static_cast<size_t>(index)];
    r["series"] = series;
    return r;
  };
  const ProgramRun run = c.f.runs.list({u"--plan-free", u"3G", u"--format", u"json"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const json expected = {
      {"plan", json::array({with_series(14, "年末特番"), with_series(0, "ドラマＡ"), with_series(1, "別番組")})},
      {"summary",
       {{"target_bytes", 3 * kGiB},
        {"count", 3},
        {"bytes", 3 * kGiB},
        {"short_bytes", 0},
        {"free_bytes", 100 * kGiB},
        {"free_after_bytes", 103 * kGiB},
        {"recycle_bin", true},
        {"recycle_bin_bytes", 3 * kGiB}}},
  };
  EXPECT_EQ(json::parse(run.out), expected);
  const ProgramRun empty = c.f.runs.list({u"--plan-free", u"0G", u"--format", u"json"});
  EXPECT_EQ(json::parse(empty.out)["plan"], json::array());

  // CSV: the records' table with the series last; the summary among the messages.
  const auto all = parse_csv(c.f.runs.list({u"--format", u"csv"}).out.substr(3));
  const ProgramRun csv = c.f.runs.list({u"--plan-free", u"100G", u"--format", u"csv"});
  EXPECT_EQ(csv.exit_status, 4) << csv.err;
  const auto rows = parse_csv(csv.out.substr(3));
  const std::vector<std::pair<size_t, std::string>> plan = {{14, "年末特番"}, {0, "ドラマＡ"}, {1, "別番組"},
                                                            {3, "ドラマＡ"},  {4, "ドラマＡ"}, {13, "ニュース"},
                                                            {15, "番組Ｚ"}};
  ASSERT_EQ(rows.size(), plan.size() + 1);
  auto header = all[0];
  header.push_back({"series", false});
  EXPECT_EQ(rows[0], header);
  for (size_t i = 0; i < plan.size(); ++i) {
    auto row = all[plan[i].first + 1];
    row.push_back({plan[i].second, false});
    EXPECT_EQ(rows[i + 1], row);
  }
  EXPECT_EQ(from_utf8(csv.err),
            u"To free 100.0 GB: 7 recordings, 8.0 GB, all that may go, 92.0 GB short. Free space now 100.0 GB; "
            u"108.0 GB once they are gone." +
                kBin + u"\n");
}

// Three episodes of 2 GB and a failed second recording of the third, 0
// bytes, at the same start on another tuner: with the newest one kept, the
// good third episode stays, and only the first two are proposed.
TEST(VostrelListPlan, AFailedNewestEpisodeLeavesTheGoodOneKept) {
  SpaceFolder f;
  f.add(u"24-05-01-21-00-00-0-NHK総合", SpaceFolder::metadata(u"相棒 第1話"), 2 * kGiB);
  f.add(u"24-05-08-21-00-00-0-NHK総合", SpaceFolder::metadata(u"相棒 第2話"), 2 * kGiB);
  f.add(u"24-05-15-21-00-00-0-NHK総合", SpaceFolder::metadata(u"相棒 第3話"), 2 * kGiB);
  f.add(u"24-05-15-21-00-00-1-BS1", SpaceFolder::metadata(u"相棒 第3話"), 0);
  const FixedDrive drive(kDrive);
  const ProgramRun run = f.runs.list({u"--plan-free", u"10G", u"--keep-newest", u"1"});
  EXPECT_EQ(run.exit_status, 4) << run.err;
  const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], plan_line(0, u"24-05-01-21-00-00-0-NHK総合", u"相棒 第1話", u"2024-05-01T21:00", 2, u"相棒"));
  EXPECT_EQ(lines[1], plan_line(1, u"24-05-08-21-00-00-0-NHK総合", u"相棒 第2話", u"2024-05-08T21:00", 2, u"相棒"));
  EXPECT_EQ(lines[2], u"summary\tTo free 10.0 GB: 2 recordings, 4.0 GB, all that may go, 6.0 GB short. Free space "
                      u"now 100.0 GB; 104.0 GB once they are gone.");
}

// A size in full-width characters, as a Japanese input method types it, is
// the same size.
TEST(VostrelListPlan, AFullWidthSizeIsTheSameSize) {
  PlanCase c;
  const FixedDrive drive(kDrive);
  const ProgramRun ascii = c.f.runs.list({u"--plan-free", u"2.5G", u"--keep-newest", u"1"});
  const ProgramRun wide = c.f.runs.list({u"--plan-free", u"２．５Ｇ", u"--keep-newest", u"１"});
  EXPECT_EQ(wide.exit_status, ascii.exit_status) << wide.err;
  EXPECT_EQ(wide.out, ascii.out);
  EXPECT_NE(wide.out, "");
}

#ifndef _WIN32
// A record folder named by its native absolute path is on a drive of this
// computer, as the listing reads it: the plan proposes there as anywhere.
TEST(VostrelListPlan, ANativeAbsolutePathIsALocalDrive) {
  PlanCase c;
  std::string native = to_utf8(c.f.runs.record_folder());
  for (char& ch : native) {
    if (ch == '\\') ch = '/';
  }
  ASSERT_EQ(native[0], '/');
  ASSERT_TRUE(write_lines(c.f.runs.folder() / u"vostrel.ini", {u"Dir=" + from_utf8(native), u"列長20"}));
  const FixedDrive drive(kDrive);
  const ProgramRun run = c.f.runs.list({u"--plan-free", u"2G"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], u"summary\tTo free 2.0 GB: 2 recordings, 2.0 GB. Free space now 100.0 GB; 102.0 GB once they "
                      u"are gone.");
}
#endif

}  // namespace
}  // namespace vostrel::test
