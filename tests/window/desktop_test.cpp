// The real desktop services where the tests can let them act: the recycle
// bin and the permanent deletion really remove a recording folder. Under
// Wine the recycle bin is the XDG trash in the prefix's home, on the same
// file system as the test folders.
#include <gtest/gtest.h>

#include <random>

#include "catalogue/folder_entries.h"
#include "catalogue/recording_folder.h"
#include "support/temp_folder.h"
#include "text/wide.h"
#include "window/shell/desktop.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class RealDesktop : public ::testing::Test {
 protected:
  // A recording folder with a name no earlier run left in the trash.
  Text make_recording() {
    std::random_device random;
    name_ = u"12-03-05-10-43-00-Test" + Text(1, static_cast<char16_t>(u'a' + random() % 26)) +
            Text(1, static_cast<char16_t>(u'a' + random() % 26)) + Text(1, static_cast<char16_t>(u'a' + random() % 26));
    const Text folder = work.make_folder(name_ + u"\\ChpBmp0000");
    work.write(name_ + u"\\ChpBmp0000\\0001.bmp", "picture");
    work.write(name_ + u"\\" + name_ + u".mpg", "video");
    work.write(name_ + u"\\" + name_ + u"-0.gno", "<title>t</title>");
    return work / name_;
  }

  TempFolder work;
  Text name_;
  WindowsDesktop desktop;
};

TEST_F(RealDesktop, RecyclingMovesTheFolderIntoTheRecycleBin) {
  if (!under_wine()) GTEST_SKIP() << "would fill the recycle bin of a real desktop";
  // Without the trash folder Wine would ask, with FOF_WANTNUKEWARNING, before deleting for good.
  const Text trash = wine_trash_folder();
  ASSERT_FALSE(trash.empty());
  ASSERT_TRUE(path_present(trash + u"\\info"));
  const Text folder = make_recording();
  const Text sibling = work.make_folder(u"12-03-06-10-43-00-Beside");

  EXPECT_TRUE(desktop.recycle_folder(nullptr, folder).ok());
  EXPECT_FALSE(path_present(folder));
  const Text recycled = trash + u"\\files\\" + name_;
  EXPECT_TRUE(path_present(recycled + u"\\" + name_ + u".mpg"));
  EXPECT_TRUE(path_present(recycled + u"\\ChpBmp0000\\0001.bmp"));
  EXPECT_TRUE(path_present(sibling));

  delete_folder_for_good(recycled);
  DeleteFileW(wide(trash + u"\\info\\" + name_ + u".trashinfo"));
}

TEST_F(RealDesktop, PermanentDeletionRemovesTheFolderUnlessAFileIsInUse) {
  const Text folder = make_recording();
  const Text video = folder + u"\\" + name_ + u".mpg";
  const HANDLE held = CreateFileW(wide(video), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const FolderDeletion refused = desktop.delete_folder(folder);
  EXPECT_FALSE(refused.gone);
  // It says which file stopped it and why, for the batch deletion's summary.
  EXPECT_EQ(refused.stuck_path, video);
  EXPECT_EQ(refused.error, uint32_t{ERROR_SHARING_VIOLATION});
  EXPECT_FALSE(system_error_text(refused.error).empty());
  CloseHandle(held);
  EXPECT_EQ(work.read(name_ + u"\\" + name_ + u"-0.gno"), "<title>t</title>");

  EXPECT_TRUE(desktop.delete_folder(folder).gone);
  EXPECT_FALSE(path_present(folder));
  EXPECT_TRUE(work.entries().empty());
}

TEST_F(RealDesktop, TheSingleInstanceAnswerStaysTheSame) {
  // The startup sequence asks again after a failed deletion; a stale error
  // code must not turn the answer into "another copy runs".
  const bool first = desktop.another_copy_running();
  SetLastError(ERROR_ALREADY_EXISTS);
  EXPECT_EQ(desktop.another_copy_running(), first);
}

}  // namespace
}  // namespace vostrel::test
