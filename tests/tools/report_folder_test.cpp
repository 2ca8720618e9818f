// The reports of what fills the disk when the record folder has nothing in
// it or cannot be read to its end: exit status 1 and no report at all, which
// a plan's shortfall (4) never hides. And a video whose size cannot be read,
// through every report that reads the videos.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/folder_entries.h"
#include "settings/settings.h"
#include "text/file_faults.h"
#include "text/file_io.h"
#include "tools/drive_figures.h"
#include "tools/lister/check_report.h"
#include "tools/lister/list_records.h"
#include "tools/lister/largest_report.h"
#include "tools/lister/plan_report.h"
#include "tools/lister/space_report.h"
#include "tools/space_folder.h"

namespace vostrel::test {
namespace {

using Report = std::function<int(const tools::ListOptions&, const Settings&, const Text&)>;

struct ReportCase {
  const char* what;
  Report report;
  tools::ListOptions options;
  std::vector<Text> arguments;
};

std::vector<ReportCase> report_cases() {
  tools::ListOptions space, largest, plan;
  space.space = true;
  largest.largest = 20;
  plan.plan_free = 100 * kGiB;  // more than the folder holds: a shortfall
  return {
      {"--space", tools::print_space_report, space, {u"--space"}},
      {"--largest", tools::print_largest_report, largest, {u"--largest"}},
      {"--plan-free", tools::print_plan_report, plan, {u"--plan-free", u"100G"}},
  };
}

TEST(VostrelListReports, AListingThatStopsPartWayGivesNoReport) {
  SpaceFolder f;
  f.add(u"20-01-01-10-00-00-0-first", SpaceFolder::metadata(u"A"), kGiB);
  f.add(u"20-01-02-10-00-00-0-second", SpaceFolder::metadata(u"B"), kGiB);
  const FixedDrive drive(",,,");
  for (const ReportCase& c : report_cases()) {
    SCOPED_TRACE(c.what);
    inject_unlistable_folder(f.runs.record_folder());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = c.report(c.options, Settings{}, f.runs.record_folder());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    inject_unlistable_folder(u"");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(from_utf8(err),
              u"vostrel-list: " + f.runs.record_folder() + u" could not be read to its end, so there is no report\n");
  }
}

TEST(VostrelListReports, AnEmptyRecordFolderIsNothingToReport) {
  SpaceFolder f;
  const Text nothing =
      u"処理対象が見つかりません。\n" + f.runs.record_folder() + u"\n録画フォルダーを指定してください。\n";
  for (const ReportCase& c : report_cases()) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = f.runs.list(c.arguments);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(from_utf8(run.err), nothing);
  }
  // A bad option comes first.
  EXPECT_EQ(f.runs.list({u"--plan-free", u"100X"}).exit_status, 2);
}

// The size of one video cannot be had (a denied look, as a share may
// answer): that recording is neither without a video nor empty, counts in no
// figure and is never proposed, and each report that asks its size says so.
TEST(VostrelListReports, AVideoWhoseSizeCannotBeReadIsToldAndCountedNowhere) {
  SpaceFolder f;
  f.add(u"20-01-01-10-00-00-0-known", SpaceFolder::metadata(u"A"), kGiB);
  const Text unknown = f.add(u"20-01-02-10-00-00-0-unknown", SpaceFolder::metadata(u"B"), kGiB);
  const Text video = unknown + u"\\20-01-02-10-00-00-0-unknown.mpg";
  const FixedDrive drive(",,,");
  inject_unreadable_size(video);
  const Text told = u"vostrel-list: the size of 20-01-02-10-00-00-0-unknown.mpg cannot be read (" +
                    system_error_text(query_file_size(video).error) + u"), so it is counted nowhere\n";
  tools::ListOptions space, largest, plan, json, check;
  space.space = true;
  largest.largest = 20;
  plan.plan_free = 100 * kGiB;
  json.format = tools::ListOptions::Format::json;
  check.check = true;
  struct Case {
    const char* what;
    Report report;
    tools::ListOptions options;
    std::vector<Text> out_holds;
    std::vector<Text> out_lacks;
    Text err;
  };
  const Case cases[] = {
      {"--space", tools::print_space_report, space, {u"recordings\t2\t1073741824\t1.0 GB\n"}, {}, told},
      {"--largest", tools::print_largest_report, largest, {u"0-known"}, {u"0-unknown"}, told},
      {"--plan-free", tools::print_plan_report, plan, {u"0-known"}, {u"0-unknown"}, u""},
      {"--format json", tools::print_records, json, {u"\"video_bytes\":null"}, {}, told},
      {"--check",
       tools::check_record_folder,
       check,
       {u"video-unknown\t20-01-02-10-00-00-0-unknown\tthe size of 20-01-02-10-00-00-0-unknown.mpg cannot be read: ",
        u"summary\t1 finding: video-unknown 1\tvideo 1.0 GB, "},
       {u"no-video", u"empty-video"},
       u""},
  };
  const InWorkingFolder here(f.runs.folder().path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    c.report(c.options, Settings{}, f.runs.record_folder());
    const Text out = from_utf8(testing::internal::GetCapturedStdout());
    const Text err = from_utf8(testing::internal::GetCapturedStderr());
    for (const Text& part : c.out_holds) EXPECT_NE(out.find(part), Text::npos) << to_utf8(part) << "\n" << to_utf8(out);
    for (const Text& part : c.out_lacks) EXPECT_EQ(out.find(part), Text::npos) << to_utf8(part) << "\n" << to_utf8(out);
    EXPECT_EQ(err, c.err);
  }
  inject_unreadable_size({});
}

}  // namespace
}  // namespace vostrel::test
