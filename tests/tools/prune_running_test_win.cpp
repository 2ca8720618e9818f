// Windows: --prune-cache only while no vostrel can be running, which its
// single-instance mutex tells. Only "no such object" means that none runs.
#include <windows.h>

#include <functional>

#include "settings/single_instance.h"
#include "text/codepage.h"
#include "text/wide.h"
#include "tools/check_folder.h"

namespace vostrel::test {
namespace {

TEST(VostrelListPrune, RefusedUnlessTheWindowsMutexIsSurelyAbsent) {
  CheckFolder f;
  f.add(u"20-01-01-10-00-00-0-kept", CheckFolder::metadata(u"Kept"));
  const std::string rec = encode_cp932(f.runs.record_folder());
  const std::string kept = rec + "\\20-01-01-10-00-00-0-kept,Kept 20/01/01 10:00 ,off\r\n";
  const std::string cache = kept + rec + "\\20-01-01-10-00-00-0-gone,Gone 20/01/01 10:00 ,off\r\n";
  f.runs.folder().write(u"vostrel.tmp", cache);
  const Text name(kSingleInstanceMutexName);
  struct Case {
    const char* what;
    std::function<HANDLE()> hold;
    const char* message;
  };
  // The failure that matters most, access denied to a vostrel run as
  // administrator, cannot be made here: Wine lets a process open what it
  // made whatever the object's access list. An object of another kind by
  // that name makes OpenMutexW fail in another way than "not found".
  const Case cases[] = {
      {"a running vostrel", [&] { return CreateMutexW(nullptr, FALSE, wide(name)); }, "vostrel is running"},
      {"another kind of object by that name", [&] { return CreateEventW(nullptr, TRUE, FALSE, wide(name)); },
       "whether vostrel is running cannot be told"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HANDLE held = c.hold();
    ASSERT_NE(held, nullptr);
    const ProgramRun run = f.runs.list({u"--prune-cache"});
    CloseHandle(held);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(f.runs.folder().read(u"vostrel.tmp"), cache);
  }
  const ProgramRun run = f.runs.list({u"--prune-cache"});
  EXPECT_EQ(run.exit_status, 3) << run.err;
  EXPECT_EQ(f.runs.folder().read(u"vostrel.tmp"), kept);
}

}  // namespace
}  // namespace vostrel::test
