// What deletion refuses, on real folders: asked by path, and from a listing
// already made (as the health check asks), with the same answers.
#include "catalogue/deletion_rule.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/local_drive.h"
#include "catalogue/metadata.h"
#include "catalogue/recording_folder.h"
#include "support/temp_folder.h"
#include "text/file_faults.h"

namespace vostrel {
namespace {

using test::TempFolder;

class DeletionRule : public ::testing::Test {
 protected:
  static constexpr TextView kName = u"12-03-05-10-43-00-News";
  // Builds the folder with its metadata file and a ChpBmp0000 subfolder holding one picture, but
  // no video file.
  Text make_recording() {
    const Text folder = dir.make_folder(u"rec\\" + Text(kName));
    dir.write(u"rec\\" + Text(kName) + u"\\" + Text(kName) + u"-0.gno", "<title>t</title>");
    dir.make_folder(u"rec\\" + Text(kName) + u"\\ChpBmp0000");
    dir.write(u"rec\\" + Text(kName) + u"\\ChpBmp0000\\0001.bmp", "picture");
    return folder;
  }
  // The path's answer, checked against the listing's.
  DeletionRefusal refusal_of(const Text& folder) {
    const DeletionRefusal by_path = deletion_refusal(folder);
    const Text name(kName);
    // When no listing can be made the path's answer stands alone, so missing folders and links are
    // checked by path only.
    if (const auto listing = list_recording_folder(folder, name + u"-0.gno", name + u".mpg", kMaxMetadataFileSize)) {
      const DeletionRefusal by_listing = deletion_refusal(folder, *listing);
      EXPECT_EQ(by_listing.kind, by_path.kind);
      EXPECT_EQ(by_listing.path, by_path.path);
    }
    return by_path;
  }
  TempFolder dir;
};

// Paths in the answers are relative to the recording folder and separated by backslashes.
TEST_F(DeletionRule, OnlyTheChapterPicturesMayStandBesideTheFiles) {
  using K = DeletionRefusalKind;
  const struct {
    const char* name;
    std::vector<const char16_t*> subfolders;  // below the recording folder
    K kind;
    const char16_t* path;
  } cases[] = {
      {"only ChpBmp0000", {}, K::none, u""},
      {"a folder beside it", {u"Other"}, K::foreign_subfolder, u"Other"},
      {"a folder inside it", {u"ChpBmp0000\\inner"}, K::foreign_subfolder, u"ChpBmp0000\\inner"},
      // (Inside it: beside it, Windows would take it for the same folder.)
      {"the name differs in case", {u"ChpBmp0000\\chpbmp0000"}, K::foreign_subfolder, u"ChpBmp0000\\chpbmp0000"},
      {"a name that only ends like it", {u"xChpBmp0000"}, K::foreign_subfolder, u"xChpBmp0000"},
      {"ChpBmp0000 inside ChpBmp0000 is walked too", {u"ChpBmp0000\\ChpBmp0000"}, K::none, u""},
      {"and what is inside that", {u"ChpBmp0000\\ChpBmp0000\\x"}, K::foreign_subfolder, u"ChpBmp0000\\ChpBmp0000\\x"},
  };
  // Each case builds a fresh recording and removes it at the end, so no subfolder carries over to
  // the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Text folder = make_recording();
    for (const char16_t* sub : c.subfolders) dir.make_folder(u"rec\\" + Text(kName) + u"\\" + sub);
    const DeletionRefusal r = refusal_of(folder);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.path, c.path);
    // In these cases a recording holds more than itself exactly when a foreign subfolder is
    // reported.
    EXPECT_EQ(r.holds_more_than_a_recording(), c.kind != K::none);
    std::filesystem::remove_all(test::fs_path(folder));
  }
}

// A missing path and a plain file both count as an unreadable folder.
TEST_F(DeletionRule, WhatCannotBeSeenIsRefused) {
  EXPECT_EQ(deletion_refusal(dir / u"missing").kind, DeletionRefusalKind::folder_unreadable);
  EXPECT_EQ(deletion_refusal(dir.write(u"file", "x")).kind, DeletionRefusalKind::folder_unreadable);
  const Text folder = make_recording();
  for (const Text& unlistable : {folder, folder + u"\\ChpBmp0000"}) {
    // Made before the path is asked, and cleared before the checks, so that a failing EXPECT
    // leaves no folder unlistable for the later cases.
    inject_unlistable_folder(unlistable);
    const DeletionRefusal r = refusal_of(folder);
    inject_unlistable_folder({});
    EXPECT_EQ(r.kind, unlistable == folder ? DeletionRefusalKind::folder_unreadable
                                           : DeletionRefusalKind::subfolder_unreadable);
    // An unreadable folder is refused, but is not counted as holding more than a recording.
    EXPECT_FALSE(r.holds_more_than_a_recording());
  }
}

TEST_F(DeletionRule, LinksAreRefusedAndNeverEntered) {
  const Text folder = make_recording();
  dir.make_folder(u"outside\\deeper");
  // The link leads out of the recording folder; it is reported by its relative path and is not
  // followed.
  if (!test::make_link(folder + u"\\ChpBmp0000\\away", dir / u"outside")) GTEST_SKIP() << "no links on this system";
  DeletionRefusal r = refusal_of(folder);
  EXPECT_EQ(r.kind, DeletionRefusalKind::link);
  EXPECT_EQ(r.path, u"ChpBmp0000\\away");
  // The folder itself a link.
  const Text link = dir / u"rec\\12-03-06-10-43-00-Link";
  ASSERT_TRUE(test::make_link(link, dir / u"outside"));
  EXPECT_EQ(deletion_refusal(link).kind, DeletionRefusalKind::folder_is_link);
}

// A drive letter, with or without a path, is local, while a UNC share, an empty path and a
// relative name are not.
TEST(LocalDrive, OnlyADriveOfThisComputer) {
  EXPECT_TRUE(is_local_drive(u"D:\\TV"));
  EXPECT_TRUE(is_local_drive(u"Z:"));
  EXPECT_FALSE(is_local_drive(u"\\\\server\\share\\TV"));
  EXPECT_FALSE(is_local_drive(u""));
  EXPECT_FALSE(is_local_drive(u"TV"));
#ifndef _WIN32
  // A native absolute path, as the folder list reads it, in either form.
  EXPECT_TRUE(is_local_drive(u"\\tmp\\TV"));
  EXPECT_TRUE(is_local_drive(u"/srv/rec"));
  EXPECT_TRUE(is_local_drive(u"/"));
  // Two leading separators of either kind mark a network share, so these are not local.
  EXPECT_FALSE(is_local_drive(u"//server/share/TV"));
  EXPECT_FALSE(is_local_drive(u"/\\server\\share"));
  EXPECT_FALSE(is_local_drive(u"srv/rec"));
#else
  EXPECT_FALSE(is_local_drive(u"\\TV"));
#endif
}

}  // namespace
}  // namespace vostrel
