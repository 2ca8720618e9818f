/*
 * Tests the helpers that tie a catalogue line to a folder of related files. They derive a key text
 * from the line's title column and date, pick the folder of the first matching keyword, match file
 * names against patterns, and list a folder's matching files in sorted order.
 */
#include "catalogue/related_files.h"

#include <gtest/gtest.h>

#include "catalogue/recording_line.h"
#include "support/temp_folder.h"

namespace vostrel {
namespace {

TEST(RelatedFiles, KeyTextIsTheTitleColumnAndTheStartOfTheDate) {
  // With a title width of 10 the key is the 10-character title column plus the first four date
  // characters: "Weekly    " + "12/0" gives 14 characters, and text shorter than that yields an
  // empty key.
  const Text line = recording_line(build_recording_text(u"12-03-05-10-43-00-News", u"<title>Weekly</title>", 10), 7);
  ASSERT_EQ(line, u"Weekly    12/03/05 10:43 0007 gno");
  EXPECT_EQ(related_key_text(line), u"Weekly    12/0");
  EXPECT_EQ(related_key_text(u"short"), u"");
}

TEST(RelatedFiles, FolderOfTheFirstKeywordInTableOrder) {
  // The two tables run in parallel, so keys[i] selects paths[i]; the trailing empty keyword acts
  // as the catch-all position.
  const std::vector<Text> keys = {u"News", u"Weekly", u"", u""};
  const std::vector<Text> paths = {u"D:\\news", u"D:\\weekly", u"D:\\any", u""};
  const struct {
    const char16_t* key_text;
    const char16_t* folder;
  } cases[] = {
      {u"Weekly News 12/0", u"D:\\news"},  // "Weekly" comes first in the text, "News" in the table
      {u"Weekly 12/0", u"D:\\weekly"},
      {u"weekly 12/0", u"D:\\any"},  // case counts; an empty keyword occurs in every text
      {u"", u"D:\\any"},
  };
  // The keyword is searched for inside the key text, and the first table entry found wins: "Weekly
  // News 12/0" takes index 0, "News", before "Weekly".
  for (const auto& c : cases) EXPECT_EQ(related_folder(c.key_text, keys, paths), c.folder) << to_utf8(c.key_text);
  // Without "FOLD:" lines the tables hold the empty position alone.
  EXPECT_EQ(related_folder(u"News", {u""}, {u""}), u"");
  EXPECT_EQ(related_folder(u"News", {u"News", u""}, {u"D:\\news", u""}), u"D:\\news");
  // "Other" matches only the empty keyword, whose path is empty, so no folder is chosen.
  EXPECT_EQ(related_folder(u"Other", {u"News", u""}, {u"D:\\news", u""}), u"");
}

TEST(RelatedFiles, KeywordInTheCutPartOfATitleIsNotFound) {
  const Text line = recording_line(
      build_recording_text(u"12-03-05-10-43-00-News", u"<title>ABCDEFGHIJKLMNOPQRSTUVWXYZ Special</title>", 20), 0);
  const Text key = related_key_text(line);
  // The 26-letter title is cut to 18 characters plus ".." in its 20-wide column, so "Special" is
  // absent from the key but the date part "12/0" still matches.
  EXPECT_EQ(key, u"ABCDEFGHIJKLMNOPQR..12/0");
  EXPECT_EQ(related_folder(key, {u"Special", u""}, {u"D:\\sp", u""}), u"");
  EXPECT_EQ(related_folder(key, {u"Special", u"12/0", u""}, {u"D:\\sp", u"D:\\2012", u""}), u"D:\\2012");
}

TEST(RelatedFiles, NamePatterns) {
  const struct {
    const char16_t* name;
    const char16_t* pattern;
    bool matches;
  } cases[] = {
      {u"a.txt", u"", true},
      {u"a.txt", u"*.txt", true},
      {u"A.TXT", u"*.txt", true},
      {u"a.txt.bak", u"*.txt", false},
      {u"a.mpga", u"*.mpg", false},
      {u"a.mpg", u"*.txt;*.mpg", true},
      {u"a.mpg", u"*.txt ; *.mpg", true},
      {u"a.doc", u"*.txt;*.mpg", false},
      {u"ab.txt", u"?.txt", false},
      {u"b.txt", u"?.txt", true},
      {u"noext", u"*.*", true},
      {u"noext", u"no*.*", true},
      {u"noext", u"*.", false},
      {u"番組表.txt", u"番組*", true},
      {u"aaa", u"*a*a*a*", true},
      {u"aa", u"*a*a*a*", false},
      {u"x", u";", true},  // no pattern in it at all
  };
  for (const auto& c : cases) {
    // Letter case is ignored and ';' separates patterns with surrounding spaces trimmed. A name
    // without a dot matches "*.*" but not "*.", and an empty pattern, or one holding only ';',
    // matches every name.
    EXPECT_EQ(file_name_matches(c.name, c.pattern), c.matches) << to_utf8(c.name) << " " << to_utf8(c.pattern);
  }
}

TEST(RelatedFiles, FilesOfTheFolderFilteredAndSorted) {
  test::TempFolder dir;
  dir.make_folder(u"rel");
  for (const char16_t* f : {u"b.TXT", u"a.txt", u"c.mpg", u".hidden.txt", u"10.txt", u"9.txt"}) {
    dir.write(Text(u"rel\\") + f, "x");
  }
  dir.make_folder(u"rel\\folder.txt");
  const Text rel = dir / u"rel";
  // Subfolders such as "folder.txt" are left out, and names sort by character, so "10.txt"
  // precedes "9.txt" and ".hidden.txt" comes first.
  EXPECT_EQ(related_file_names(rel, std::nullopt),
            (std::vector<Text>{u".hidden.txt", u"10.txt", u"9.txt", u"a.txt", u"b.TXT", u"c.mpg"}));
  EXPECT_EQ(related_file_names(rel + u"\\", Text(u"*.txt")),
            (std::vector<Text>{u".hidden.txt", u"10.txt", u"9.txt", u"a.txt", u"b.TXT"}));
  EXPECT_TRUE(related_file_names(dir / u"gone", std::nullopt).empty());
  EXPECT_TRUE(related_file_names(u"", std::nullopt).empty());  // never the working folder
}

TEST(RelatedFiles, PathInFolder) {
  EXPECT_EQ(path_in_folder(u"D:\\clips", u"a.txt"), u"D:\\clips\\a.txt");
  // No second separator is added when the folder already ends with a backslash.
  EXPECT_EQ(path_in_folder(u"D:\\", u"a.txt"), u"D:\\a.txt");
}

}  // namespace
}  // namespace vostrel
