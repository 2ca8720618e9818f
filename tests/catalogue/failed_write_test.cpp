// A write that fails part-way must leave the old metadata or cache file byte
// for byte. Both platforms make a write fail their own way: Windows through a
// file held open without sharing (a player holding a recording), Linux
// through the file size limit, which binds even where permissions do not.
#include <gtest/gtest.h>

#include "catalogue/cache_list.h"
#include "catalogue/metadata.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "text/wide.h"
#else
#include <sys/resource.h>

#include <csignal>
#endif

namespace vostrel {
namespace {

constexpr std::string_view kOldMetadata = "<title>old</title>\r\n<protect>1</protect>\r\n";
constexpr std::string_view kOldCache = "D:\\TV\\a,old,off\r\n";

#ifdef _WIN32
class WriteBlocker {
 public:
  explicit WriteBlocker(const Text& path)
      : handle_(CreateFileW(wide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~WriteBlocker() { CloseHandle(handle_); }
  bool holding() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};
#else
class WriteBlocker {
 public:
  explicit WriteBlocker(const Text&) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit tiny = old_;
    tiny.rlim_cur = 4;
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ok_ = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
  }
  ~WriteBlocker() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  bool holding() const { return ok_; }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
  bool ok_ = false;
};
#endif

TEST(FailedWrite, LeavesTheOldFilesAsTheyWere) {
  test::TempFolder dir;
  const Text metadata = dir.write(u"a-0.gno", kOldMetadata);
  const Text cache_file = dir.write(u"vostrel.tmp", kOldCache);
  CacheList cache;
  cache.add(u"D:\\TV\\a,a new line longer than the old one,off");
  {
    WriteBlocker metadata_blocker(metadata);
    WriteBlocker cache_blocker(cache_file);
    ASSERT_TRUE(metadata_blocker.holding() && cache_blocker.holding());
    EXPECT_FALSE(write_metadata_text(metadata, u"<title>new title</title><protect>0</protect>"));
    EXPECT_FALSE(cache.save(cache_file));
  }
  EXPECT_EQ(dir.read(u"a-0.gno"), kOldMetadata);
  EXPECT_EQ(dir.read(u"vostrel.tmp"), kOldCache);
#ifndef _WIN32
  // No temporary file is left. Not checked under Wine, whose ReplaceFileW
  // leaves an empty rf*.tmp beside a target that is in use.
  EXPECT_EQ(dir.entries(), (std::vector<Text>{u"a-0.gno", u"vostrel.tmp"}));
#endif
}

}  // namespace
}  // namespace vostrel
