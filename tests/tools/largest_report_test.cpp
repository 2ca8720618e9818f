// vostrel-list --largest [N]: the recordings whose videos are largest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "text/codepage.h"
#include "tools/csv_reader.h"
#include "tools/space_folder.h"

namespace vostrel::test {
namespace {

using nlohmann::json;

Text name_of(int i) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "24-01-%02d-21-00-00-0-ch", i + 1);
  return from_utf8(buffer);
}

// Twenty-four recordings, folder i with a video of i + 1 GiB, but for three:
// folder 2 has none, folders 5 and 20 have 30 GiB and 3 bytes each, the
// largest of all and equal. Folder 7 is protected and its title holds a TAB.
class LargestCase {
 public:
  LargestCase() {
    for (int i = 0; i < 24; ++i) {
      const uint64_t video = i == 5 || i == 20 ? 30 * kGiB + 3 : (i + 1) * kGiB;
      const Text title = i == 7 ? u"タブ\tの番組" : u"番組" + from_utf8(std::to_string(i));
      const std::string metadata = SpaceFolder::metadata(title, i == 7 ? u"1" : u"0");
      if (i == 2) {
        f.add(name_of(i), metadata, std::nullopt);
      } else {
        f.add(name_of(i), metadata, video);
      }
    }
  }
  SpaceFolder f;
};

// The folder indexes of the lines, in order.
std::vector<int> indexes(const std::vector<Text>& lines) {
  std::vector<int> out;
  for (const Text& line : lines) out.push_back(std::stoi(to_utf8(line.substr(10, line.find(u'\t', 10) - 10))));
  return out;
}

TEST(VostrelListLargest, LargestFirstAndOfOneSizeByFolderIndex) {
  LargestCase c;
  const std::vector<int> all = {5, 20, 23, 22, 21, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 4, 3, 1, 0};
  struct Case {
    std::vector<Text> arguments;
    size_t count;
  };
  const Case cases[] = {
      {{u"--largest"}, 20},
      {{u"--largest", u"3"}, 3},
      {{u"--largest", u"1"}, 1},
      // More than there are recordings with a video: all of them, none without.
      {{u"--largest", u"100"}, all.size()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(to_utf8(k.arguments.back()));
    const ProgramRun run = c.f.runs.list(k.arguments);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(indexes(split_at(from_utf8(run.out), u"\n")),
              std::vector<int>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k.count)));
  }
  const ProgramRun run = c.f.runs.list({u"--largest", u"20"});
  const std::vector<Text> lines = split_at(from_utf8(run.out), u"\n");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], u"recording\t5\t24-01-06-21-00-00-0-ch\t番組5\t2024-01-06T21:00\t32212254723\t30.0 GB\toff");
  EXPECT_EQ(lines[17],
            u"recording\t7\t24-01-08-21-00-00-0-ch\tタブ\u2409の番組\t2024-01-08T21:00\t8589934592\t8.0 GB\t"
            u"protected");
}

TEST(VostrelListLargest, JsonAndCsvAreTheRecordsAsFormatPrintsThem) {
  LargestCase c;
  const ProgramRun all = c.f.runs.list({u"--format", u"json"});
  ASSERT_EQ(all.exit_status, 0) << all.err;
  const json records = json::parse(all.out);

  const ProgramRun run = c.f.runs.list({u"--largest", u"3", u"--format", u"json"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(json::parse(run.out), json::array({records[5], records[20], records[23]}));

  const ProgramRun all_csv = c.f.runs.list({u"--format", u"csv", u"--cp932"});
  const ProgramRun csv = c.f.runs.list({u"--largest", u"3", u"--format", u"csv", u"--cp932"});
  ASSERT_EQ(csv.exit_status, 0) << csv.err;
  const auto all_rows = parse_csv(all_csv.out);
  ASSERT_EQ(all_rows.size(), 25u);
  EXPECT_EQ(parse_csv(csv.out), (std::vector{all_rows[0], all_rows[6], all_rows[21], all_rows[24]}));
}

}  // namespace
}  // namespace vostrel::test
