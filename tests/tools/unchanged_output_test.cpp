// The lister's options that existed before the reports of what fills the
// disk print byte for byte what they printed then. Their output over a fixed
// record folder was captured once from that lister and is kept in golden/;
// the record folder's own path is "<rec>" there, and the free space, which
// is the machine's, "<free>".
//
// To capture again after a change that is meant to alter an output, run the
// test with VOSTREL_WRITE_GOLDEN=1: it then writes the files instead of
// comparing (and fails, so that such a run is never taken for a pass).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "text/codepage.h"
#include "text/file_io.h"
#include "tools/check_folder.h"

namespace vostrel::test {
namespace {

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

// Whatever follows `marker` up to the end of its line (or up to a character
// of `stop`) becomes "<free>".
void mask_after(std::string& s, std::string_view marker, std::string_view stop) {
  for (size_t at = 0; (at = s.find(marker, at)) != std::string::npos;) {
    at += marker.size();
    const size_t end = s.find_first_of(stop, at);
    s.replace(at, (end == std::string::npos ? s.size() : end) - at, "<free>");
  }
}

std::string normalised(std::string bytes, const Text& record_folder) {
  std::string rec = to_utf8(record_folder);
  std::string json_rec = rec;
  replace_all(json_rec, "\\", "\\\\");
  replace_all(bytes, json_rec, "<rec>");
  replace_all(bytes, rec, "<rec>");
  mask_after(bytes, ", free ", "\r\n");
  mask_after(bytes, "\"free_bytes\": ", ",\n}");
  return bytes;
}

Text golden_path(const char* name) {
  return beside_test_program(from_utf8(VOSTREL_GOLDEN_DIR) + u"/" + from_utf8(name));
}

// Thirty generated recordings (an empty video among them, the last still
// recording) and three written by hand: no metadata file, a title with a
// line break, a subfolder that the delete refuses.
class GoldenFolder {
 public:
  GoldenFolder() {
    const ProgramRun made = f.runs.make_recordings({u"--seed", u"6", u"rec", u"30"});
    EXPECT_EQ(made.exit_status, 0) << made.err;
    f.add(u"25-01-01-09-00-00-0-nometa", std::nullopt);
    f.add(u"25-01-02-09-00-00-0-lf", encode_cp932(u"<title>一行目\n二行目, \"引用\"</title>\n<supplement>補足\n"
                                                  u"続き</supplement>\n<protect>0</protect>\n"));
    f.runs.folder().make_folder(u"rec\\25-01-03-09-00-00-0-extra\\編集");
    f.add(u"25-01-03-09-00-00-0-extra", CheckFolder::metadata(u"ＮＨＫ杯（男子）"));
  }
  CheckFolder f;
};

TEST(VostrelListUnchanged, EveryExistingOutputIsAsItWas) {
  struct Case {
    const char* golden;
    std::vector<Text> arguments;
    int status;
  };
  const Case cases[] = {
      {"lines.txt", {}, 0},
      {"lines-cp932.txt", {u"--cp932"}, 0},
      {"find.txt", {u"--find", u"ニュース"}, 0},
      {"find-text.txt", {u"--find", u"ｹﾞｽﾄ", u"--find-text"}, 0},
      {"records.json", {u"--format", u"json"}, 0},
      {"records.csv", {u"--format", u"csv"}, 0},
      {"records-cp932.csv", {u"--format", u"csv", u"--cp932"}, 0},
      {"check.txt", {u"--check", u"--now", u"2030-01-01T00:00"}, 3},
      {"check.json", {u"--check", u"--format", u"json", u"--now", u"2030-01-01T00:00"}, 3},
      {"check-cp932.txt", {u"--check", u"--cp932", u"--now", u"2030-01-01T00:00"}, 3},
  };
  GoldenFolder golden;
  const ToolRuns& runs = golden.f.runs;
  const bool write = std::getenv("VOSTREL_WRITE_GOLDEN") != nullptr;
  const auto compare = [&](const char* name, const std::string& output) {
    SCOPED_TRACE(name);
    const std::string actual = normalised(output, runs.record_folder());
    if (write) {
      std::ofstream(file_system_path(golden_path(name)), std::ios::binary) << actual;
      ADD_FAILURE() << "written, not compared";
      return;
    }
    const FileBytes expected = read_file(golden_path(name));
    ASSERT_TRUE(expected.ok()) << to_utf8(golden_path(name));
    EXPECT_EQ(actual, expected.bytes);
  };
  for (const Case& c : cases) {
    const ProgramRun run = runs.list(c.arguments);
    EXPECT_EQ(run.exit_status, c.status) << c.golden << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.golden;
    compare(c.golden, run.out);
  }

  // The cache file that --save-cache writes, and the list that it answers.
  const ProgramRun saving = runs.list({u"--save-cache"});
  EXPECT_EQ(saving.exit_status, 0) << saving.err;
  compare("cache.tmp", runs.folder().read(u"vostrel.tmp"));
  const ProgramRun warm = runs.list();
  EXPECT_EQ(warm.exit_status, 0) << warm.err;
  compare("lines.txt", warm.out);
}

}  // namespace
}  // namespace vostrel::test
