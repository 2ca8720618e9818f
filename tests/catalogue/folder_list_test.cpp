#include "catalogue/folder_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"
#include "text/file_faults.h"

#ifdef _WIN32
#include <windows.h>

#include "text/wide.h"
#else
#include <unistd.h>

#include "text/native_path.h"
#endif

namespace vostrel {
namespace {

std::vector<Text> entries_of(const FolderList& folders) {
  std::vector<Text> entries;
  for (int i = 0; i < folders.count(); ++i) entries.push_back(folders.entry(i));
  return entries;
}

TEST(FolderList, ListsSubfoldersInNameOrderIgnoringCase) {
  test::TempFolder dir;
  for (TextView name : {u"b", u"A", u"a9", u"a10", u"_x", u"録画"}) dir.make_folder(name);
  dir.write(u"file.txt", "not a folder");
  dir.make_folder(u"A\\nested");
  FolderList folders;
  folders.point_at(dir.path());
  const Text p = dir.path() + u"\\";
  EXPECT_EQ(entries_of(folders),
            (std::vector<Text>{p + u"A", p + u"a10", p + u"a9", p + u"b", p + u"_x", p + u"録画"}));
  EXPECT_EQ(folders.omitted(), 0);
}

TEST(FolderList, MissingOrUnsetFolderGivesNone) {
  test::TempFolder dir;
  FolderList folders;
  folders.refresh();
  EXPECT_EQ(folders.count(), 0);
  folders.point_at(dir / u"missing");
  EXPECT_EQ(folders.count(), 0);
  folders.point_at(dir.write(u"file", "x"));
  EXPECT_EQ(folders.count(), 0);
}

TEST(FolderList, RefreshReadsTheFolderAgain) {
  test::TempFolder dir;
  dir.make_folder(u"one");
  FolderList folders;
  folders.point_at(dir.path());
  dir.make_folder(u"two");
  EXPECT_EQ(folders.count(), 1);
  folders.refresh();
  EXPECT_EQ(entries_of(folders), (std::vector<Text>{dir / u"one", dir / u"two"}));
}

TEST(FolderList, KeepsTheFirstFoldersAndCountsTheRest) {
  test::TempFolder dir;
  for (TextView name : {u"e", u"d", u"c", u"b", u"a"}) dir.make_folder(name);
  FolderList folders(3);
  folders.point_at(dir.path());
  EXPECT_EQ(entries_of(folders), (std::vector<Text>{dir / u"a", dir / u"b", dir / u"c"}));
  EXPECT_EQ(folders.omitted(), 2);
  dir.make_folder(u"f");
  folders.refresh();
  EXPECT_EQ(folders.omitted(), 3);
}

TEST(FolderList, KnowsWhetherItsReadingWentToTheEnd) {
  test::TempFolder dir;
  FolderList folders(2);
  EXPECT_FALSE(folders.complete());  // never read
  folders.point_at(dir / u"missing");
  EXPECT_FALSE(folders.complete());
  folders.point_at(dir.path());
  EXPECT_TRUE(folders.complete());  // empty, but read to its end
  for (TextView name : {u"a", u"b", u"c"}) dir.make_folder(name);
  folders.refresh();
  EXPECT_TRUE(folders.complete());  // the folders past the cap were read, and left out
  EXPECT_EQ(folders.omitted(), 1);

  // The system fails part-way, as when a drive or share drops out.
  inject_unlistable_folder(dir.path());
  folders.refresh();
  inject_unlistable_folder(u"");
  EXPECT_FALSE(folders.complete());
  EXPECT_EQ(folders.count(), 1);

  folders.refresh();
  EXPECT_TRUE(folders.complete());
  folders.point_at_unread(dir.path());
  EXPECT_FALSE(folders.complete());
}

#ifndef _WIN32
// A link whose target is gone is simply no folder, and the list is whole. An
// entry that cannot be looked at (a link that leads to itself, as good a
// stand-in as any for a look the system refuses) may be a folder: the list
// that lacks it is not complete, or --prune-cache would take its cache line
// for a stale one. The rest is listed all the same.
TEST(FolderList, AnEntryThatCannotBeLookedAtMakesTheListIncomplete) {
  test::TempFolder dir;
  for (TextView name : {u"a", u"c"}) dir.make_folder(name);
  ASSERT_EQ(::symlink("gone", native_path(dir / u"dangling").c_str()), 0);
  FolderList folders;
  folders.point_at(dir.path());
  EXPECT_TRUE(folders.complete());
  EXPECT_EQ(entries_of(folders), (std::vector<Text>{dir / u"a", dir / u"c"}));

  ASSERT_EQ(::symlink("b", native_path(dir / u"b").c_str()), 0);
  folders.refresh();
  EXPECT_FALSE(folders.complete());
  EXPECT_EQ(entries_of(folders), (std::vector<Text>{dir / u"a", dir / u"c"}));
}
#endif

TEST(FolderNames, HoldEveryNameAcrossTheirBlocksAndSortThemInPlace) {
  // Names fill blocks of text that never move: many names, one longer than
  // a block, each read back whole after sorting, in folder name order.
  std::vector<Text> names;
  for (int i = 0; i < 5000; ++i) {
    const std::string digits = std::to_string((i * 7919) % 5000);
    names.push_back(u"rec-" + Text(digits.begin(), digits.end()) + Text(static_cast<size_t>(i % 13), u'x'));
  }
  names.push_back(Text(40000, u'z'));
  names.push_back(u"A-first");
  FolderNames held;
  for (const Text& name : names) held.add(name);
  ASSERT_EQ(held.size(), names.size());
  EXPECT_EQ(held.sort_and_keep_first(names.size() - 2), 2u);
  std::sort(names.begin(), names.end(), [](const Text& a, const Text& b) { return folder_name_before(a, b); });
  ASSERT_EQ(held.size(), names.size() - 2);
  for (size_t i = 0; i < held.size(); ++i) ASSERT_EQ(Text(held.at(i)), names[i]) << i;
  EXPECT_EQ(held.at(0), u"A-first");
}

#ifdef _WIN32
TEST(FolderList, LeavesOutProtectedSystemFolders) {
  test::TempFolder dir;
  const Text system = dir.make_folder(u"System Volume Information");
  const Text hidden = dir.make_folder(u"hidden");
  const Text recording = dir.make_folder(u"recording");
  constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(SetFileAttributesW(wide(system), kHiddenSystem));
  ASSERT_EQ(GetFileAttributesW(wide(system)) & kHiddenSystem, kHiddenSystem);
  ASSERT_TRUE(SetFileAttributesW(wide(hidden), FILE_ATTRIBUTE_HIDDEN));
  FolderList folders;
  folders.point_at(dir.path());
  EXPECT_EQ(entries_of(folders), (std::vector<Text>{hidden, recording}));
  SetFileAttributesW(wide(system), FILE_ATTRIBUTE_NORMAL);
}
#endif

TEST(FolderList, TenThousandFoldersAtMost) {
#ifdef _WIN32
  // Creating 10,001 folders takes minutes under Wine; the cap is shared code,
  // checked here natively and with a small cap above on both platforms.
  GTEST_SKIP();
#endif
  test::TempFolder dir;
  char name[8];
  for (int i = 0; i <= FolderList::kMaxFolders; ++i) {
    std::snprintf(name, sizeof name, "%05d", i);
    dir.make_folder(from_utf8(name));
  }
  FolderList folders;
  folders.point_at(dir.path());
  EXPECT_EQ(folders.count(), FolderList::kMaxFolders);
  EXPECT_EQ(folders.omitted(), 1);
  EXPECT_EQ(folders.entry(FolderList::kMaxFolders - 1), dir / u"09999");
}

}  // namespace
}  // namespace vostrel
