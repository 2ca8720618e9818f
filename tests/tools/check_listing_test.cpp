// The check against a record folder whose listing stops part-way, run in the
// lister's own code in this process, where the file layer's test seam reaches.
#include <gtest/gtest.h>

#include "settings/settings.h"
#include "text/codepage.h"
#include "text/file_faults.h"
#include "tools/check_folder.h"
#include "tools/lister/check_report.h"

namespace vostrel::test {
namespace {

struct CheckRun {
  int status;
  std::string err;
};

CheckRun check_in(const CheckFolder& f, const tools::ListOptions& options) {
  const InWorkingFolder here(f.runs.folder().path());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = tools::check_record_folder(options, Settings{}, f.runs.record_folder());
  testing::internal::GetCapturedStdout();
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(VostrelListCheck, AListingThatStopsPartWayChecksNothingAndPrunesNothing) {
  CheckFolder f;
  f.add(u"20-01-01-10-00-00-0-first", CheckFolder::metadata(u"A"));
  f.add(u"20-01-02-10-00-00-0-second", CheckFolder::metadata(u"B"));
  const Text rec = f.runs.record_folder();
  // Good lines of both folders: against a listing of the first folder alone,
  // the second's would look stale.
  const std::string cache = encode_cp932(rec + u"\\20-01-01-10-00-00-0-first,A 20/01/01 10:00 ,off\r\n" + rec +
                                         u"\\20-01-02-10-00-00-0-second,B 20/01/02 10:00 ,off\r\n");
  f.runs.folder().write(u"vostrel.tmp", cache);
  tools::ListOptions prune;
  prune.prune_cache = true;
  EXPECT_EQ(check_in(f, prune).status, 0);

  inject_unlistable_folder(rec);
  const CheckRun run = check_in(f, prune);
  inject_unlistable_folder(u"");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("could not be read to its end, so nothing was checked and nothing removed"), std::string::npos)
      << run.err;
  EXPECT_EQ(f.runs.folder().read(u"vostrel.tmp"), cache);
}

}  // namespace
}  // namespace vostrel::test
