#include "text/file_io.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/file_faults.h"
#include "text/lines.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>

#include "text/native_path.h"
#endif

namespace vostrel {
namespace {

TEST(FileIo, ReadOfAFileLargerThanTheLimitKeepsNothing) {
  test::TempFolder dir;
  const Text path = dir.write(u"ten.txt", "0123456789");
  const FileBytes whole = read_file(path, 10);
  EXPECT_EQ(whole.status, ReadStatus::ok);
  EXPECT_EQ(whole.bytes, "0123456789");
  const FileBytes larger = read_file(path, 9);
  EXPECT_EQ(larger.status, ReadStatus::too_large);
  EXPECT_EQ(larger.bytes, "");
  EXPECT_EQ(read_file(path).bytes, "0123456789");  // no limit by default
}

TEST(FileIo, ReadsWholeFilesOfEverySizeAroundItsBlocks) {
  // A file is read into room for the size it had when opened, and on past
  // it: sizes at and around the blocks the reading uses.
  test::TempFolder dir;
  for (size_t size : {size_t{0}, size_t{1}, size_t{16383}, size_t{16384}, size_t{65536}, size_t{65537},
                      size_t{1} << 20}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    const std::string digits = std::to_string(size);
    const Text path = dir.write(u"f" + Text(digits.begin(), digits.end()), bytes);
    const FileBytes read = read_file(path);
    EXPECT_EQ(read.status, ReadStatus::ok) << size;
    EXPECT_TRUE(read.bytes == bytes) << size;
    EXPECT_EQ(read_file(path, size).status, ReadStatus::ok) << size;
    if (size > 0) {
      EXPECT_EQ(read_file(path, size - 1).status, ReadStatus::too_large) << size;
    }
  }
}

TEST(FileIo, ReadsAFilesStartAndKeepsTheSystemsErrorWhenItCannot) {
  test::TempFolder dir;
  const Text path = dir.write(u"ten.txt", "0123456789");
  EXPECT_EQ(read_file_start(path, 2).bytes, "01");
  EXPECT_EQ(read_file_start(path, 10).bytes, "0123456789");
  const FileBytes beyond = read_file_start(path, 64);
  EXPECT_EQ(beyond.status, ReadStatus::ok);
  EXPECT_EQ(beyond.bytes, "0123456789");
  EXPECT_EQ(beyond.error, 0u);
  for (const Text& unreadable : {dir / u"missing.bmp", dir.make_folder(u"folder.bmp")}) {
    SCOPED_TRACE(to_utf8(unreadable));
    for (const FileBytes& read : {read_file(unreadable), read_file_start(unreadable, 2)}) {
      EXPECT_EQ(read.status, ReadStatus::cannot_open);
      EXPECT_NE(read.error, 0u);
      EXPECT_TRUE(read.bytes.empty());
    }
  }
}

// A size query tells a file that is not there (or no file: a folder) from
// one whose size cannot be had: only the system's "no such file or folder"
// means none, any other failure leaves the size unknown with its error.
TEST(FileIo, ASizeQueryTellsNoFileFromAnUnknownSize) {
  test::TempFolder dir;
  dir.write(u"video.mpg", std::string(1234, 'v'));
  dir.write(u"empty.mpg", "");
  dir.make_folder(u"folder.mpg");
  dir.write(u"denied.mpg", "vvv");
  inject_unreadable_size(dir / u"denied.mpg");
  struct Case {
    Text path;
    std::optional<unsigned long long> bytes;
    bool unknown;
  };
  const Case cases[] = {
      {dir / u"video.mpg", 1234, false},
      {dir / u"empty.mpg", 0, false},
      {dir / u"missing.mpg", std::nullopt, false},
      {dir / u"missing\\video.mpg", std::nullopt, false},
      {dir / u"folder.mpg", std::nullopt, false},
      {dir / u"denied.mpg", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(to_utf8(c.path));
    const FileSize size = query_file_size(c.path);
    EXPECT_EQ(size.bytes, c.bytes);
    EXPECT_EQ(size.unknown(), c.unknown);
    EXPECT_EQ(size.error != 0, c.unknown);
  }
  inject_unreadable_size({});
  EXPECT_EQ(query_file_size(dir / u"denied.mpg").bytes, 3u);
#ifndef _WIN32
  // A real failure other than a missing file: a link that leads to itself.
  ASSERT_EQ(::symlink("loop.mpg", native_path(dir / u"loop.mpg").c_str()), 0);
  EXPECT_EQ(query_file_size(dir / u"loop.mpg").error, static_cast<uint32_t>(ELOOP));
#endif
}

#ifdef _WIN32
TEST(FileIo, OnlyRegularFilesAreOpened) {
  GTEST_SKIP() << "Windows has no FIFOs or device files that a path in a folder could name";
}
#else
// A FIFO would block open() until a peer comes; a device such as /dev/zero
// never ends. Neither is a file of the program's, whatever its name.
TEST(FileIo, OnlyRegularFilesAreOpened) {
  test::TempFolder dir;
  const Text fifo = dir / u"fifo.tmp";
  ASSERT_EQ(::mkfifo(native_path(fifo).c_str(), 0644), 0);
  const Text zero = dir / u"zero.gno";
  ASSERT_EQ(::symlink("/dev/zero", native_path(zero).c_str()), 0);
  const Text null = dir / u"null.ini";
  ASSERT_EQ(::symlink("/dev/null", native_path(null).c_str()), 0);
  const Text folder = dir.make_folder(u"folder.ini2");

  // Runs an operation on another thread. A FIFO that keeps it waiting in
  // open() is set free by opening its other end, and the case fails instead
  // of hanging the test.
  const auto without_hanging = [&](const char* what, const std::function<void()>& operation, int other_end) {
    auto done = std::async(std::launch::async, operation);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return;
    ADD_FAILURE() << what << " waits on the FIFO";
    const int fd = ::open(native_path(fifo).c_str(), other_end | O_NONBLOCK);
    done.wait();
    if (fd >= 0) ::close(fd);
  };

  for (const Text& path : {fifo, zero, null, folder}) {
    SCOPED_TRACE(to_utf8(path));
    without_hanging("read", [&] { EXPECT_EQ(read_file(path).status, ReadStatus::cannot_open); }, O_WRONLY);
    without_hanging("read the start", [&] { EXPECT_EQ(read_file_start(path, 2).status, ReadStatus::cannot_open); },
                    O_WRONLY);
    without_hanging("read as lines", [&] { EXPECT_EQ(read_lines(path).status, ReadStatus::cannot_open); }, O_WRONLY);
    without_hanging("append", [&] { EXPECT_FALSE(append_file(path, "x\r\n")); }, O_RDONLY);
    EXPECT_FALSE(file_exists(path));
  }
}
#endif

}  // namespace
}  // namespace vostrel
