// Saving the cache, state and metadata files when the file system fails: the
// save reports it, the old file stays byte for byte and no temporary file is
// left. Each fault is made real where the platform allows it (a small tmpfs,
// full or read-only, where mounting is allowed; a file held open without
// sharing under Windows; the process's file size limit on Linux), else it is
// injected at the file layer.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "catalogue/cache_list.h"
#include "catalogue/metadata.h"
#include "settings/state_file.h"
#include "support/temp_folder.h"
#include "text/file_faults.h"

#ifdef _WIN32
#include <windows.h>

#include "text/wide.h"
#else
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "text/native_path.h"
#endif

namespace vostrel {
namespace {

enum class Fault { disk_full, read_only_folder, file_size_limit, held_without_sharing, target_is_folder };

struct SavedFile {
  const char* what;  // in the test's name
  TextView name;
  std::string_view old_bytes;
  std::function<bool(const Text& path)> save;
  // True when loading the path gives nothing (the target is a folder).
  std::function<bool(const Text& path)> loads_nothing;
};

const SavedFile kSavedFiles[] = {
    {"Cache", u"vostrel.tmp", "D:\\TV\\a,old,off\r\n",
     [](const Text& path) {
       CacheList cache;
       cache.add(u"D:\\TV\\a,a new line longer than the old one,off");
       return cache.save(path);
     },
     [](const Text& path) {
       CacheList cache;
       cache.load(path);
       return cache.count() == 0;
     }},
    {"State", u"vostrel.ini2", "top=1\r\nleft=2\r\nwidt=3000\r\nheig=4\r\n",
     [](const Text& path) { return write_state_file(path, 1500, 1200, 9000, 6000, {u"新番組"}, {u"新番組 key"}); },
     [](const Text& path) {
       int values = 0;
       read_state_file(path, [&](const StateValue&) { return ++values > 0; });
       return values == 0;
     }},
    {"Metadata", u"a-0.gno", "<title>old</title>\r\n<protect>1</protect>\r\n",
     [](const Text& path) { return write_metadata_text(path, u"<title>新しい題名</title><protect>0</protect>"); },
     [](const Text& path) {
       const MetadataText read = read_metadata_text(path);
       return !read.ok && read.text.empty();
     }},
};

// Holds a fault for as long as it lives.
class Arranged {
 public:
  virtual ~Arranged() = default;
};

class InjectedFault : public Arranged {
 public:
  explicit InjectedFault(FileFault fault) { inject_file_fault(fault); }
  ~InjectedFault() override { inject_file_fault(FileFault::none); }
};

#ifdef _WIN32
class HeldWithoutSharing : public Arranged {
 public:
  explicit HeldWithoutSharing(const Text& path)
      : handle_(CreateFileW(wide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "cannot hold the file";
  }
  ~HeldWithoutSharing() override { CloseHandle(handle_); }

 private:
  HANDLE handle_;
};
#else
// Mounts go into a mount namespace of the test's own, so that nothing stays
// mounted on the machine whatever becomes of the test.
bool may_mount() {
  static const bool allowed =
      ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return allowed;
}

// A tmpfs of 64 KiB over a folder, unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const Text& folder) : folder_(native_path(folder)) {
    mounted_ = may_mount() && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

  // Fills every free byte with one file; true when the disk is full.
  bool fill(const char* filler_name) const {
    const int fd = ::open((folder_ + "/" + filler_name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string block(4096, 'x');
    bool full = false;
    for (int i = 0; i < 1000 && !full; ++i) full = ::write(fd, block.data(), block.size()) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
  }
  bool make_read_only() const {
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

class FileSizeLimit : public Arranged {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit tiny = old_;
    tiny.rlim_cur = 4;
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0) << std::strerror(errno);
  }
  ~FileSizeLimit() override {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};
#endif

const char* fault_name(Fault fault) {
  switch (fault) {
    case Fault::disk_full:
      return "DiskFull";
    case Fault::read_only_folder:
      return "ReadOnlyFolder";
    case Fault::file_size_limit:
      return "FileSizeLimit";
    case Fault::held_without_sharing:
      return "HeldWithoutSharing";
    case Fault::target_is_folder:
      return "TargetIsFolder";
  }
  return "";
}

void PrintTo(Fault fault, std::ostream* out) { *out << fault_name(fault); }

class FailedSave : public ::testing::TestWithParam<std::tuple<Fault, int>> {
 protected:
  Fault fault() const { return std::get<0>(GetParam()); }
  const SavedFile& file() const { return kSavedFiles[std::get<1>(GetParam())]; }

  void note_injected(const char* what) {
    std::cout << "[   NOTE   ] " << what << " injected at the file layer: no tmpfs can be mounted here\n";
  }

  test::TempFolder dir;
};

TEST_P(FailedSave, ReportsItAndLeavesTheOldFileAlone) {
  const SavedFile& saved = file();
  const Text work = dir.make_folder(u"work");
  const Text target = work + u"\\" + Text(saved.name);
  const char* const kFiller = "filler";

#ifndef _WIN32
  SmallDisk disk(work);
#endif
  if (fault() == Fault::target_is_folder) {
    dir.make_folder(u"work\\" + Text(saved.name));
    dir.write(u"work\\" + Text(saved.name) + u"\\inside", saved.old_bytes);
  } else {
    dir.write(u"work\\" + Text(saved.name), saved.old_bytes);
  }

  std::unique_ptr<Arranged> arranged;
  switch (fault()) {
    case Fault::disk_full:
#ifndef _WIN32
      if (disk.mounted()) {
        ASSERT_TRUE(disk.fill(kFiller));
        break;
      }
      note_injected("the full disk is");
#endif
      arranged = std::make_unique<InjectedFault>(FileFault::disk_full);
      break;
    case Fault::read_only_folder:
#ifndef _WIN32
      if (disk.mounted()) {
        ASSERT_TRUE(disk.make_read_only());
        break;
      }
      note_injected("the read-only folder is");
#endif
      // Root writes whatever the permission bits say, and Windows lets no
      // test take its own write access away under Wine.
      arranged = std::make_unique<InjectedFault>(FileFault::read_only);
      break;
    case Fault::file_size_limit:
#ifdef _WIN32
      GTEST_SKIP() << "Windows has no file size limit per process";
#else
      arranged = std::make_unique<FileSizeLimit>();
#endif
      break;
    case Fault::held_without_sharing:
#ifdef _WIN32
      arranged = std::make_unique<HeldWithoutSharing>(target);
#else
      GTEST_SKIP() << "Linux has no share modes: a file held open never stops its replacement";
#endif
      break;
    case Fault::target_is_folder:
      break;
  }

  EXPECT_FALSE(saved.save(target));
  arranged.reset();

  if (fault() == Fault::target_is_folder) {
    EXPECT_EQ(dir.read(u"work\\" + Text(saved.name) + u"\\inside"), saved.old_bytes);
    EXPECT_TRUE(saved.loads_nothing(target));
  } else {
    EXPECT_EQ(dir.read(u"work\\" + Text(saved.name)), saved.old_bytes);
  }
  std::vector<Text> left = dir.entries(u"work");
  std::erase(left, Text(kFiller, kFiller + 6));
  EXPECT_EQ(left, std::vector<Text>{Text(saved.name)}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    SavedFiles, FailedSave,
    ::testing::Combine(::testing::Values(Fault::disk_full, Fault::read_only_folder, Fault::file_size_limit,
                                         Fault::held_without_sharing, Fault::target_is_folder),
                       ::testing::Range(0, static_cast<int>(std::size(kSavedFiles)))),
    [](const ::testing::TestParamInfo<std::tuple<Fault, int>>& info) {
      return std::string(fault_name(std::get<0>(info.param))) + kSavedFiles[std::get<1>(info.param)].what;
    });

}  // namespace
}  // namespace vostrel
