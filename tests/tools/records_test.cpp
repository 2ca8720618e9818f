/*
 * Checks the JSON and CSV listings of vostrel-list against one table of expected values for four
 * recordings. RecordFolder writes the settings file and the recordings into a ToolRuns folder, and
 * expected_records builds the records the listing should give. Each test runs the tool, parses its
 * output and compares it field by field with that table. The records come out in name order, not
 * in the order they were added, and the CSV test reads the same keys in the same order as the
 * JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "text/codepage.h"
#include "text/lines.h"
#include "tools/csv_reader.h"
#include "tools/tool_runs.h"

namespace vostrel::test {
namespace {

using nlohmann::json;

// Four recordings: a full one whose title holds a line break, a quote and a
// comma; one without a metadata file or video; one whose name code page 932
// cannot hold, still recording; one whose metadata file lacks its protect
// and file name and whose title is empty.
class RecordFolder {
 public:
  RecordFolder() {
    // The settings file points Dir at the record folder, so each run lists the recordings added
    // below.
    EXPECT_TRUE(write_lines(runs.folder() / u"vostrel.ini", {u"Dir=" + runs.record_folder(), u"列長12"}));
    add(u"20-01-01-10-00-00-0-full",
        // A LF alone is no line end: it stays in the title.
        encode_cp932(u"<title>一行目\n\"引用\",カンマ</title>\r\n<supplement>補足</supplement>\r\n"
                     u"<protect>1</protect><filename>full.mpg</filename>"),
        3);
    // No metadata and no video: every field read from those files is null, and 30 February in the
    // name gives no start either.
    add(u"20-02-30-10-00-00-0-bare", std::nullopt, std::nullopt);
    // Protect 65535 gives status recording, and a video of 0 bytes gives video_bytes 0, not null.
    add(u"20-01-03-10-00-00-0-Ünï📺", encode_cp932(u"<title>T</title><protect>65535</protect>"), 0);
    add(u"20-13-04-10-00-00-0-partial",
        encode_cp932(u"<start_date>20211231</start_date><start_hhmmss>235900</start_hhmmss><title></title>"), 5);
  }

  // Makes the recording's ChpBmp0000 folder, then writes the metadata file only when given and a
  // video of that many 'v' bytes only when given, so video_bytes equals the count passed.
  void add(TextView name, std::optional<std::string> metadata, std::optional<size_t> video) const {
    const Text folder = u"rec\\" + Text(name);
    runs.folder().make_folder(folder + u"\\ChpBmp0000");
    if (metadata) runs.folder().write(folder + u"\\" + Text(name) + u"-0.gno", *metadata);
    if (video) runs.folder().write(folder + u"\\" + Text(name) + u".mpg", std::string(*video, 'v'));
  }

  ToolRuns runs;
};

// The folder names in the order the listing gives them, which is their sorted order.
const char* const kNames[] = {"20-01-01-10-00-00-0-full", "20-01-03-10-00-00-0-Ünï📺", "20-02-30-10-00-00-0-bare",
                              "20-13-04-10-00-00-0-partial"};

json expected_records(const Text& record_folder) {
  const std::string rec = to_utf8(record_folder) + "\\";
  return json::array({
      {{"index", 0}, {"folder", rec + kNames[0]}, {"name", kNames[0]}, {"title", "一行目\n\"引用\",カンマ"},
       {"supplement", "補足"}, {"protect", 1}, {"status", "protected"}, {"start", "2020-01-01T10:00"},
       {"line", "一行目\n\"引.." "20/01/01 10:00 0000    "}, {"video_bytes", 3}, {"file_name", "full.mpg"}},
      {{"index", 1}, {"folder", rec + kNames[1]}, {"name", kNames[1]}, {"title", "T"}, {"supplement", nullptr},
       {"protect", 65535}, {"status", "recording"}, {"start", "2020-01-03T10:00"},
       {"line", "T           20/01/03 10:00 0001 Rec"}, {"video_bytes", 0}, {"file_name", nullptr}},
      {{"index", 2}, {"folder", rec + kNames[2]}, {"name", kNames[2]}, {"title", nullptr}, {"supplement", nullptr},
       {"protect", nullptr}, {"status", "no-metadata"}, {"start", nullptr},
       {"line", ".0-bare     --/--/-- --:-- 0002 gno"}, {"video_bytes", nullptr}, {"file_name", nullptr}},
      // Month 13 in the name: the start date of the metadata file.
      {{"index", 3}, {"folder", rec + kNames[3]}, {"name", kNames[3]}, {"title", ""}, {"supplement", nullptr},
       {"protect", nullptr}, {"status", "no-metadata"}, {"start", "2021-12-31T23:59"},
       {"line", "            21/12/31 23:59 0003 gno"}, {"video_bytes", 5}, {"file_name", nullptr}},
  });
}

TEST(VostrelListFormat, JsonHoldsEveryFieldAndNullWhereThereIsNoValue) {
  RecordFolder f;
  const ProgramRun run = f.runs.list({u"--format", u"json"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(json::parse(run.out), expected_records(f.runs.record_folder()));
  EXPECT_EQ(f.runs.folder().entries(), (std::vector<Text>{u"rec", u"vostrel.ini"})) << "no cache file is written";

  // Only record 1 has 20/01/03 in its line; a text found nowhere gives an empty array, not empty
  // output.
  const ProgramRun found = f.runs.list({u"--format", u"json", u"--find", u"20/01/03"});
  ASSERT_EQ(found.exit_status, 0) << found.err;
  EXPECT_EQ(json::parse(found.out), json::array({expected_records(f.runs.record_folder())[1]}));
  const ProgramRun none = f.runs.list({u"--format", u"json", u"--find", u"nothing"});
  EXPECT_EQ(none.out, "[]\n");
}

TEST(VostrelListFormat, CsvHoldsTheSameFieldsQuotedWhereNeeded) {
  RecordFolder f;
  const ProgramRun run = f.runs.list({u"--format", u"csv"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  // UTF-8 CSV begins with a byte-order mark; the rows after it are one header and four records.
  ASSERT_EQ(run.out.substr(0, 3), "\xEF\xBB\xBF");
  const auto rows = parse_csv(std::string_view(run.out).substr(3));
  ASSERT_EQ(rows.size(), 5u);
  const json records = expected_records(f.runs.record_folder());
  const std::vector<std::string> keys = {"index", "folder", "name",  "title", "supplement", "protect",
                                         "status", "start",  "line", "video_bytes", "file_name"};
  for (size_t k = 0; k < keys.size(); ++k) {
    EXPECT_EQ(rows[0][k].first, keys[k]);
    for (size_t r = 0; r < records.size(); ++r) {
      SCOPED_TRACE(keys[k] + " of " + std::to_string(r));
      const json& value = records[r][keys[k]];
      // Each field is its text and whether it was quoted. A null is an empty unquoted field and an
      // empty text a quoted one, so the two stay apart; numbers compare with their JSON text, such
      // as 65535.
      const std::pair<std::string, bool>& field = rows[r + 1][k];
      if (value.is_null()) {
        EXPECT_EQ(field, std::make_pair(std::string(), false));
      } else {
        EXPECT_EQ(field.first, value.is_string() ? value.get<std::string>() : value.dump());
        if (value == "") {
          EXPECT_TRUE(field.second) << "an empty text is \"\"";
        }
      }
    }
  }
  // Inside the quoted title the quotes are doubled and the LF is kept as it is.
  EXPECT_NE(run.out.find(",\"一行目\n\"\"引用\"\",カンマ\","), std::string::npos);

  // Code page 932: no byte-order mark; what it cannot hold becomes "?".
  const ProgramRun cp932 = f.runs.list({u"--format", u"csv", u"--cp932"});
  ASSERT_EQ(cp932.exit_status, 0) << cp932.err;
  const auto cp932_rows = parse_csv(cp932.out);
  ASSERT_EQ(cp932_rows.size(), 5u);
  EXPECT_EQ(decode_cp932(cp932_rows[1][3].first), u"一行目\n\"引用\",カンマ");
  // Row 2 is record 1 and column 2 its name: Ü and ï each become one '?', and the two UTF-16 units
  // of 📺 become two.
  EXPECT_EQ(decode_cp932(cp932_rows[2][2].first), u"20-01-03-10-00-00-0-?n???");
}

}  // namespace
}  // namespace vostrel::test
