// The reports of what fills the disk when the record folder has nothing in
// it or cannot be read to its end: exit status 1 and no report at all, which
// a plan's shortfall (4) never hides.
#include <gtest/gtest.h>

#include <functional>

#include "settings/settings.h"
#include "text/file_faults.h"
#include "tools/drive_figures.h"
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

}  // namespace
}  // namespace vostrel::test
