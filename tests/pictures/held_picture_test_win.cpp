// Windows: the pictures' files as another program sees them while they are
// read. One held open without sharing is an unreadable picture that says
// why; and the reading never holds a file past its read.
#include <gtest/gtest.h>
#include <windows.h>

#include "pictures/chapter_pictures.h"
#include "pictures/picture_test_support.h"
#include "support/temp_folder.h"
#include "text/wide.h"

namespace vostrel {
namespace {

using test::TempFolder;

class HeldFile {
 public:
  HeldFile(const Text& path, DWORD share)
      : handle_(CreateFileW(wide(path), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() {
    if (opened()) CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

Text make_pictures(const TempFolder& dir, int count) {
  dir.make_folder(u"r\\ChpBmp0000");
  for (int i = 0; i < count; ++i) {
    dir.write(u"r\\ChpBmp0000\\000" + Text(1, static_cast<char16_t>(u'0' + i)) + u".bmp", test::small_bmp(0x00FF00));
  }
  return dir / u"r";
}

TEST(HeldPicture, HeldWithoutSharingItIsUnreadableWithTheSystemsReason) {
  TempFolder dir;
  const Text folder = make_pictures(dir, 3);
  const HeldFile held(folder + u"\\ChpBmp0000\\0001.bmp", 0);
  ASSERT_TRUE(held.opened());
  test::ReadPictures read;
  std::atomic<bool> stop{false};
  ASSERT_EQ(read_recording_pictures(folder, {16, 9}, stop, read), ReadingEnd::done);
  ASSERT_EQ(read.pictures.size(), 3u);
  EXPECT_TRUE(read.pictures[0].ok());
  EXPECT_EQ(read.pictures[1].fault, PictureFault::cannot_open);
  // "開けません（...）" with the system's words for a sharing violation.
  const Text& reason = read.pictures[1].reason;
  EXPECT_EQ(reason.rfind(u"開けません（", 0), 0u) << to_utf8(reason);
  EXPECT_GT(reason.size(), Text(u"開けません（）").size()) << to_utf8(reason);
  EXPECT_TRUE(read.pictures[2].ok());
}

TEST(HeldPicture, EachFileIsClosedBeforeItsTileIsHandedOn) {
  TempFolder dir;
  const Text folder = make_pictures(dir, 3);
  test::ReadPictures read;
  std::vector<bool> free_when_handed_on;
  read.after_each = [&] {
    // The file of the picture just handed on is closed: opened for itself alone.
    const size_t i = read.indexes.back();
    const HeldFile alone(read.listing.pictures[i].path, 0);
    free_when_handed_on.push_back(alone.opened());
  };
  std::atomic<bool> stop{false};
  ASSERT_EQ(read_recording_pictures(folder, {16, 9}, stop, read), ReadingEnd::done);
  EXPECT_EQ(free_when_handed_on, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace vostrel
