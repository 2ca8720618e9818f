/*
 * Checks the metadata layer: where a recording's metadata and video files sit, how an element's
 * value is found between its first opening and closing markers, and the reach of 32767 positions
 * past which a marker lookup fails rather than reports absence. It also covers how a protect value
 * is read as a rounded, clamped number and how the start date's five fields are cut at fixed
 * offsets. Replacing an element and rewriting title, supplement and protect in turn are checked on
 * text, and reading and writing are checked on real CP932 files in a temporary folder.
 */
#include "catalogue/metadata.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/temp_folder.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

// The folder's last name is reused inside it for both files; with 5 as the second argument the
// metadata name still ends in "-0".
TEST(MetadataPaths, AppendTheFolderNameToTheEntry) {
  EXPECT_EQ(metadata_path(u"D:\\TV\\12-03-05-News", 5), u"D:\\TV\\12-03-05-News\\12-03-05-News-0.gno");
  EXPECT_EQ(video_path(u"D:\\TV\\12-03-05-News", 5), u"D:\\TV\\12-03-05-News\\12-03-05-News.mpg");
}

TEST(ElementValue, FindsValuesBetweenTheFirstMarkers) {
  struct Case {
    const char* name;
    Text text;
    Element element;
    Lookup lookup;
    Text value;
  };
  // Lookups are case-sensitive and return the value untrimmed; the supplement is found by the
  // suffix "lement>", so an earlier "<element>" makes the value run from there to "</supplement>".
  const Case cases[] = {
      {"word", u"<a><title>Weekly</title>", Element::title, Lookup::present, u"Weekly"},
      {"empty value", u"<title></title>", Element::title, Lookup::present, u""},
      {"first markers win", u"<title>a</title><title>b</title>", Element::title, Lookup::present, u"a"},
      {"case differs", u"<Title>a</Title>", Element::title, Lookup::absent, u""},
      {"no opening", u"x</title>", Element::title, Lookup::absent, u""},
      {"no closing", u"<title>x", Element::title, Lookup::absent, u""},
      {"closing before opening", u"a</title>b<title>c", Element::title, Lookup::absent, u""},
      {"protect", u"<protect> 1</protect>", Element::protect, Lookup::present, u" 1"},
      {"file name", u"<filename>a.mpg</filename>", Element::file_name, Lookup::present, u"a.mpg"},
      // The supplement opens at the first text ending in "lement>", whatever tag it ends.
      {"supplement", u"<supplement>s</supplement>", Element::supplement, Lookup::present, u"s"},
      {"other element first", u"<element>e</element><supplement>s</supplement>", Element::supplement,
       Lookup::present, u"e</element><supplement>s"},
      // Only the closing tag ends in "lement>": it closes before it opens.
      {"only closing tag", u"x</supplement>", Element::supplement, Lookup::absent, u""},
  };
  for (const Case& c : cases) {
    const ElementValue got = element_value(c.text, c.element);
    EXPECT_EQ(got.lookup, c.lookup) << c.name;
    EXPECT_EQ(got.value, c.value) << c.name;
  }
}

TEST(ElementValue, MarkersBeyondPosition32767Fail) {
  // Builds a text whose markers sit after a given number of filler characters.
  const auto padded = [](size_t pad, TextView rest) { return Text(pad, u'x') + Text(rest); };
  // "</title>" starting at position 32767 (from 1) is the last one that counts.
  const size_t last_pad = 32767 - 1 - 8;  // "<title>" and one value character before it
  EXPECT_EQ(element_value(padded(last_pad, u"<title>v</title>"), Element::title).lookup, Lookup::present);
  // One more filler character moves "</title>" to 32768, and the lookup fails instead of
  // succeeding.
  EXPECT_EQ(element_value(padded(last_pad + 1, u"<title>v</title>"), Element::title).lookup, Lookup::failure);
  // Too far is a failure even when the other marker is missing.
  EXPECT_EQ(element_value(padded(32767, u"<title>v"), Element::title).lookup, Lookup::failure);
  // Here the opening marker is missing too, yet the result is failure, not absent.
  EXPECT_EQ(element_value(padded(32767, u"</title>"), Element::title).lookup, Lookup::failure);
  // Replacing shares the same reach, so it fails at the same distance.
  EXPECT_EQ(replace_element(padded(32767, u"<title>v</title>"), Element::title, u"n").lookup, Lookup::failure);
}

// Leading blanks and tabs are skipped and the number stops at the first character that cannot
// continue it; empty or non-numeric text gives 0, halves round to even ("1.5" and "2.5" both give
// 2), and values past the 32-bit range clamp to its ends.
TEST(ProtectValue, ReadsTheLeadingNumber) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const std::pair<Text, int32_t> cases[] = {
      {u"0", 0},          {u"1", 1},           {u" 1", 1},          {u"\t 7x", 7},         {u"", 0},
      {u"abc", 0},        {u"65535", 65535},   {u"-1", -1},         {u"+3", 3},            {u"1.5", 2},
      {u"2.5", 2},        {u"0.5", 0},         {u"0.6", 1},         {u"99999999999", kMax}, {u"-99999999999", kMin},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(protect_value(text), value) << to_utf8(text);
}

TEST(StartDateFields, TakesFiveFieldsAtFixedOffsets) {
  // 27 filler characters sit between the eight date digits and the four time digits, so the hour
  // starts 35 characters after "start_date>"; the year keeps only its last two digits.
  const Text filler(27, u'.');
  const Text text = u"<x start_date>20120305" + filler + u"1043</start_date>";
  const auto full = start_date_fields(text);
  ASSERT_TRUE(full);
  EXPECT_EQ(Text(full->year) + Text(full->month) + Text(full->day) + Text(full->hour) + Text(full->minute),
            u"1203051043");
  // A text that ends inside the fields gives short ones.
  const Text short_text = u"start_date>20120";
  const auto cut = start_date_fields(short_text);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->year, u"12");
  EXPECT_EQ(cut->month, u"0");
  EXPECT_EQ(cut->day, u"");
  EXPECT_EQ(cut->minute, u"");
  // No "start_date>" marker here, so no fields at all.
  EXPECT_FALSE(start_date_fields(u"<start_date 2012>"));
  EXPECT_FALSE(start_date_fields(Text(32767, u'x') + u"start_date>20120305"));
}

TEST(ReplaceElement, ReplacesTheValueOrRefuses) {
  // The text around the value is kept, and a CR LF inside the new value is written as given.
  EXPECT_EQ(replace_element(u"a<title>old</title>b", Element::title, u"new\r\n").text, u"a<title>new\r\n</title>b");
  EXPECT_EQ(replace_element(u"<title></title>", Element::title, u"x").text, u"<title>x</title>");
  EXPECT_EQ(replace_element(u"<title>x", Element::title, u"y").lookup, Lookup::absent);
  // A closing marker before the opening one: everything from it on follows the new value.
  const ReplacedText backwards = replace_element(u"a</title>b<title>c", Element::title, u"V");
  EXPECT_EQ(backwards.lookup, Lookup::present);
  EXPECT_EQ(backwards.text, u"a</title>b<title>V</title>b<title>c");
}

TEST(RewriteMetadataText, ReplacesTitleSupplementAndProtectInTurn) {
  const Text text = u"<title>Old</title><supplement>S</supplement><protect>1</protect>";
  // Each replacement is made on the text the previous one produced.
  const ReplacedText done = rewrite_metadata_text(text, u"New", u"", u"0");
  EXPECT_EQ(done.lookup, Lookup::present);
  EXPECT_EQ(done.text, u"<title>New</title><supplement></supplement><protect>0</protect>");

  // The supplement's marker is searched after the new title is in: a title
  // holding "lement>" opens the supplement and takes the title's end with it.
  const ReplacedText taken = rewrite_metadata_text(text, u"xlement>y", u"T", u"1");
  EXPECT_EQ(taken.text, u"<title>xlement>T</supplement><protect>1</protect>");

  // A missing supplement or protect element makes the whole rewrite report absent.
  EXPECT_EQ(rewrite_metadata_text(u"<title>a</title><protect>1</protect>", u"b", u"c", u"0").lookup, Lookup::absent);
  EXPECT_EQ(rewrite_metadata_text(u"<title>a</title><supplement>s</supplement>", u"b", u"c", u"0").lookup,
            Lookup::absent);
}

// Each file test works in its own temporary folder.
class MetadataFile : public ::testing::Test {
 protected:
  test::TempFolder dir;
};

TEST_F(MetadataFile, ReadJoinsLinesAndKeepsLoneLineFeeds) {
  const std::string title = encode_cp932(u"週刊");
  // The CR LF pairs are dropped when read, joining the lines, and the CP932 bytes are decoded.
  dir.write(u"crlf.gno", "<title>We\r\nek" + title + "</title>\r\n<protect>1</protect>\r\n");
  const MetadataText crlf = read_metadata_text(dir / u"crlf.gno");
  EXPECT_TRUE(crlf.ok);
  EXPECT_EQ(crlf.text, u"<title>Week週刊</title><protect>1</protect>");

  // A line feed without a carriage return is kept, here even inside the title's value.
  dir.write(u"lf.gno", "<title>a\nb</title>\n<protect>0</protect>\n");
  const MetadataText lf = read_metadata_text(dir / u"lf.gno");
  EXPECT_EQ(lf.text, u"<title>a\nb</title>\n<protect>0</protect>\n");
  EXPECT_EQ(element_value(lf.text, Element::title).value, u"a\nb");

  // An empty file reads as success with empty text.
  dir.write(u"empty.gno", "");
  EXPECT_EQ(read_metadata_text(dir / u"empty.gno").text, u"");
  EXPECT_TRUE(read_metadata_text(dir / u"empty.gno").ok);
}

TEST_F(MetadataFile, ReadOfMissingFileOrFolderFailsWithEmptyText) {
  const MetadataText missing = read_metadata_text(dir / u"missing.gno");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.text, u"");
  // A folder with a metadata file's name cannot be read as one.
  EXPECT_FALSE(read_metadata_text(dir.make_folder(u"folder.gno")).ok);
}

TEST_F(MetadataFile, FileLargerThanAnyMetadataFileFailsWithNoText) {
  // The scan and the detail pane then show placeholders; the edit reports a read error.
  const std::string head = "<title>huge</title><protect>0</protect>\r\n";
  // This file is exactly kMaxMetadataFileSize bytes, the largest that is still read.
  const std::string largest = head + std::string(kMaxMetadataFileSize - head.size(), ' ');
  dir.write(u"largest.gno", largest);
  const MetadataText read = read_metadata_text(dir / u"largest.gno");
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(element_value(read.text, Element::title).value, u"huge");

  // One byte more and the read fails with no text at all.
  dir.write(u"larger.gno", largest + " ");
  const MetadataText larger = read_metadata_text(dir / u"larger.gno");
  EXPECT_FALSE(larger.ok);
  EXPECT_EQ(larger.text, u"");
}

TEST_F(MetadataFile, RewriteLeavesOneLineEndedByCrLf) {
  const Text path = dir.write(u"r.gno", "<title>Old</title>\r\n<supplement>S</supplement>\r\n<protect>1</protect>\r\n");
  const ReplacedText done = rewrite_metadata_text(read_metadata_text(path).text, u"新番組", u"", u"0");
  ASSERT_EQ(done.lookup, Lookup::present);
  // The write encodes the text in CP932 and ends it with one CR LF.
  ASSERT_TRUE(write_metadata_text(path, done.text));
  EXPECT_EQ(dir.read(u"r.gno"),
            "<title>" + encode_cp932(u"新番組") + "</title><supplement></supplement><protect>0</protect>\r\n");
  EXPECT_EQ(dir.entries(), std::vector<Text>{u"r.gno"});  // no temporary file left behind
}

TEST_F(MetadataFile, FailedWriteChangesNothing) {
  // The target is a folder: nothing can replace it, and it stays as it was.
  const Text folder = dir.make_folder(u"taken.gno");
  dir.write(u"taken.gno\\inside", "keep");
  EXPECT_FALSE(write_metadata_text(folder, u"<title>x</title>"));
  EXPECT_EQ(dir.read(u"taken.gno\\inside"), "keep");
  // The recording folder has gone.
  EXPECT_FALSE(write_metadata_text(dir / u"gone\\gone-0.gno", u"<title>x</title>"));
  EXPECT_EQ(dir.entries(), std::vector<Text>{u"taken.gno"});
}

}  // namespace
}  // namespace vostrel
