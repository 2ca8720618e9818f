// A recording's chapter pictures on real folders: which entries are
// pictures, their order, the states of a folder without them, and the
// reading that hands each tile on as it comes.
#include "pictures/chapter_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "pictures/bmp_builder.h"
#include "pictures/picture_test_support.h"
#include "support/temp_folder.h"
#include "text/file_faults.h"

namespace vostrel {
namespace {

using test::TempFolder;

// chapter_name_before serves as the comparator of std::sort, so it must order names strictly and
// consistently.
TEST(ChapterPictures, OrderByTheNumberInTheNameThenByName) {
  std::vector<Text> names = {u"0010.bmp",
                             u"b.bmp",
                             u"0002.bmp",
                             u"chp1.bmp",
                             u"1.bmp",
                             u"01.bmp",
                             u"A.bmp",
                             u"0000.bmp",
                             u"10.bmp",
                             u"9.bmp",
                             u"x100000000000000000000.bmp",
                             u"99999999999999999999.bmp"};
  std::sort(names.begin(), names.end(), chapter_name_before);
  // Names sort by the value of their number, not its text: 0000, 01, 1, chp1 and 0002 count as 0,
  // 1, 1, 1 and 2. Equal values fall back to the name, so 01.bmp comes before 1.bmp and 0010.bmp
  // before 10.bmp.
  const std::vector<Text> expected = {u"0000.bmp", u"01.bmp", u"1.bmp", u"chp1.bmp", u"0002.bmp", u"9.bmp", u"0010.bmp",
                                      u"10.bmp",
                                      // Numbers beyond any integer type still go by their value.
                                      u"99999999999999999999.bmp", u"x100000000000000000000.bmp",
                                      // Names without a number last.
                                      u"A.bmp", u"b.bmp"};
  EXPECT_EQ(names, expected);
}

TEST(ChapterPictures, APictureIsAnyFileSignedBMAndEveryBmpFile) {
  TempFolder dir;
  const Text chapters = dir.make_folder(u"r\\ChpBmp0000");
  dir.write(u"r\\ChpBmp0000\\0010.bmp", test::small_bmp(0x0000FF));
  dir.write(u"r\\ChpBmp0000\\0002.bmp", test::small_bmp(0x00FF00));
  // Listed for its extension even though it does not start with BM, so it becomes a tile with a
  // fault rather than a gap.
  dir.write(u"r\\ChpBmp0000\\0001.bmp", "not a picture");        // unreadable, still a tile
  dir.write(u"r\\ChpBmp0000\\0003", test::small_bmp(0xFF0000));  // no extension, but signed
  dir.write(u"r\\ChpBmp0000\\0004.BMP", test::small_bmp(0x808080));
  dir.make_folder(u"r\\ChpBmp0000\\0005.bmp");  // a folder named like a picture
  // Neither this file, desktop.ini nor the subfolder starts with BM or ends in .bmp, so none of
  // them is listed.
  dir.write(u"r\\ChpBmp0000\\Thumbs.db", std::string(600, '\xD0'));
  dir.write(u"r\\ChpBmp0000\\desktop.ini", "[.ShellClassInfo]\r\n");
  dir.write(u"r\\ChpBmp0000\\0006.txt", "B");  // too short to be signed
  dir.make_folder(u"r\\ChpBmp0000\\sub");

  test::ReadPictures read;
  std::atomic<bool> stop{false};
  // The recording folder is passed in, and its ChpBmp0000 subfolder is found from it. Each picture
  // is fitted into a 16 × 9 tile.
  ASSERT_EQ(read_recording_pictures(dir / u"r", {16, 9}, stop, read), ReadingEnd::done);
  EXPECT_EQ(read.listing.state, ChapterState::pictures);
  EXPECT_EQ(chapter_state_text(read.listing), u"");
  std::vector<Text> names;
  for (const ChapterPicture& p : read.listing.pictures) {
    names.push_back(p.name);
    EXPECT_EQ(p.path, chapters + u"\\" + p.name);
  }
  // The six listed entries come in number order 1, 2, 3, 4, 5, 10. The extension matches
  // regardless of case, as 0004.BMP shows.
  EXPECT_EQ(names, (std::vector<Text>{u"0001.bmp", u"0002.bmp", u"0003", u"0004.BMP", u"0005.bmp", u"0010.bmp"}));

  // Each in order, with a tile or a reason.
  ASSERT_EQ(read.indexes, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
  // The faults follow the sorted names: 0001.bmp is not a BMP, and 0005.bmp is a folder.
  const PictureFault faults[] = {PictureFault::not_bmp, PictureFault::none,   PictureFault::none,
                                 PictureFault::none,    PictureFault::folder, PictureFault::none};
  // Each expected first pixel is the colour given to small_bmp with an opaque alpha byte added. A
  // 0 marks the entries that fail.
  const uint32_t colours[] = {0, 0xFF00FF00, 0xFFFF0000, 0xFF808080, 0, 0xFF0000FF};
  for (size_t i = 0; i < read.pictures.size(); ++i) {
    SCOPED_TRACE(to_utf8(names[i]));
    EXPECT_EQ(read.pictures[i].fault, faults[i]) << to_utf8(read.pictures[i].reason);
    if (faults[i] == PictureFault::none) {
      EXPECT_EQ(read.pictures[i].tile.width, 16);
      EXPECT_EQ(read.pictures[i].tile.height, 9);
      EXPECT_EQ(read.pictures[i].tile.pixels[0], colours[i]);
    } else {
      EXPECT_FALSE(read.pictures[i].reason.empty());
    }
  }
}

TEST(ChapterPictures, SaysWhyThereAreNone) {
  // Each case builds a folder tree, lists rec\r, and checks three things: the state, that no
  // pictures came back, and the text shown for it.
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> make;
    ChapterState state;
    const char16_t* text;  // empty: the text with the system's reason
  } cases[] = {
      {"no ChpBmp0000", [](const TempFolder& d) { d.make_folder(u"rec\\r"); }, ChapterState::none,
       u"チャプター画像はありません"},
      {"an empty ChpBmp0000", [](const TempFolder& d) { d.make_folder(u"rec\\r\\ChpBmp0000"); }, ChapterState::none,
       u"チャプター画像はありません"},
      {"only files that are no pictures",
       [](const TempFolder& d) {
         d.make_folder(u"rec\\r\\ChpBmp0000");
         d.write(u"rec\\r\\ChpBmp0000\\Thumbs.db", "\xD0\xCF\x11\xE0");
         d.make_folder(u"rec\\r\\ChpBmp0000\\sub");
       },
       ChapterState::none, u"チャプター画像はありません"},
      {"ChpBmp0000 is a file",
       [](const TempFolder& d) {
         d.make_folder(u"rec\\r");
         d.write(u"rec\\r\\ChpBmp0000", "BM");
       },
       ChapterState::none, u"チャプター画像はありません"},
      {"the recording folder has gone", [](const TempFolder& d) { d.make_folder(u"rec"); },
       ChapterState::no_recording_folder, u"録画フォルダがありません"},
      {"ChpBmp0000 cannot be listed",
       [](const TempFolder& d) {
         d.make_folder(u"rec\\r\\ChpBmp0000");
         d.write(u"rec\\r\\ChpBmp0000\\0000.bmp", test::small_bmp(0));
         // Makes listing this path fail until it is cleared. The loop clears it with an empty path
         // right after each listing, so no later case inherits it.
         inject_unlistable_folder(d / u"rec\\r\\ChpBmp0000");
       },
       ChapterState::unreadable, nullptr},
      // The record folder is not there either: a drive that dropped out, not a deletion.
      {"the record folder has gone", [](const TempFolder&) {}, ChapterState::unreadable, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    c.make(dir);
    const ChapterListing listing = list_chapter_pictures(dir / u"rec\\r");
    inject_unlistable_folder(u"");
    EXPECT_EQ(listing.state, c.state);
    EXPECT_TRUE(listing.pictures.empty());
    const Text text = chapter_state_text(listing);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_FALSE(listing.reason.empty());
      // The unreadable-state text carries the system's reason inside full-width brackets.
      EXPECT_EQ(text, u"チャプター画像を読めません（" + listing.reason + u"）");
    }
  }
}

TEST(ChapterPictures, AFileBeyondTheLimitIsNotRead) {
  TempFolder dir;
  dir.make_folder(u"r\\ChpBmp0000");
  const Text path = dir.write(u"r\\ChpBmp0000\\0000.bmp", test::small_bmp(0));
  // One byte over kLargestPictureFile. The entry is still listed; only the read refuses it, with
  // the limit written as 32 MB.
  std::filesystem::resize_file(test::fs_path(path), kLargestPictureFile + 1);
  const ChapterListing listing = list_chapter_pictures(dir / u"r");
  ASSERT_EQ(listing.pictures.size(), 1u);
  const DecodedPicture d = read_chapter_picture(listing.pictures[0], {16, 9});
  EXPECT_EQ(d.fault, PictureFault::file_too_large);
  EXPECT_EQ(d.reason, u"ファイルが大きすぎます（上限 32 MB）");
}

TEST(ChapterPictures, AStopEndsTheReadingBetweenPictures) {
  TempFolder dir;
  dir.make_folder(u"r\\ChpBmp0000");
  for (const char16_t* name : {u"0.bmp", u"1.bmp", u"2.bmp"}) {
    dir.write(u"r\\ChpBmp0000\\" + Text(name), test::small_bmp(0));
  }
  std::atomic<bool> stop{false};
  test::ReadPictures read;
  // Stop is raised after the first picture is handed on. The reading therefore ends before the
  // second picture and reports stopped with index 0 alone.
  read.after_each = [&] { stop = true; };
  EXPECT_EQ(read_recording_pictures(dir / u"r", {16, 9}, stop, read), ReadingEnd::stopped);
  EXPECT_EQ(read.indexes, std::vector<size_t>{0});

  test::ReadPictures none;
  // Stop is still set, so the second reading returns stopped before it lists the folder at all.
  EXPECT_EQ(read_recording_pictures(dir / u"r", {16, 9}, stop, none), ReadingEnd::stopped);
  EXPECT_FALSE(none.was_listed);
  EXPECT_TRUE(none.indexes.empty());
}

}  // namespace
}  // namespace vostrel
