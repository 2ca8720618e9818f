// The foreign-subfolder check and the permanent deletion of a recording
// folder, on real folders; links are made natively, and under Wine by the
// host, so that the Windows walk meets them as reparse points.
#include "catalogue/recording_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/folder_entries.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "text/wide.h"
#endif

namespace vostrel {
namespace {

bool path_present(const Text& path) { return path_presence(path).presence == Presence::present; }

namespace fs = std::filesystem;

using test::fs_path;

class RecordingFolder : public ::testing::Test {
 protected:
  // A recording as mAgicTV leaves it, under "rec\name".
  Text make_recording(const Text& name = u"12-03-05-10-43-00-News") {
    const Text folder = dir.make_folder(u"rec\\" + name);
    dir.write(u"rec\\" + name + u"\\" + name + u"-0.gno", "<title>t</title>");
    dir.write(u"rec\\" + name + u"\\" + name + u".mpg", "video");
    dir.make_folder(u"rec\\" + name + u"\\ChpBmp0000");
    dir.write(u"rec\\" + name + u"\\ChpBmp0000\\0001.bmp", "picture");
    return folder;
  }
  // False (and the test is skipped by the caller) where links cannot be made.
  bool make_link(const Text& link, const Text& target, bool to_folder = true) {
    return test::make_link(link, target, to_folder);
  }
  // Something outside the recording that a followed link would reach.
  Text make_outside() {
    dir.make_folder(u"outside\\deeper\\deepest");
    dir.write(u"outside\\keep.txt", "the user's other data");
    return dir / u"outside";
  }
  void expect_outside_intact() {
    EXPECT_EQ(dir.read(u"outside\\keep.txt"), "the user's other data");
    EXPECT_TRUE(path_present(dir / u"outside\\deeper\\deepest"));
  }

  test::TempFolder dir;
};

TEST_F(RecordingFolder, ADeletionNeverFollowsALink) {
  const Text folder = make_recording();
  const Text outside = make_outside();
  if (!make_link(folder + u"\\ChpBmp0000\\away", outside)) GTEST_SKIP() << "no links on this system";
  ASSERT_TRUE(make_link(folder + u"\\loop", folder));
  EXPECT_EQ(entry_kind(folder + u"\\loop"), EntryKind::link);

  EXPECT_FALSE(delete_folder_for_good(folder));
  EXPECT_EQ(dir.read(u"rec\\12-03-05-10-43-00-News\\12-03-05-10-43-00-News.mpg"), "video");
  EXPECT_TRUE(path_present(folder + u"\\ChpBmp0000\\away"));
  expect_outside_intact();
}

TEST_F(RecordingFolder, ARecordingFolderThatIsALinkIsNeverDeleted) {
  const Text outside = make_outside();
  dir.make_folder(u"rec");
  const Text link = dir / u"rec\\12-03-05-10-43-00-News";
  if (!make_link(link, outside)) GTEST_SKIP() << "no links on this system";
  EXPECT_FALSE(delete_folder_for_good(link));
  EXPECT_TRUE(path_present(link));
  expect_outside_intact();
}

TEST_F(RecordingFolder, DeletesTheWholeFolderAndNothingBeside) {
  const Text folder = make_recording();
  const Text sibling = make_recording(u"12-03-06-10-43-00-News");
  EXPECT_TRUE(delete_folder_for_good(folder));
  EXPECT_FALSE(path_present(folder));
  EXPECT_EQ(dir.entries(u"rec"), std::vector<Text>{u"12-03-06-10-43-00-News"});
  EXPECT_EQ(dir.entries(u"rec\\12-03-06-10-43-00-News\\ChpBmp0000"), std::vector<Text>{u"0001.bmp"});
  EXPECT_FALSE(delete_folder_for_good(folder));  // already gone: nothing deleted now
}

// After a deletion, "gone" decides that a recording's line and history
// entry go: only the file system's own "no such file or path" says so.
TEST_F(RecordingFolder, APathIsGoneOnlyWhenTheFileSystemSaysSo) {
  const Text folder = make_recording();
  EXPECT_EQ(path_presence(folder).presence, Presence::present);
  EXPECT_EQ(path_presence(folder + u"\\missing").presence, Presence::gone);
  EXPECT_EQ(path_presence(dir / u"no\\such\\path").presence, Presence::gone);
  // A name the file system cannot take: the lookup fails without saying that nothing is there.
#ifdef _WIN32
  const Text bad_name = u"what?";
#else
  const Text bad_name(300, u'x');
#endif
  const PathPresence bad = path_presence(dir / bad_name);
  EXPECT_EQ(bad.presence, Presence::unknown);
  EXPECT_NE(bad.error, 0u);
  EXPECT_NE(system_error_text(bad.error), u"");

  EXPECT_EQ(recording_folder_presence(folder).presence, Presence::present);
  EXPECT_EQ(recording_folder_presence(dir / u"rec\\12-03-06-10-43-00-Gone").presence, Presence::gone);
  // The record folder itself went, as with a drive that dropped out: that
  // says nothing about the recording.
  const PathPresence dropped = recording_folder_presence(dir / u"dropped\\12-03-06-10-43-00-News");
  EXPECT_EQ(dropped.presence, Presence::unknown);
  EXPECT_NE(dropped.error, 0u);
}

TEST_F(RecordingFolder, AFileThatCannotGoStopsTheDeletionBeforeItStarts) {
  const Text folder = make_recording();
  const Text picture = folder + u"\\ChpBmp0000\\0001.bmp";
  const std::vector<Text> before = dir.entries(u"rec\\12-03-05-10-43-00-News");

  fs::permissions(fs_path(picture), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(delete_folder_for_good(folder));
  EXPECT_EQ(dir.entries(u"rec\\12-03-05-10-43-00-News"), before);
  EXPECT_EQ(dir.read(u"rec\\12-03-05-10-43-00-News\\ChpBmp0000\\0001.bmp"), "picture");
  fs::permissions(fs_path(picture), fs::perms::owner_write, fs::perm_options::add);

#ifdef _WIN32
  // A player holding the video open: the real case of a file in use.
  const Text video = folder + u"\\12-03-05-10-43-00-News.mpg";
  const HANDLE held = CreateFileW(wide(video), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(delete_folder_for_good(folder));
  CloseHandle(held);
  EXPECT_EQ(dir.entries(u"rec\\12-03-05-10-43-00-News"), before);
  EXPECT_EQ(dir.read(u"rec\\12-03-05-10-43-00-News\\12-03-05-10-43-00-News-0.gno"), "<title>t</title>");
#endif
  EXPECT_TRUE(delete_folder_for_good(folder));
}

}  // namespace
}  // namespace vostrel
