// A recording whose video is larger than 4 GiB, which a 32-bit size_t cannot
// hold: its size is taken in 64 bits, and the recording lists as any other.
#include <gtest/gtest.h>

#include "text/codepage.h"
#include "text/file_io.h"
#include "tools/make-recordings/sparse_file.h"
#include "tools/make-recordings/tool_paths.h"
#include "tools/tool_runs.h"

namespace vostrel::test {
namespace {

TEST(LargeVideo, FiveGibibytesAreSizedExactlyAndTheRecordingIsListed) {
  ToolRuns runs;
  const Text name = u"12-03-05-10-43-00-Long";
  const Text folder = runs.folder().make_folder(u"rec\\" + name);
  runs.folder().make_folder(u"rec\\" + name + u"\\ChpBmp0000");
  runs.folder().write(u"rec\\" + name + u"\\" + name + u"-0.gno",
                      encode_cp932(u"<title>長時間</title>\r\n<supplement></supplement>\r\n<protect>0</protect>\r\n"
                                   u"<filename>" + name + u".mpg</filename>\r\n"));
  // Past 4 GiB by a few bytes, so that a size cut to 32 bits reads as 3.
  constexpr unsigned long long kVideo = (5ull << 30) + 3;
  tools::write_sparse_file(tools::to_fs_path(folder + u"\\" + name + u".mpg"), kVideo);
  EXPECT_EQ(file_size(folder + u"\\" + name + u".mpg"), kVideo);

  runs.folder().write(u"vostrel.ini", encode_cp932(u"Dir=" + runs.record_folder() + u"\r\n列長10\r\n"));
  const ProgramRun run = runs.list();
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_NE(run.out.find(to_utf8(u"長時間")), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vostrel::test
