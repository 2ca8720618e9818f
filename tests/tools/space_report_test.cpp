// vostrel-list --space: the drive's figures and the series by the space they
// take, over videos of gigabytes whose sums need 64 bits.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "text/codepage.h"
#include "tools/csv_reader.h"
#include "tools/drive_figures.h"
#include "tools/space_folder.h"

namespace vostrel::test {
namespace {

using nlohmann::json;

// Three episodes of one programme under three spellings of its title (the
// newest still recording, one protected), a film of 5 GiB and 3 bytes, two
// programmes of the same size, a title holding a line break and a TAB, and
// two recordings without a title: one without a metadata file, one whose
// title is empty and that has no video.
class SpaceCase {
 public:
  // In the expected lines, the three NHK episodes count as one series of 3 + 2 + 1 GiB =
  // 6442450944 bytes, despite their different spellings. The two recordings without a title form
  // one series of count 2 and 1 MiB.
  SpaceCase() {
    f.add(u"24-01-01-21-00-00-0-NHK", SpaceFolder::metadata(u"[字]ニュースウオッチ９"), 3 * kGiB);
    f.add(u"24-01-02-21-00-00-0-NHK", SpaceFolder::metadata(u"ニュースウオッチ９［字］", u"1"), 2 * kGiB);
    // The expected series line counts one protected and one recording among these three episodes.
    f.add(u"24-01-03-21-00-00-0-NHK", SpaceFolder::metadata(u"ニュースウオッチ9", u"65535"), 1 * kGiB);
    f.add(u"24-02-01-20-00-00-0-BS", SpaceFolder::metadata(u"映画「七人の侍」"), kFilm);
    f.add(u"24-02-02-20-00-00-0-BS", SpaceFolder::metadata(u"Ｂ番組"), 4 * kMiB);
    f.add(u"24-02-03-20-00-00-0-BS", SpaceFolder::metadata(u"Ａ番組"), 4 * kMiB);
    f.add(u"24-02-04-20-00-00-0-BS", SpaceFolder::metadata(u"行1\n行2\tタブ"), 2 * kMiB);
    f.add(u"24-03-01-10-00-00-0-X", std::nullopt, 1 * kMiB);
    f.add(u"24-03-02-10-00-00-0-Y", SpaceFolder::metadata(u""), std::nullopt);
  }

  // The 5 GiB of the film plus 3 bytes make 5368709123, beyond 32 bits. It is still shown as "5.0
  // GB".
  static constexpr uint64_t kFilm = 5 * kGiB + 3;
  // This is 6442450944 + 5368709123 + 11 MiB (4 + 4 + 2 + 1) = 11822694403 bytes, shown as "11.0
  // GB". The recording without a video adds nothing to it.
  static constexpr uint64_t kRecordings = 6 * kGiB + kFilm + 11 * kMiB;
  SpaceFolder f;
};

// The series lines, largest first, of the same size by title; `control`
// stands for the line break and the TAB of the title that holds them.
std::vector<Text> series_lines(TextView line_break, TextView tab) {
  // The fields are the tag, title, count, bytes, GB to one decimal, oldest, newest, protected and
  // recording. Ａ番組 comes before Ｂ番組 at equal size, though it was recorded a day later.
  return {
      u"series\tニュースウオッチ9\t3\t6442450944\t6.0 GB\t2024-01-01T21:00\t2024-01-03T21:00\t1\t1",
      u"series\t映画「七人の侍」\t1\t5368709123\t5.0 GB\t2024-02-01T20:00\t2024-02-01T20:00\t0\t0",
      u"series\tＡ番組\t1\t4194304\t0.0 GB\t2024-02-03T20:00\t2024-02-03T20:00\t0\t0",
      u"series\tＢ番組\t1\t4194304\t0.0 GB\t2024-02-02T20:00\t2024-02-02T20:00\t0\t0",
      u"series\t行1" + Text(line_break) + u"行2" + Text(tab) + u"タブ\t1\t2097152\t0.0 GB\t2024-02-04T20:00\t" +
          u"2024-02-04T20:00\t0\t0",
      u"series\t(タイトルなし)\t2\t1048576\t0.0 GB\t2024-03-01T10:00\t2024-03-02T10:00\t0\t0",
  };
}

std::vector<Text> with(std::vector<Text> lines, const std::vector<Text>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(VostrelListSpace, PrintsTheDriveFiguresThenTheSeriesLargestFirst) {
  SpaceCase c;
  // The count of 9 includes both recordings without a title, even the one with no video.
  const Text recordings = u"recordings\t9\t" + from_utf8(std::to_string(SpaceCase::kRecordings)) + u"\t11.0 GB";
  // 1 TiB in all, 100 GiB free, 3 GiB in 7 items in the recycle bin: the rest is other.
  const uint64_t other = 1024 * kGiB - 100 * kGiB - 3 * kGiB - SpaceCase::kRecordings;
  struct Figures {
    const char* what;
    std::string drive;
    std::vector<Text> lines;
  };
  // Each drive string holds total, free, recycle-bin bytes and recycle-bin items. In the first
  // case, 1024 − 100 − 3 = 921 GiB used, minus the recordings, leaves "910.0 GB" of other. In the
  // second case, 5 GiB used is less than the recordings, so other is 0 with a note. Empty recycle
  // fields print no recycle-bin line, and an empty drive prints only the recordings line.
  const Figures cases[] = {
      {"every figure",
       "1099511627776,107374182400,3221225472,7",
       {u"total\t1099511627776\t1024.0 GB", u"free\t107374182400\t100.0 GB", recordings,
        u"recycle-bin\t3221225472\t3.0 GB\t7", u"other\t" + from_utf8(std::to_string(other)) + u"\t910.0 GB"}},
      {"no recycle bin, and videos larger than the used space",
       "10737418240,5368709120,,",
       {u"total\t10737418240\t10.0 GB", u"free\t5368709120\t5.0 GB", recordings,
        u"other\t0\t0.0 GB\tthe recordings' videos are larger than the used space (sparse or compressed files)"}},
      {"a drive that tells nothing", ",,,", {recordings}},
  };
  // The same record folder serves every case; only the drive figures change.
  for (const Figures& figures : cases) {
    SCOPED_TRACE(figures.what);
    const FixedDrive drive(figures.drive);
    const ProgramRun run = c.f.runs.list({u"--space"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // In UTF-8 the lines end in "\n". The title's line break and TAB become U+240A and U+2409, so
    // they cannot split a line or a field.
    EXPECT_EQ(split_at(from_utf8(run.out), u"\n"), with(figures.lines, series_lines(u"\u240A", u"\u2409")));
  }

  // Code page 932 has no control pictures: they are "?" there, as anything it cannot hold.
  const FixedDrive drive(",,,");
  // With --cp932 the lines end in "\r\n", and the output is decoded back before it is compared.
  const ProgramRun cp932 = c.f.runs.list({u"--space", u"--cp932"});
  EXPECT_EQ(cp932.exit_status, 0) << cp932.err;
  EXPECT_EQ(split_at(decode_cp932(cp932.out), u"\r\n"), with({recordings}, series_lines(u"?", u"?")));
}

// Builds one series object with the same fields as a text line, less the GB column.
json series_json(const char* title, int count, uint64_t bytes, const char* oldest, const char* newest,
                 int protected_count, int recording_count) {
  return {{"title", title},
          {"count", count},
          {"bytes", bytes},
          {"oldest", oldest},
          {"newest", newest},
          {"protected", protected_count},
          {"recording", recording_count}};
}

// The order matches series_lines. Here the title holds the real line break and TAB, because JSON
// escapes them.
const json kSeries = json::array({
    series_json("ニュースウオッチ9", 3, 6 * kGiB, "2024-01-01T21:00", "2024-01-03T21:00", 1, 1),
    series_json("映画「七人の侍」", 1, SpaceCase::kFilm, "2024-02-01T20:00", "2024-02-01T20:00", 0, 0),
    series_json("Ａ番組", 1, 4 * kMiB, "2024-02-03T20:00", "2024-02-03T20:00", 0, 0),
    series_json("Ｂ番組", 1, 4 * kMiB, "2024-02-02T20:00", "2024-02-02T20:00", 0, 0),
    series_json("行1\n行2\tタブ", 1, 2 * kMiB, "2024-02-04T20:00", "2024-02-04T20:00", 0, 0),
    series_json("(タイトルなし)", 2, 1 * kMiB, "2024-03-01T10:00", "2024-03-02T10:00", 0, 0),
});

TEST(VostrelListSpace, JsonHoldsTheFiguresWithNullWhereUnknown) {
  SpaceCase c;
  {
    const FixedDrive drive("1099511627776,107374182400,3221225472,7");
    const ProgramRun run = c.f.runs.list({u"--space", u"--format", u"json"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // Here the used space (1024 − 100 GiB) exceeds the recordings, so recordings_exceed_used is
    // false.
    const json expected = {
        {"drive",
         {{"total_bytes", 1024 * kGiB},
          {"free_bytes", 100 * kGiB},
          {"recycle_bin_bytes", 3 * kGiB},
          {"recycle_bin_items", 7},
          {"other_bytes", 1024 * kGiB - 103 * kGiB - SpaceCase::kRecordings},
          {"recordings_exceed_used", false}}},
        {"recordings", {{"count", 9}, {"bytes", SpaceCase::kRecordings}}},
        {"series", kSeries},
    };
    EXPECT_EQ(json::parse(run.out), expected);
  }
  // Only the free space is known. Every figure that needs the total, including other_bytes,
  // becomes null.
  const FixedDrive drive(",5,,");
  const ProgramRun run = c.f.runs.list({u"--space", u"--format", u"json"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const json unknown = {{"total_bytes", nullptr},       {"free_bytes", 5},        {"recycle_bin_bytes", nullptr},
                        {"recycle_bin_items", nullptr}, {"other_bytes", nullptr}, {"recordings_exceed_used", false}};
  EXPECT_EQ(json::parse(run.out)["drive"], unknown);
}

TEST(VostrelListSpace, CsvIsTheSeriesTable) {
  SpaceCase c;
  const FixedDrive drive("1099511627776,107374182400,3221225472,7");
  for (const bool cp932 : {false, true}) {
    SCOPED_TRACE(cp932 ? "code page 932" : "UTF-8");
    std::vector<Text> arguments = {u"--space", u"--format", u"csv"};
    if (cp932) arguments.push_back(u"--cp932");
    const ProgramRun run = c.f.runs.list(arguments);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // UTF-8 output opens with the three-byte mark EF BB BF, which is cut before parsing. Code page
    // 932 output has no mark, and it is decoded to UTF-8 so the titles compare with kSeries.
    const std::string bytes = cp932 ? to_utf8(decode_cp932(run.out)) : run.out.substr(3);
    EXPECT_EQ(run.out.substr(0, 3) == "\xEF\xBB\xBF", !cp932) << "a byte-order mark in UTF-8 alone";
    const auto rows = parse_csv(bytes);
    // One header row plus one row per series.
    ASSERT_EQ(rows.size(), kSeries.size() + 1);
    const std::vector<std::string> header = {"title",  "count",  "bytes",     "gb",
                                             "oldest", "newest", "protected", "recording"};
    for (size_t k = 0; k < header.size(); ++k) EXPECT_EQ(rows[0][k].first, header[k]);
    for (size_t r = 0; r < kSeries.size(); ++r) {
      const json& s = kSeries[r];
      const std::vector<std::string> fields = {s["title"],
                                               std::to_string(s["count"].get<int>()),
                                               std::to_string(s["bytes"].get<uint64_t>()),
                                               "",
                                               s["oldest"],
                                               s["newest"],
                                               std::to_string(s["protected"].get<int>()),
                                               std::to_string(s["recording"].get<int>())};
      ASSERT_EQ(rows[r + 1].size(), fields.size());
      for (size_t k = 0; k < fields.size(); ++k) {
        // Column 3 (gb) is left out here because its expected field is a blank placeholder. Two of
        // its values are checked below.
        if (k != 3) {
          EXPECT_EQ(rows[r + 1][k].first, fields[k]) << header[k] << " of row " << r;
        }
      }
    }
    // Row 2 is the film, 5368709123 bytes, and row 1 is the news at 6 GiB. Unlike the text output,
    // the CSV carries no " GB" suffix.
    EXPECT_EQ(rows[2][3].first, "5.0");
    EXPECT_EQ(rows[1][3].first, "6.0");
  }
}

// Without a FixedDrive the figures come from the real drive, so only the shape of the output is
// checked.
TEST(VostrelListSpace, TheDrivesOwnFiguresWithoutTheTestVariable) {
  SpaceCase c;
  const ProgramRun run = c.f.runs.list({u"--space"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  ASSERT_GE(lines.size(), 4u);
  // Parses the digits after the first TAB. std::stoull stops at the next TAB.
  const auto figure = [](TextView line) { return std::stoull(to_utf8(line.substr(line.find(u'\t') + 1))); };
  ASSERT_EQ(lines[0].substr(0, 6), u"total\t");
  ASSERT_EQ(lines[1].substr(0, 5), u"free\t");
  EXPECT_GT(figure(lines[0]), 0u);
  EXPECT_LE(figure(lines[1]), figure(lines[0]));
  EXPECT_EQ(lines[2].substr(0, 11), u"recordings\t");
#ifndef _WIN32
  EXPECT_EQ(lines[3].substr(0, 6), u"other\t") << "no recycle bin off Windows";
#endif
}

}  // namespace
}  // namespace vostrel::test
