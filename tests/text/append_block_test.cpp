// Appending a block: all of it or nothing. A write that fails part-way is
// made on Linux by the file size limit; on Windows by a byte range that
// another handle holds locked past the file's end (Wine does not enforce
// such locks on writes, so there the case is skipped).
#include "text/append_block.h"

#include <gtest/gtest.h>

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

TEST(AppendBlock, CreatesTheFileThenAppendsAtItsEnd) {
  test::TempFolder dir;
  const Text path = dir / u"vostrel.log";
  EXPECT_EQ(append_block(path, "one\r\n"), AppendOutcome::appended);
  EXPECT_EQ(append_block(path, "two\r\nthree\r\n"), AppendOutcome::appended);
  EXPECT_EQ(dir.read(u"vostrel.log"), "one\r\ntwo\r\nthree\r\n");
}

TEST(AppendBlock, AFolderOfThatNameCannotBeOpened) {
  test::TempFolder dir;
  dir.make_folder(u"vostrel.log");
  EXPECT_EQ(append_block(dir / u"vostrel.log", "x\r\n"), AppendOutcome::cannot_open);
  EXPECT_TRUE(dir.entries(u"vostrel.log").empty());
  EXPECT_EQ(append_block(dir / u"missing\\vostrel.log", "x\r\n"), AppendOutcome::cannot_open);
}

constexpr std::string_view kOldLog = "old block\r\n";

#ifdef _WIN32
// Locks bytes beyond the file's end, where an append must write.
class PartWayFailure {
 public:
  explicit PartWayFailure(const Text& path)
      : handle_(CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(kOldLog.size() + 8);
    ok_ = handle_ != INVALID_HANDLE_VALUE &&
          LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 4, 0, &at);
  }
  ~PartWayFailure() { CloseHandle(handle_); }
  bool ready() const { return ok_; }
  static bool possible() { return !GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"); }

 private:
  HANDLE handle_;
  bool ok_ = false;
};
#else
// Lets a file grow no more than a few bytes past the old block.
class PartWayFailure {
 public:
  explicit PartWayFailure(const Text&) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = kOldLog.size() + 8;
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ok_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~PartWayFailure() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  bool ready() const { return ok_; }
  static bool possible() { return true; }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
  bool ok_ = false;
};
#endif

TEST(AppendBlock, AWriteFailingPartWayLeavesTheFileAsItWas) {
  if (!PartWayFailure::possible()) GTEST_SKIP() << "byte-range locks do not stop writes under Wine";
  test::TempFolder dir;
  const Text path = dir.write(u"vostrel.log", kOldLog);
  {
    PartWayFailure failure(path);
    ASSERT_TRUE(failure.ready());
    EXPECT_EQ(append_block(path, "a block longer than the room that is left\r\n"), AppendOutcome::write_failed);
  }
  EXPECT_EQ(dir.read(u"vostrel.log"), kOldLog);
}

}  // namespace
}  // namespace vostrel
