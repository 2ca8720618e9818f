/*
 * Checks how a recording's line is built and read back. The title column is padded or cut to a
 * width in cells, taken from the metadata title or else from the folder name, and the 15-character
 * date column comes from a valid date in the folder name or else from the metadata's start date.
 * The four-digit folder index and a three-character status from the protect value end the line.
 * The last eight characters later give back the folder index and, as the history key, everything
 * before them.
 */
#include "catalogue/recording_line.h"

#include <gtest/gtest.h>

namespace vostrel {
namespace {

const Text kName = u"12-03-05-10-43-00-News";

// Strips the 15-character date column to leave the title column.
Text title_column(TextView metadata, int16_t width, TextView folder_name = kName) {
  const RecordingText r = build_recording_text(folder_name, metadata, width);
  return r.title_and_date.substr(0, r.title_and_date.size() - 15);
}

Text date_column(TextView folder_name, TextView metadata = u"") {
  const RecordingText r = build_recording_text(folder_name, metadata, 4);
  return r.title_and_date.substr(4);  // the title column fills 4 characters of one cell each
}

TEST(RecordingLine, WorkedExample) {
  const RecordingText r = build_recording_text(kName, u"<title>Weekly</title><protect>1</protect>", 20);
  // "Weekly" is padded to 20 cells with 14 spaces, index 7 becomes "0007", and protect 1 gives
  // three blanks as the status.
  EXPECT_EQ(recording_line(r, 7), u"Weekly              12/03/05 10:43 0007    ");
  // A cache line is the path, a comma, the title and date text, a comma and the status.
  EXPECT_EQ(cache_line(u"D:\\TV\\12-03-05-10-43-00-News", r),
            u"D:\\TV\\12-03-05-10-43-00-News,Weekly              12/03/05 10:43 ,   ");
}

// ASCII takes one cell and kanji two; a title must be narrower than the width, or it is cut to
// width minus two cells and ".." is added.
TEST(RecordingLine, TitleColumnIsPaddedOrCutToTheWidth) {
  struct Case {
    Text title;
    int16_t width;
    Text column;
  };
  // For "a漢字漢" at width 6, "a漢" fills 3 of the 4 cells before "..", so the kanji that would reach
  // cell 5 becomes a space.
  const Case cases[] = {
      {u"abcde", 6, u"abcde "},      // one cell narrower: one space
      {u"abcdef", 6, u"abcd.."},     // exactly as wide is cut too
      {u"漢字漢", 6, u"漢字.."},
      {u"a漢字漢", 6, u"a漢 .."},    // the kanji that would cross becomes a space
      {u"漢字", 5, u"漢字 "},
      {u"", 3, u"   "},
      {u"abc", 2, u"a.."},           // no room: the first character and ".."
      {u"abc", 0, u"a.."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(title_column(u"<title>" + c.title + u"</title>", c.width), c.column) << to_utf8(c.title);
  }
}

TEST(RecordingLine, TitleTextFromMetadataOrFolderName) {
  struct Case {
    const char* name;
    Text folder_name;
    Text metadata;
    Text title;
  };
  const Text beyond(32767, u' ');
  // Only the first "[" becomes "{"; an empty title is used as it is, giving blanks, while a
  // missing or unreachable one falls back to "." and the folder name from position 17, counted
  // from 1, or from just after a dash found there or later: ".News" for both kName and
  // "12-03-05-10-43-0News", "." for a name shorter than that.
  const Case cases[] = {
      {"bracket becomes brace", kName, u"<title>[新]ニュース</title>", u"{新]ニュース"},
      {"only the first bracket", kName, u"<title>[a][b]</title>", u"{a][b]"},
      {"no title", kName, u"<protect>1</protect>", u".News"},
      {"empty title", kName, u"<title></title>", u" "},
      {"fallback keeps bracket", u"12-03-05-10-43-00-[x]", u"", u".[x]"},
      {"second dash stays", u"12-03-05-10-43-00-A-B", u"", u".A-B"},
      {"no dash from position 17", u"12-03-05-10-43-0News", u"", u".News"},
      {"dash before position 17 ignored", u"12-03-05-10-43-00", u"", u".0"},
      {"short name", u"abc", u"", u"."},
      {"title too far", kName, beyond + u"<title>x</title>", u".News"},
      {"closing before opening", kName, u"</title><title>x", u".News"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(title_column(c.metadata, 30, c.folder_name).substr(0, c.title.size()), c.title) << c.name;
  }
}

TEST(RecordingLine, DateColumnFromFolderNameWhenItIsAValidDate) {
  // The folder name's digits are read at fixed positions and checked as a date; years 00 to 29
  // count as 2000 on and 30 to 99 as 1900 on, so 29 and 30 are not leap years, and any invalid
  // date gives kNoDate.
  const std::pair<Text, Text> cases[] = {
      {u"12-03-05-10-43-00-x", u"12/03/05 10:43 "},
      {u"12x03x05x10x43", u"12/03/05 10:43 "},  // the separators are not read
      {u"28-02-29-00-00", u"28/02/29 00:00 "},  // 2028 is a leap year
      {u"00-02-29-23-59", u"00/02/29 23:59 "},  // 2000 is one
      {u"32-02-29-00-00", u"32/02/29 00:00 "},  // 1932 is one
      {u"96-02-29-00-00", u"96/02/29 00:00 "},
      {u"29-02-29-00-00", Text(kNoDate)},  // 2029 is not
      {u"30-02-29-00-00", Text(kNoDate)},  // 1930 is not
      {u"12-04-31-00-00", Text(kNoDate)},
      {u"12-13-01-00-00", Text(kNoDate)},
      {u"12-00-01-00-00", Text(kNoDate)},
      {u"12-01-00-00-00", Text(kNoDate)},
      {u"12-01-01-24-00", Text(kNoDate)},
      {u"12-01-01-23-60", Text(kNoDate)},
      {u"1a-01-01-00-00", Text(kNoDate)},
      {u"12-01-01-0", Text(kNoDate)},
      {u"", Text(kNoDate)},
  };
  for (const auto& [name, column] : cases) EXPECT_EQ(date_column(name), column) << to_utf8(name);
}

TEST(RecordingLine, DateColumnFromStartDateWhenTheFolderNameHasNone) {
  const Text filler(27, u'.');
  EXPECT_EQ(date_column(u"News", u"<start_date>20120305" + filler + u"1043</start_date>"), u"12/03/05 10:43 ");
  // Taken as it stands, unchecked, even when the text ends inside the fields.
  EXPECT_EQ(date_column(u"News", u"start_date>20991399" + filler + u"xy"), u"99/13/99 xy: ");
  EXPECT_EQ(date_column(u"News", u"start_date>20120"), u"12/0/ : ");
  // A valid folder-name date comes first.
  EXPECT_EQ(date_column(kName, u"start_date>20991399" + filler + u"xyzw"), u"12/03/05 10:43 ");
  // A start date beyond position 32767 is not read, so no date is shown.
  EXPECT_EQ(date_column(u"News", Text(32767, u' ') + u"start_date>20120305" + filler + u"1043"), kNoDate);
}

TEST(RecordingLine, StatusCodeFromProtectValue) {
  // No protect element or one out of reach gives "gno"; a value reading 0, including an empty one,
  // gives "off"; 65531 and above, clamped values included, give "Rec"; any other value, negative
  // ones too, gives blanks.
  const std::pair<Text, Text> cases[] = {
      {u"", u"gno"},
      {u"<protect>0</protect>", u"off"},
      {u"<protect></protect>", u"off"},
      {u"<protect>1</protect>", u"   "},
      {u"<protect> 1</protect>", u"   "},
      {u"<protect>2</protect>", u"   "},
      {u"<protect>65530</protect>", u"   "},
      {u"<protect>-1</protect>", u"   "},
      {u"<protect>65531</protect>", u"Rec"},
      {u"<protect>65535</protect>", u"Rec"},
      {u"<protect>99999999999</protect>", u"Rec"},
      {u"<protect>1", u"gno"},
      {u"</protect><protect>1", u"gno"},
      {Text(32767, u' ') + u"<protect>1</protect>", u"gno"},
  };
  for (const auto& [metadata, status] : cases) {
    const Text line = recording_line(build_recording_text(kName, metadata, 10), 3);
    // The last eight characters are the four-digit index, a space and the status.
    EXPECT_EQ(line.substr(line.size() - 8), u"0003 " + status) << to_utf8(metadata.substr(0, 40));
  }
}

TEST(RecordingLine, FolderIndexIsFourDigits) {
  // The title and date text is "t", so the index follows it with no space.
  const RecordingText r{u"t", u"off"};
  EXPECT_EQ(recording_line(r, 0), u"t0000 off");
  EXPECT_EQ(recording_line(r, 12), u"t0012 off");
  EXPECT_EQ(recording_line(r, 9999), u"t9999 off");
  // Beyond four digits no folder is named.
  EXPECT_EQ(recording_line(r, 10000), u"t---- off");
  EXPECT_FALSE(folder_index_of(recording_line(r, 10000)));
}

TEST(RecordingLine, IndexAndHistoryKeyFromTheLastEightCharacters) {
  const Text line = u"Weekly  12/03/05 10:43 0042 Rec";
  EXPECT_EQ(folder_index_of(line), 42);
  EXPECT_EQ(history_key(line), u"Weekly  12/03/05 10:43 ");
  EXPECT_EQ(folder_index_of(u"0001 off"), 1);
  // Fewer than eight characters, or a non-digit among the four, yields no index; a line shorter
  // than eight characters yields an empty history key.
  EXPECT_FALSE(folder_index_of(u"001 off"));
  EXPECT_FALSE(folder_index_of(u"x00a1 off"));
  EXPECT_EQ(history_key(u"short"), u"");
}

}  // namespace
}  // namespace vostrel
